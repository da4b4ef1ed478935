/*
 * Tests the pure helpers of the file dialog directly, then drives the real GTK chooser through
 * platform().ui().fileDialog. A cWhenShown watches for the modal wxFileDialog and runs timed
 * steps: it focuses the chooser with xdotool, then presses keys or types text. A final step
 * cancels the chooser, so a test that goes wrong still ends. Each dialog test works in a fresh
 * folder under /tmp and removes it afterwards.
 */
#include "platform/desktop/wxfiledialog.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fnmatch.h>
#include <libintl.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/desktop/wxmessagebox.h"
#include "platform/desktop/wxtesting.h"
#include "platform/platform.h"

namespace {

// The name template must be a writable array because mkdtemp replaces the XXXXXX in place. Each
// file listed is created holding "x".
std::string makeFolder(std::initializer_list<const char*> files) {
  char name[] = "/tmp/zbdesktop-files-XXXXXX";
  const std::string folder = mkdtemp(name) ? name : "";
  for (const char* f : files) std::ofstream(folder + "/" + f) << "x";
  return folder;
}

void removeFolder(const std::string& folder) { std::system(("rm -rf '" + folder + "'").c_str()); }

// Without a window manager nobody gives the chooser the keyboard; its
// window is found by its title.
void focusWindowTitled(const std::string& title) {
  // The title is anchored with ^ and $, so "Åbn opfindelse" does not also match a longer window
  // title.
  const std::string command = "xdotool search --name '^" + title + "$' windowfocus";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  runFor(100);
}

// The chooser is no wx top-level window that shows; it is found as the open modal dialog.
bool isOpenFileDialog(wxTopLevelWindow* w) {
  // Only a wxFileDialog that is running modally counts, not any other top-level window that is
  // shown.
  auto* d = dynamic_cast<wxFileDialog*>(w);
  return d && d->IsModal();
}

// Both dialogs share one filter and the extension "wgt", so the open, save and overwrite tests
// exercise the same wildcard.
cFileDialogRequest inventionDialog(bool save, const std::string& folder) {
  cFileDialogRequest r;
  r.save = save;
  r.title = save ? "Gem opfindelse som" : "Åbn opfindelse";
  r.initialFolder = folder;
  r.filters = {{"Gemte opfindelser (*.wgt)", {"*.wgt"}}};
  r.defaultExtension = "wgt";
  return r;
}

// Shows the dialog and presses keys once it is there; a dialog still open
// a while after the last key is cancelled, so that a failing test ends.
std::optional<std::string> chooseWithKeys(const cFileDialogRequest& request, const std::vector<int>& keys) {
  // The chooser reads the folder in the background first.
  std::vector<cStep> steps{{1200, [&](wxTopLevelWindow*) { focusWindowTitled(request.title); }}};
  // Each key is its own step, pressed in the given order after the focus step.
  for (int key : keys) steps.push_back({150, [key](wxTopLevelWindow*) { pressKey(key); }});
  steps.push_back({6000, [](wxTopLevelWindow* w) { static_cast<wxDialog*>(w)->EndModal(wxID_CANCEL); }});
  // The watcher stays active for as long as the variable lives, which covers the fileDialog call
  // below.
  cWhenShown when(isOpenFileDialog, steps);
  return platform().ui().fileDialog(request);
}

}  // namespace

TEST(DesktopFileDialogTest, PatternsMatchInAnyCase) {
  struct cCase {
    const char* pattern;
    const char* anyCase;
    std::vector<const char*> matches;
    std::vector<const char*> misses;
  };
  // The 'å' case shows that non-ASCII letters stay single bytes, so "a.wav" is not matched.
  const cCase cases[] = {
      {"*.wgt", "*.[wW][gG][tT]", {"robot.wgt", "ROBOT.WGT", "Robot.Wgt"}, {"robot.wgx", "robot.wgt.bak"}},
      {"*.exe", "*.[eE][xX][eE]", {"ROBOT.EXE", "robot.exe"}, {"robot"}},
      {"ZANBEL.PZL", "[zZ][aA][nN][bB][eE][lL].[pP][zZ][lL]", {"zanbel.pzl", "Zanbel.PZL"}, {"zanbel.pzl2"}},
      {"*", "*", {"robot"}, {}},
      {"*.wåv", "*.[wW]å[vV]", {"a.WåV"}, {"a.wav"}},
  };
  for (const cCase& c : cases) {
    const std::string any = anyCasePattern(c.pattern);
    EXPECT_EQ(any, c.anyCase);
    // fnmatch with flags 0 checks that the generated pattern really matches the listed names.
    for (const char* name : c.matches) EXPECT_EQ(fnmatch(any.c_str(), name, 0), 0) << c.pattern << " " << name;
    for (const char* name : c.misses) EXPECT_NE(fnmatch(any.c_str(), name, 0), 0) << c.pattern << " " << name;
  }
}

