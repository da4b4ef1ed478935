// The editor's idle cycle with a 50-gadget invention, against the bare cycle
// in the same run. Goal: running in the editor (the cycle, then the changed
// rectangle copied to the window, between the toolkit's events) keeps at
// least half the bare cycle's rate; hover selection while editing costs less
// than a tenth of an editing cycle's time.
//
// The editor runs in this process on an Xvfb of its own (started here), with
// its own resources attached to this program; no window manager. Prints
// cycles per second of each case and the ratios: build/bench/bin/zbeditor_bench [SECONDS]
#include <wx/evtloop.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/cycle.h"
#include "engine/invention.h"
#include "engine/worksheet.h"
#include "platform/desktop/wxstartup.h"
#include "player/ownxserver.h"
#include "shell/app/editorapp.h"
#include "shell/app/mainframe.h"
#include "shell/app/zanbelview.h"
#include "shell/core/settings.h"
#include "tools/invention/inventiontext.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Ten rows of five: two constants, an adder, a multiplier and a comparator, with six wires.
std::string fiftyGadgets() {
  std::string text = "version 4\nbackground bølger\n\n";
  for (int r = 0; r < 10; ++r) {
    const std::string n = std::to_string(r), y = std::to_string(20 + 50 * r);
    text += "gadget MiCo a" + n + " x 20 y " + y + "\n  text 0 \"" + std::to_string(r + 1) + "\"\n";
    text += "gadget MiCo b" + n + " x 120 y " + y + "\n  text 0 \"" + std::to_string(2 * r + 3) + "\"\n";
    text += "gadget Addr p" + n + " x 220 y " + y + "\n";
    text += "gadget Mulr m" + n + " x 340 y " + y + "\n";
    text += "gadget Comp c" + n + " x 460 y " + y + "\n";
  }
  for (int r = 0; r < 10; ++r) {
    const std::string n = std::to_string(r);
    text += "wire a" + n + ".0 -> p" + n + ".0\nwire b" + n + ".0 -> p" + n + ".1\n";
    text += "wire p" + n + ".2 -> m" + n + ".0\nwire a" + n + ".0 -> m" + n + ".1\n";
    text += "wire m" + n + ".2 -> c" + n + ".0\nwire b" + n + ".0 -> c" + n + ".1\n";
  }
  return text;
}

double perSecond(double seconds, const std::function<void()>& step) {
  long n = 0;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const auto start = Clock::now();
  while (Clock::now() < end) {
    step();
    ++n;
  }
  return double(n) / std::chrono::duration<double>(Clock::now() - start).count();
}

int measure(CEditorApp& app, double seconds) {
  wxEventLoop loop;
  wxEventLoopActivator active(&loop);
  // One pass of the editor's main loop: the waiting events, then the idle processing.
  auto pass = [&] {
    while (loop.Pending()) loop.Dispatch();
    app.ProcessIdle();
  };
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while ((!app.frame() || !app.frame()->zanbelView()->firstShowDone()) && Clock::now() < deadline) pass();
  if (!app.frame()) return 1;
  CZanbelView& view = *app.frame()->zanbelView();
  cWorksheetPane& ws = view.worksheet();

  const cInventionTextResult invention = compileInventionText(fiftyGadgets());
  if (!invention.ok()) {
    std::fprintf(stderr, "zbeditor_bench: %s\n", invention.error.c_str());
    return 1;
  }
  ws.removeEverything();
  readInvention(ws, invention.image, true);
  ws.redrawAll();
  for (int i = 0; i < 20; ++i) pass();
  std::printf("invention: %d gadgets, %d wires; view %d x %d\n", ws.gadgets.count(), ws.wires.count(),
              view.picture().width(), view.picture().height());

  // Editing, the pointer below the worksheet (over the tray), then over the gadgets (hover each cycle).
  view.WarpPointer(10, view.GetClientSize().y + 40);
  for (int i = 0; i < 20; ++i) pass();
  const double away = perSecond(seconds, pass);
  view.WarpPointer(250, 270);
  for (int i = 0; i < 20; ++i) pass();
  const double hover = perSecond(seconds, pass);

  // Running: the editor's loop, and the bare cycle on the same worksheet.
  startRun();
  const double editor = perSecond(seconds, pass);
  const double bare = perSecond(seconds, [] { runCycle(); });
  stopRun();
  for (int i = 0; i < 5; ++i) pass();

  std::printf("running, editor's idle cycle : %10.0f cycles/s\n", editor);
  std::printf("running, bare cycle          : %10.0f cycles/s\n", bare);
  std::printf("ratio editor / bare          : %10.3f  (goal >= 0.5)\n", editor / bare);
  std::printf("editing, pointer off the view: %10.0f cycles/s\n", away);
  std::printf("editing, hover over gadgets  : %10.0f cycles/s\n", hover);
  std::printf("hover cost per cycle         : %10.2f us, %.1f%% of an editing cycle (goal < 10%%)\n",
              (1e6 / hover - 1e6 / away), 100.0 * (1.0 / hover - 1.0 / away) / (1.0 / away));
  app.frame()->Destroy();
  for (int i = 0; i < 5; ++i) pass();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  cOwnXServer server(1280, 1024);
  if (!server.started()) {
    std::fputs("zbeditor_bench: Xvfb did not start\n", stderr);
    return 1;
  }
  const fs::path folder = fs::temp_directory_path() / ("zbeditor-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("ZANBEL_INI", (folder / "ZANBEL.INI").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  setSettingsPath((folder / "ZANBEL.INI").string());
  setCommandLine({argv[0], "NoIntroPlease", "NoSoundPlease"});
  auto* app = new CEditorApp;
  const int status = runDesktopProgram(app, argv[0], "zbeditor_bench: ingen skærm\n", [&] { return measure(*app, seconds); });
  fs::remove_all(folder);
  return status;
}
