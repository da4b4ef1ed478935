// The desktop tests' main: the toolkit starts once for the whole program,
// but not when the tests are only listed (that happens without a display
// while building).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/desktop/wxmessagebox.h"
#include "platform/desktop/wxstartup.h"
#include "platform/desktop/wxtesting.h"

namespace {
CTestApp* gApp = nullptr;

// Native dialogs (the file chooser) are not among wx's top-level windows;
// every modal dialog passes this hook. A dialog that a failing test leaves
// open is ended after a while, so that the test fails instead of hanging.
class cOpenDialogs : public wxModalDialogHook {
 public:
  // Parallel to `openedAt`: index i of each holds the same dialog.
  std::vector<wxDialog*> open;
  std::vector<wxLongLong> openedAt;
  wxTimer watchdog;

  cOpenDialogs() {
    watchdog.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      for (size_t i = 0; i < open.size(); ++i)
        if (wxGetLocalTimeMillis() - openedAt[i] > 20000 && open[i]->IsModal()) {
          ADD_FAILURE() << "a dialog was left open: " << open[i]->GetTitle().utf8_string();
          open[i]->EndModal(wxID_CANCEL);
          // At most one dialog is ended per tick; any others wait for the next one, 500 ms later.
          return;
        }
    });
  }

 protected:
  // Returning wxID_NONE lets the dialog show as usual; the hook only records it.
  int Enter(wxDialog* d) override {
    open.push_back(d);
    openedAt.push_back(wxGetLocalTimeMillis());
    // The watchdog starts with the first dialog and keeps ticking after the dialogs close.
    if (!watchdog.IsRunning()) watchdog.Start(500);
    return wxID_NONE;
  }
  void Exit(wxDialog* d) override {
    // Only the first matching entry is removed, from both vectors at the same index.
    for (size_t i = 0; i < open.size(); ++i)
      if (open[i] == d) {
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        openedAt.erase(openedAt.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
};
// Set only while the tests run; cWhenShown's timer reads it, so no step may be pending outside
// that time.
cOpenDialogs* gOpenDialogs = nullptr;
}  // namespace

CTestApp& testApp() { return *gApp; }


bool runUntil(const std::function<bool()>& done, int timeoutMs) {
  // When done() already holds, no loop runs at all.
  if (done()) return true;
  wxGUIEventLoop loop;
  wxTimer timer;
  const wxLongLong start = wxGetLocalTimeMillis();
  bool ok = false;
  // The nested loop is polled every 5 ms; ok is set only by done(), so a timeout returns false.
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (done()) ok = true;
    if (ok || wxGetLocalTimeMillis() - start > timeoutMs) loop.Exit();
  });
  timer.Start(5);
  loop.Run();
  timer.Stop();
  return ok;
}

void runFor(int ms) {
  const wxLongLong end = wxGetLocalTimeMillis() + ms;
  // The extra 1000 ms keeps the timeout from ending the wait before `end`.
  runUntil([&] { return wxGetLocalTimeMillis() >= end; }, ms + 1000);
}

struct cWhenShown::cImpl {
  wxTimer timer;
  std::function<bool(wxTopLevelWindow*)> match;
  std::vector<cStep> steps;
  wxTopLevelWindow* window = nullptr;
  size_t next = 0;
  wxLongLong nextAt = 0;

  void tick() {
    if (!window) {
      std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
      windows.insert(windows.end(), gOpenDialogs->open.begin(), gOpenDialogs->open.end());
      for (wxWindow* w : windows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(w);
        // The loop goes on after a match, so the last matching window in the list is the one used.
        if (top && match(top)) window = top;
      }
      if (!window) return;
      // The first step's delay counts from when the window is found, not from construction.
      nextAt = wxGetLocalTimeMillis() + steps[0].delayMs;
    }
    const wxLongLong now = wxGetLocalTimeMillis();
    if (now < nextAt) return;
    // A step that is not ready waits at most 8000 ms past its due time.
    if (steps[next].ready && !steps[next].ready() && now < nextAt + 8000) return;
    // The step index moves on, and the timer stops after the last step, before act runs, so a tick
    // fired inside a loop that act runs does not repeat the step.
    const size_t step = next++;
    if (next >= steps.size())
      timer.Stop();
    else
      nextAt = wxGetLocalTimeMillis() + steps[next].delayMs;
    steps[step].act(window);
  }
};