TEST(DesktopFileDialogTest, FiltersKeepTheirPatternFirstForTheExtension) {
  EXPECT_EQ(wildcardFor({{"Gemte opfindelser (*.wgt)", {"*.wgt"}}}).utf8_string(),
            "Gemte opfindelser (*.wgt)|*.wgt;*.[wW][gG][tT]");
  EXPECT_EQ(wildcardFor({{"Lyd (*.wav)", {"*.wav", "*.snd"}}, {"Alle filer", {}}}).utf8_string(),
            "Lyd (*.wav)|*.wav;*.[wW][aA][vV];*.snd;*.[sS][nN][dD]|Alle filer|*");
  // An empty filter list gives an empty wildcard, not "*".
  EXPECT_EQ(wildcardFor({}).utf8_string(), "");
}

TEST(DesktopFileDialogTest, TheDefaultExtensionIsAddedOnlyToANameWithout) {
  struct cCase {
    const char* path;
    const char* extension;
    const char* expected;
  };
  const cCase cases[] = {
      {"/home/barn/robot", "wgt", "/home/barn/robot.wgt"},
      {"/home/barn/robot.wgt", "wgt", "/home/barn/robot.wgt"},
      {"/home/barn/ROBOT.exe", "wgt", "/home/barn/ROBOT.exe"},  // a name typed with its own ending keeps it
      {"/home/barn.d/robot", "wgt", "/home/barn.d/robot.wgt"},
      {"/home/barn/.robot", "wgt", "/home/barn/.robot.wgt"},
      {"/home/barn/robot", "", "/home/barn/robot"},
  };
  for (const cCase& c : cases) EXPECT_EQ(withDefaultExtension(c.path, c.extension), c.expected) << c.path;
}

TEST(DesktopFileDialogTest, TheOpenDialogShowsNamesInCapitals) {
  // The only name the filter lets through is in capitals; a filter that
  // cares about case shows nothing, and Enter chooses nothing.
  const std::string folder = makeFolder({"ROBOT.WGT", "noter.txt"});
  // Down selects the only listed file, then Return opens it.
  const auto chosen = chooseWithKeys(inventionDialog(false, folder), {WXK_DOWN, WXK_RETURN});
  EXPECT_EQ(chosen, folder + "/ROBOT.WGT");
  removeFolder(folder);
}

TEST(DesktopFileDialogTest, SavingProposesTheNameWithItsExtension) {
  const std::string folder = makeFolder({});
  cFileDialogRequest request = inventionDialog(true, folder);
  request.initialName = "udennavn";
  EXPECT_EQ(chooseWithKeys(request, {WXK_RETURN}), folder + "/udennavn.wgt");
  removeFolder(folder);
}

TEST(DesktopFileDialogTest, TheChoosersButtonsAreLabelledInDanish) {
  // wx gives the chooser GTK's stock buttons, which GTK labels from its own
  // translation, in the language the program asked for at start-up.
  using cResponseWidget = void* (*)(void*, int);
  using cGetLabel = const char* (*)(void*);
  // The GTK functions are looked up at run time, because the test compiles against wx only.
  const auto widgetFor =
      reinterpret_cast<cResponseWidget>(dlsym(RTLD_DEFAULT, "gtk_dialog_get_widget_for_response"));
  const auto labelOf = reinterpret_cast<cGetLabel>(dlsym(RTLD_DEFAULT, "gtk_button_get_label"));
  ASSERT_TRUE(widgetFor && labelOf);
  constexpr int kAccept = -3, kCancel = -6;  // GTK_RESPONSE_ACCEPT, GTK_RESPONSE_CANCEL
  auto stockLabel = [&](wxTopLevelWindow* w, int response) -> std::string {
    // On GTK, GetHandle is the dialog's GtkWidget, which GTK's dialog function expects.
    void* button = widgetFor(w->GetHandle(), response);
    // A stock button reports its stock id, such as "gtk-open", as its label.
    const char* id = button ? labelOf(button) : nullptr;
    const std::string english = !id ? "" : std::strcmp(id, "gtk-cancel") == 0 ? "_Cancel"
                                : std::strcmp(id, "gtk-open") == 0           ? "_Open"
                                : std::strcmp(id, "gtk-save") == 0           ? "_Save"
                                                                             : "";
    if (english.empty()) return id ? std::string("not a stock button: ") + id : "no button";
    // gettext keys a message that has a context as the context, the byte 0x04 and the message.
    const std::string key = std::string("Stock label") + '\004' + english;
    const char* label = dgettext("gtk30", key.c_str());
    // dgettext hands back the key itself when there is no translation, so the English label is
    // reported instead.
    return key == label ? english : label;  // untranslated: the English label
  };
  const std::string folder = makeFolder({});
  struct cCase {
    bool save;
    const char* accept;
  };
  for (const cCase c : {cCase{false, "_Åbn"}, cCase{true, "_Gem"}}) {
    std::string cancelLabel, acceptLabel;
    const cFileDialogRequest request = inventionDialog(c.save, folder);
    // Half a second after the chooser appears, the step reads both labels and then cancels it, so
    // fileDialog returns empty.
    cWhenShown when(isOpenFileDialog, std::vector<cStep>{{500, [&](wxTopLevelWindow* w) {
                                                            cancelLabel = stockLabel(w, kCancel);
                                                            acceptLabel = stockLabel(w, kAccept);
                                                            static_cast<wxDialog*>(w)->EndModal(wxID_CANCEL);
                                                          }}});
    EXPECT_EQ(platform().ui().fileDialog(request), std::nullopt);
    EXPECT_EQ(cancelLabel, "_Annullér");
    EXPECT_EQ(acceptLabel, c.accept);
  }
  removeFolder(folder);
}