cWhenShown::cWhenShown(std::function<bool(wxTopLevelWindow*)> match, std::vector<cStep> steps)
    : impl_(new cImpl) {
  impl_->match = std::move(match);
  impl_->steps = std::move(steps);
  // The handler captures `this`, so the object must stay where it was made while its timer runs.
  impl_->timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { impl_->tick(); });
  // With no steps the timer never starts, which keeps tick from reading steps[0].
  if (!impl_->steps.empty()) impl_->timer.Start(20);
}

cWhenShown::~cWhenShown() {
  impl_->timer.Stop();
  delete impl_;
}

void clickAt(const wxPoint& screen) {
  wxUIActionSimulator sim;
  sim.MouseMove(screen);
  // The pause lets the pointer move be handled before the click.
  runFor(30);
  sim.MouseClick();
}

void clickOn(wxWindow* window) {
  const wxRect r = window->GetScreenRect();
  clickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
}

void pressKey(int wxKeyCode) {
  wxUIActionSimulator sim;
  sim.Char(wxKeyCode);
}

std::string textShownIn(wxWindow* window) {
  std::string shown;
  for (wxWindow* child : window->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) shown = text->GetLabelText().utf8_string();
  return shown;
}

std::optional<std::string> okToMessageBox(const std::function<void()>& action, int timeoutMs) {
  std::string text;
  // The box may go after this returns (when the time is up): the flag outlives it.
  auto closed = std::make_shared<bool>(false);
  cWhenShown told(isShown<CMessageBox>(), [&text, closed](wxTopLevelWindow* box) {
    text = textShownIn(box);
    box->Bind(wxEVT_DESTROY, [closed](wxWindowDestroyEvent& event) {
      *closed = true;
      event.Skip();
    });
    // Clicking OK ends the box; the text has already been read above.
    clickOn(static_cast<CMessageBox*>(box)->buttonFor(cMessageResult::ok));
  });
  action();
  // On timeout nothing is returned; `told` is destroyed on return, which stops its timer.
  if (!runUntil([&] { return *closed; }, timeoutMs)) return std::nullopt;
  return text;
}

std::vector<uint8_t> screenPixels(const wxRect& r) {
  const std::string command = "import -window root -crop " + std::to_string(r.width) + "x" +
                              std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                              std::to_string(r.y) + " -depth 8 rgb:-";
  std::vector<uint8_t> pixels;
  // An empty result means the command could not start; otherwise the command's raw 8-bit RGB
  // output is read to its end.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return pixels;
  uint8_t buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) pixels.insert(pixels.end(), buffer, buffer + n);
  pclose(pipe);
  return pixels;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing returns before the toolkit starts, so it needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  // The file chooser keeps its settings; tests keep them in memory.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  // runDesktopProgram takes ownership of the application and deletes it.
  gApp = new CTestApp;
  return runDesktopProgram(gApp, argv[0], "no display (run under xvfb-run)\n", [] {
    // Lives only for the test run; unhooked and cleared before the lambda returns.
    cOpenDialogs openDialogs;
    gOpenDialogs = &openDialogs;
    openDialogs.Register();
    // The tests run their loops inside this one, as a program's handlers do.
    wxGUIEventLoop outer;
    // The outer loop is activated but never run, so the toolkit sees an active loop while the
    // tests run their own loops inside it.
    wxEventLoopActivator active(&outer);
    const int result = RUN_ALL_TESTS();
    openDialogs.Unregister();
    gOpenDialogs = nullptr;
    return result;
  });
}