TEST(DesktopFileDialogTest, EscapeCancelsAndTheProgramGoesOn) {
  const std::string folder = makeFolder({"a.wgt"});
  EXPECT_EQ(chooseWithKeys(inventionDialog(false, folder), {WXK_ESCAPE}), std::nullopt);
  // After Escape, no modal loop may remain, and idle processing must pass more than ten further
  // steps.
  EXPECT_FALSE(testApp().inModalDialog());
  const int steps = testApp().idleSteps;
  EXPECT_TRUE(runUntil([&] { return testApp().idleSteps > steps + 10; }));
  removeFolder(folder);
}

TEST(DesktopFileDialogTest, ANameCompletedWithItsExtensionIsNotOverwrittenUnasked) {
  // The chooser only asks about the name as typed ("robot"); the file that
  // would be written is robot.wgt, so we ask about that one.
  for (const cMessageResult answer : {cMessageResult::yes, cMessageResult::no}) {
    const std::string folder = makeFolder({"robot.wgt"});
    const cFileDialogRequest request = inventionDialog(true, folder);
    std::string asked;
    bool shownAgain = false;
    // After Nej the chooser comes back.
    wxDialog* chooser = nullptr;
    bool boxAnswered = false;
    // The message box handler records the text, then clicks the answer under test.
    cWhenShown box(isShown<CMessageBox>(), [&](wxTopLevelWindow* w) {
      auto* b = static_cast<CMessageBox*>(w);
      asked = textShownIn(b);
      clickOn(b->buttonFor(answer));
      boxAnswered = true;
    });
    // The last chooser step waits for this condition: the box has been answered and the chooser is
    // modal again.
    const auto chooserBack = [&] { return boxAnswered && chooser->IsModal(); };
    cWhenShown dialog(isOpenFileDialog, {{1200,
                                          [&](wxTopLevelWindow* w) {
                                            chooser = static_cast<wxDialog*>(w);
                                            // Focus is needed before typing, because no window
                                            // manager gives the chooser the keyboard.
                                            focusWindowTitled(request.title);
                                          }},
                                         {300, [](wxTopLevelWindow*) { wxUIActionSimulator().Text("robot"); }},
                                         {500, [](wxTopLevelWindow*) { pressKey(WXK_RETURN); }},
                                         {100,
                                          [&](wxTopLevelWindow* w) {
                                            auto* d = static_cast<wxDialog*>(w);
                                            shownAgain = d->IsModal();
                                            if (shownAgain) d->EndModal(wxID_CANCEL);
                                          },
                                          chooserBack}});
    const auto chosen = platform().ui().fileDialog(request);
    // The question names robot.wgt, the file that would be written, not the typed "robot".
    EXPECT_EQ(asked, "robot.wgt findes allerede.\nVil du erstatte den?");
    if (answer == cMessageResult::yes) {
      EXPECT_EQ(chosen, folder + "/robot.wgt");
    } else {
      // After "no", the chooser returns; the check step then cancels it, so the result is empty.
      EXPECT_TRUE(shownAgain) << "after Nej the dialog comes back";
      EXPECT_EQ(chosen, std::nullopt);
    }
    removeFolder(folder);
  }
}
