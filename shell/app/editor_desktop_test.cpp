// The editor on a real display, as a new user meets it: the start dialog,
// a new invention saved under names that are refused and one that is
// accepted, an invention opened from the command line and run and stopped
// from the control panel, a gadget with three wires deleted and brought
// back with Fortryd, the backgrounds, closing with changes, the hand-over to
// a running editor (the help book has its own test, help_desktop_test.cpp).
// Everything goes through real X input
// (xdotool) under a window manager (openbox), and what the view shows is
// compared, region by region, with the same invention drawn without a window.
//
// The test runs its own X server and window manager (owndesktop.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/runner.h"
#include "engine/undo.h"
#include "base/resfile.h"
#include "gadgets/registry.h"
#include "platform/desktop/desktoptesting.h"
#include "platform/headless/headless.h"
#include "platform/desktop/owndesktop.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "tools/invention/inventiontext.h"

namespace fs = std::filesystem;
using namespace desktoptest;

namespace {

const std::string kBin = ZANBEL_BIN_DIR;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The control panel: 2 x 2 buttons of 44 with a gap of 4, at the right end of the strip below the view.
constexpr int kPanelWidth = 92, kStripMargin = 2;

class EditorOnTheDesktop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    desktop_ = new cOwnDesktop("editor", kScreenWidth, kScreenHeight);
    x_ = &desktop_->screen();
  }
  static void TearDownTestSuite() {
    delete desktop_;
    desktop_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(desktop_->fault(), "");
    // Every test starts from its own settings: the dialogs open in the folder.
    desktop_->writeSettings();
  }
  void TearDown() override {
    resourceLibraries().release();
    cGadget::releaseSharedPictures();
  }

  static std::string path(const std::string& name) { return desktop_->path(name); }
  static std::vector<std::string> environment() { return desktop_->environment(); }
  // `instead`: variables ("NAME=value") that take the place of the test's own.
  std::unique_ptr<cChild> startEditor(const std::vector<std::string>& words, const std::string& out,
                                      const std::vector<std::string>& instead = {}) {
    std::vector<std::string> argv{kBin + "/zanbel"};
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<std::string> env = environment();
    for (const std::string& variable : instead) {
      const std::string name = variable.substr(0, variable.find('=') + 1);
      std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
      env.push_back(variable);
    }
    return std::make_unique<cChild>(argv, env, path(out));
  }
  static std::string output(const std::string& out) { return capture("cat " + path(out)); }
  static std::string waitForWindow(const std::string& name, std::chrono::milliseconds timeout = 15s) {
    return desktop_->waitForWindow(name, timeout);
  }
  static bool waitForNoWindow(const std::string& name, std::chrono::milliseconds timeout = 10s) {
    return waitFor([&] { return x_->windowNamed(name).empty(); }, timeout);
  }
  static void shot(const std::string& name) { x_->saveScreen(std::string(ZANBEL_SCREENSHOT_DIR) + "/" + name); }

  // The robot of the player's tests, saved as an invention file.
  static std::vector<uint8_t> robot() {
    std::ifstream in(ZANBEL_TESTDATA_DIR "/player/robot.txt");
    const cInventionTextResult robot = compileInventionText(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_TRUE(robot.ok()) << robot.error;
    return robot.image;
  }
  static void saveRobot(const std::string& file) {
    std::string error;
    EXPECT_TRUE(saveFileBytes(file, robot(), error)) << error;
  }
  // The robot saved as NAME.wgt and opened from the command line in an
  // editor shown maximised: editor_, its window main_ and geometry g_.
  void openRobot(const std::string& name) {
    saveRobot(path(name + ".wgt"));
    openSaved(name);
  }
  // The invention NAME.wgt opened the same way.
  void openSaved(const std::string& name, const std::vector<std::string>& instead = {}) {
    editor_ = startEditor({path(name + ".wgt")}, name + ".out", instead);
    main_ = waitForWindow("Zanbel - " + name);
    ASSERT_FALSE(main_.empty()) << output(name + ".out");
    ASSERT_TRUE(waitForNoWindow("Zanbel", 1s)) << "a file on the command line skips the start dialog";
    EXPECT_TRUE(waitFor([&] { return x_->geometry(main_)[2] >= kScreenWidth - 10; }, 5s));
    std::this_thread::sleep_for(500ms);
    g_ = x_->geometry(main_);
  }
  // Where the gadgets of an invention drawn without a window stand.
  static std::vector<cRect> gadgetRegions(cInventionRunner& runner) {
    std::vector<cRect> regions;
    for (cGadget* gadget : runner.worksheet().gadgets) regions.push_back(gadget->worksheetRect());
    return regions;
  }

  std::unique_ptr<cChild> editor_;
  std::string main_;
  std::vector<int> g_;

  static cOwnDesktop* desktop_;
  static const cXScreen* x_;
  cHeadlessPlatform hp;

  // An invention drawn without a window by the editor's own libraries, to
  // compare the screen with.
  struct cWindowless {
    explicit cWindowless(cHeadlessPlatform& hp) : runner(hp.virtualClock(), hp.scriptedInput()) {}
    CWinGInfo display;
    cInventionRunner runner;
    bool loaded = false;
  };
  std::unique_ptr<cWindowless> drawnWithoutWindow(const std::vector<uint8_t>& image) {
    openResourceLibraries({cResourceStartMode::editor, kBin + "/zanbel", ""});
    installGadgetKinds();
    auto drawn = std::make_unique<cWindowless>(hp);
    drawn->loaded = drawn->runner.load(image);
    return drawn;
  }
};

cOwnDesktop* EditorOnTheDesktop::desktop_ = nullptr;
const cXScreen* EditorOnTheDesktop::x_ = nullptr;

TEST_F(EditorOnTheDesktop, StartDialogNewInventionAndTheFileNameCheck) {
  auto editor = startEditor({}, "start.out");
  // The start dialog comes first; Return takes "Ny opfindelse".
  const std::string dialog = waitForWindow("Zanbel");
  ASSERT_FALSE(dialog.empty()) << output("start.out");
  shot("editor-start-dialog.png");
  x_->keysTo(dialog, "Return");
  ASSERT_TRUE(waitForNoWindow("Zanbel"));
  const std::string main = waitForWindow("Zanbel - udennavn");
  ASSERT_FALSE(main.empty());
  // Shown maximised.
  EXPECT_TRUE(waitFor([&] { return x_->geometry(main)[2] >= kScreenWidth - 10; }, 5s)) << x_->geometry(main)[2];
  shot("editor-new.png");

  // Ge&m som...: "min opfindelse" and "æble" are refused, "robot_2-b" is taken.
  x_->keysTo(main, "alt+f m");
  std::string chooser = waitForWindow("Gem opfindelse som");
  ASSERT_FALSE(chooser.empty());
  for (const char* refused : {"min opfindelse", "æble"}) {
    x_->keysTo(chooser, "ctrl+a");
    if (refused[0] == 'm') {
      x_->typeTo(chooser, refused);
    } else {
      // The Danish letter by its key name: typed as text it can get lost
      // while xdotool lends it a key.
      x_->keysTo(chooser, "ae");
      x_->typeTo(chooser, "ble");
    }
    std::this_thread::sleep_for(300ms);
    x_->keysTo(chooser, "Return");
    const std::string box = waitForWindow("Zanbel");
    ASSERT_FALSE(box.empty()) << refused;
    shot(std::string("editor-refused-") + (refused[0] == 'm' ? "space" : "danish") + ".png");
    x_->keysTo(box, "Return");
    chooser = waitForWindow("Gem opfindelse som");
    ASSERT_FALSE(chooser.empty()) << "the dialog comes again after " << refused;
  }
  EXPECT_FALSE(fs::exists(path("min opfindelse.wgt")));
  EXPECT_FALSE(fs::exists(path("æble.wgt")));
  x_->keysTo(chooser, "ctrl+a");
  x_->typeTo(chooser, "robot_2-b");
  x_->keysTo(chooser, "Return");
  EXPECT_FALSE(waitForWindow("Zanbel - robot_2-b").empty());
  EXPECT_TRUE(fs::exists(path("robot_2-b.wgt")));

  // Afslut: nothing changed, so no question; the program ends.
  x_->keysTo(waitForWindow("Zanbel - robot_2-b"), "alt+f a");
  EXPECT_EQ(editor->waitForExit(10s), std::optional<int>(0)) << output("start.out");
}

TEST_F(EditorOnTheDesktop, OpenRunStopDeleteUndoBackgroundAndCloseWithChanges) {
  ASSERT_NO_FATAL_FAILURE(openRobot("robot"));
  const std::unique_ptr<cChild>& editor = editor_;
  const std::string main = main_;
  const std::vector<int> g = g_;

  // The same invention drawn without a window.
  const std::unique_ptr<cWindowless> drawn = drawnWithoutWindow(robot());
  ASSERT_TRUE(drawn->loaded);
  cInventionRunner& runner = drawn->runner;
  const std::vector<cRect> regions = gadgetRegions(runner);
  const cRgb stopped = rgbOf(runner.picture());

  // Where the view is: below the menu bar, found where the gadgets stand.
  int menuBar = -1;
  ASSERT_TRUE(waitFor(
      [&] {
        const cRgb s = x_->screen();
        for (int mb = 0; mb < 120; ++mb) {
          bool all = true;
          for (const cRect& r : regions)
            if (differences(s, stopped, r, cPoint(g[1] + mb, g[0])) != 0) {
              all = false;
              break;
            }
          if (all) {
            menuBar = mb;
            return true;
          }
        }
        return false;
      },
      10s))
      << "the invention is not shown as it is drawn without a window";
  shot("editor-robot.png");
  const cPoint origin(g[1] + menuBar, g[0]);
  // Nothing changed yet: "&Gem" is greyed, so its key does nothing.
  const auto opened = fs::last_write_time(path("robot.wgt"));
  x_->keysTo(main, "alt+f g");
  std::this_thread::sleep_for(500ms);
  x_->keysTo(main, "Escape");
  EXPECT_EQ(fs::last_write_time(path("robot.wgt")), opened) << "Gem is on without changes";
  auto shows = [&](const cRgb& expected, const std::vector<cRect>& where) {
    const cRgb s = x_->screen();
    for (const cRect& r : where)
      if (differences(s, expected, r, origin) != 0) return false;
    return true;
  };

  // The view's bottom edge: where the grey strip of the tray and the control panel begins.
  int viewHeight = -1;
  {
    const cRgb s = x_->screen();
    const int column = origin.h + g[2] / 2;
    auto grey = [&](int y) {
      const uint8_t* p = s.at(column, y);
      return p[0] == 192 && p[1] == 192 && p[2] == 192;
    };
    for (int y = origin.v + 100; y + 5 < kScreenHeight && viewHeight < 0; ++y)
      if (grey(y) && grey(y + 1) && grey(y + 2) && grey(y + 3) && grey(y + 4)) viewHeight = y - origin.v;
  }
  ASSERT_GT(viewHeight, 0) << "no strip below the view";
  const int stripTop = origin.v + viewHeight + kStripMargin;
  EXPECT_EQ(x_->windowNamed("Zanbel"), "");
  const int panelRight = origin.h + g[2] - kStripMargin;
  const int runX = panelRight - kPanelWidth + 22, stopX = panelRight - 22;
  const int buttonY = stripTop + 22;

  // ---- Run from the control panel: after three seconds the gadgets show their answers ----
  x_->click(runX, buttonY);
  std::this_thread::sleep_for(3s);
  cRunPlan plan;
  plan.milliseconds = 3000;
  plan.cycleMs = 5;
  runner.run(plan);
  const cRgb running = rgbOf(runner.picture());
  EXPECT_TRUE(waitFor([&] { return shows(running, regions); }, 5s)) << "Run did not run the invention";
  shot("editor-running.png");
  // ---- Stop: everything as it was ----
  x_->click(stopX, buttonY);
  runner.stop();
  EXPECT_TRUE(waitFor([&] { return shows(stopped, regions); }, 5s)) << "Stop did not reset the invention";

  // ---- a gadget with three wires: Delete, then Fortryd twice ----
  cWorksheetPane& ws = runner.worksheet();
  cGadget* three = nullptr;
  for (cGadget* gadget : ws.gadgets) {
    int n = 0;
    for (cConnection* w : ws.wires) n += (w->source == gadget) + (w->target == gadget);
    if (n == 3 && !three) three = gadget;
  }
  ASSERT_NE(three, nullptr);
  const cRect threeRect = three->worksheetRect();
  std::vector<cRect> everything = regions;
  for (cConnection* w : ws.wires) everything.push_back(w->extent());
  const cPoint over(threeRect.top + threeRect.height() / 2, threeRect.left + threeRect.width() / 2);
  x_->moveTo(origin.h + over.h, origin.v + over.v);
  ws.updateHover(over);
  ws.flush(0);
  const cRgb hovered = rgbOf(runner.picture());
  EXPECT_TRUE(waitFor([&] { return shows(hovered, everything); }, 5s)) << "the gadget under the pointer is not selected";
  x_->keysTo(main, "Delete");
  ws.handleKey(46);
  ws.updateHover(over);
  ws.flush(0);
  const cRgb deleted = rgbOf(runner.picture());
  EXPECT_TRUE(waitFor([&] { return shows(deleted, everything); }, 5s)) << "Delete did not take the gadget and its wires";
  shot("editor-deleted.png");
  x_->keysTo(main, "alt+r r");
  EXPECT_TRUE(waitFor([&] { return shows(hovered, everything); }, 5s)) << "Fortryd did not bring everything back";
  shot("editor-undone.png");
  x_->keysTo(main, "alt+r r");
  EXPECT_TRUE(waitFor([&] { return shows(deleted, everything); }, 5s)) << "a second Fortryd did not remove it again";

  // ---- the Background menu: Sand ----
  // "Baggrund" has no key of its own: its title is clicked in the menu bar, just above the view.
  x_->click(origin.h + 148, origin.v - 12);
  std::this_thread::sleep_for(500ms);
  x_->xdotool("key --delay 100 Down Down Down Return");
  ws.setBackground(700);
  ws.updateHover(over);
  ws.flush(0);
  const cRgb sand = rgbOf(runner.picture());
  const cRect somewhere(100, 600, 140, 700);
  EXPECT_TRUE(waitFor([&] { return shows(sand, {somewhere}); }, 5s)) << "the background is not Sand";
  shot("editor-sand.png");

  // ---- Afslut with changes asks; Annuller keeps the editor, Ja saves and ends ----
  const auto before = fs::last_write_time(path("robot.wgt"));
  x_->keysTo(main, "alt+f a");
  std::string box = waitForWindow("Zanbel");
  ASSERT_FALSE(box.empty()) << "no question before closing with changes";
  shot("editor-ask-save.png");
  x_->keysTo(box, "Escape");
  EXPECT_TRUE(waitForNoWindow("Zanbel"));
  EXPECT_FALSE(editor->waitForExit(500ms).has_value());
  x_->keysTo(main, "alt+f a");
  box = waitForWindow("Zanbel");
  ASSERT_FALSE(box.empty());
  x_->keysTo(box, "alt+j");
  EXPECT_EQ(editor->waitForExit(10s), std::optional<int>(0)) << output("robot.out");
  EXPECT_NE(fs::last_write_time(path("robot.wgt")), before) << "Ja did not save";
}

// What the invention file holds after a save: its wire count, and whether the
// gadget the test points at is there and locked.
struct cSavedState {
  int wires = -1;
  bool present = false, locked = false;
};

TEST_F(EditorOnTheDesktop, LockRunAndStopKeysRemoveAllWiresAndThePanelSwitches) {
  ASSERT_NO_FATAL_FAILURE(openRobot("keys"));
  const std::unique_ptr<cChild>& editor = editor_;
  const std::string main = main_;
  const std::vector<int> g = g_;

  const std::unique_ptr<cWindowless> drawn = drawnWithoutWindow(robot());
  ASSERT_TRUE(drawn->loaded);
  cInventionRunner& runner = drawn->runner;
  const std::vector<cRect> regions = gadgetRegions(runner);
  int wires = 0;
  for (cConnection* w : runner.worksheet().wires) wires += w != nullptr;
  ASSERT_GT(wires, 0);
  const std::optional<cPoint> found = viewOrigin(*x_, g, rgbOf(runner.picture()), regions);
  ASSERT_TRUE(found.has_value()) << "the invention is not shown as it is drawn without a window";
  const cPoint origin = *found;
  const int viewHeight = viewHeightBelow(*x_, origin, g[2], kScreenHeight);
  ASSERT_GT(viewHeight, 0) << "no strip below the view";

  // The pixels of a region of the screen, in screen coordinates.
  auto pixels = [&](const cRect& r) {
    const cRgb s = x_->screen();
    std::vector<uint8_t> out;
    for (int y = r.top; y < r.bottom; ++y) out.insert(out.end(), s.at(r.left, y), s.at(r.right, y));
    return out;
  };
  auto becomes = [&](const cRect& r, const std::vector<uint8_t>& what) {
    return waitFor([&] { return pixels(r) == what; }, 5s);
  };
  auto changesFrom = [&](const cRect& r, const std::vector<uint8_t>& what) {
    return waitFor([&] { return pixels(r) != what; }, 5s);
  };
  // The four buttons of the control panel: run, stop / light, sound.
  const int stripTop = origin.v + viewHeight + kStripMargin;
  const int panelLeft = origin.h + g[2] - kStripMargin - kPanelWidth;
  auto button = [&](int column, int row) {
    const int top = stripTop + row * 48, left = panelLeft + column * 48;
    return cRect(int16_t(top), int16_t(left), int16_t(top + 44), int16_t(left + 44));
  };
  const cRect runButton = button(0, 0), stopButton = button(1, 0), lightButton = button(0, 1), soundButton = button(1, 1);
  auto centre = [&](const cRect& r) { return std::pair(r.left + 22, r.top + 22); };

  // The first gadget: the pointer over its middle selects it.
  const cRect target = regions.front();
  auto saved = [&] {
    cSavedState state;
    std::vector<uint8_t> bytes;
    std::string error;
    cInventionRunner reader(hp.virtualClock(), hp.scriptedInput());
    if (!loadFileBytes(path("keys.wgt"), bytes, error) || !reader.load(bytes)) return state;
    state.wires = 0;
    for (cConnection* w : reader.worksheet().wires) state.wires += w != nullptr;
    for (cGadget* gadget : reader.worksheet().gadgets)
      if (gadget->worksheetRect() == target) {
        state.present = true;
        state.locked = gadget->locked;
      }
    return state;
  };
  auto saveAndExpect = [&](int expectedWires, bool expectedLocked, const char* after) {
    x_->keysTo(main, "alt+f g");
    EXPECT_TRUE(waitFor(
        [&] {
          const cSavedState s = saved();
          return s.wires == expectedWires && s.present && s.locked == expectedLocked;
        },
        5s))
        << after << ": the file holds " << saved().wires << " wires, the gadget " << saved().present << ", locked "
        << saved().locked;
  };

  // ---- Rediger: "Fjern alle ledninger" (the second item that can be chosen while
  // Fortryd is greyed) takes every wire; "Fortryd" brings them back ----
  x_->keysTo(main, "alt+r Down Return");
  saveAndExpect(0, false, "Fjern alle ledninger");
  shot("editor-no-wires.png");
  x_->keysTo(main, "alt+r r");
  saveAndExpect(wires, false, "Fortryd");

  // ---- L locks the gadget under the pointer. Locked, it is no longer
  // selected, so neither a second L nor Delete touches it; Fortryd unlocks it ----
  x_->moveTo(origin.h + (target.left + target.right) / 2, origin.v + (target.top + target.bottom) / 2);
  std::this_thread::sleep_for(500ms);
  x_->keysTo(main, "l");
  saveAndExpect(wires, true, "L");
  x_->keysTo(main, "l Delete");
  x_->keysTo(main, "alt+r r");
  saveAndExpect(wires, false, "L, Delete and Fortryd on a locked gadget");
  x_->moveTo(origin.h + g[2] / 2, stripTop + 30);

  // ---- Enter runs, Escape stops: the run and stop buttons show it ----
  const std::vector<uint8_t> runIdle = pixels(runButton), stopIdle = pixels(stopButton);
  x_->keysTo(main, "Return");
  EXPECT_TRUE(changesFrom(runButton, runIdle)) << "Enter did not run the invention";
  EXPECT_TRUE(changesFrom(stopButton, stopIdle));
  shot("editor-enter-runs.png");
  x_->keysTo(main, "Escape");
  EXPECT_TRUE(becomes(runButton, runIdle)) << "Escape did not stop the invention";
  EXPECT_TRUE(becomes(stopButton, stopIdle));

  // ---- light and dark (1503): the worksheet's empty background changes, and back ----
  const cRect empty(int16_t(origin.v + viewHeight - 60), int16_t(origin.h + g[2] - 200), int16_t(origin.v + viewHeight - 10),
                    int16_t(origin.h + g[2] - 20));
  const std::vector<uint8_t> light = pixels(empty), lightPicture = pixels(lightButton);
  x_->click(centre(lightButton).first, centre(lightButton).second);
  EXPECT_TRUE(changesFrom(empty, light)) << "the background did not change with light/dark";
  EXPECT_TRUE(changesFrom(lightButton, lightPicture));
  shot("editor-dark.png");
  x_->click(centre(lightButton).first, centre(lightButton).second);
  EXPECT_TRUE(becomes(empty, light)) << "a second press did not bring the background back";
  EXPECT_TRUE(becomes(lightButton, lightPicture));

  // ---- sound on and off (1504): the button shows the switch ----
  const std::vector<uint8_t> soundPicture = pixels(soundButton);
  x_->click(centre(soundButton).first, centre(soundButton).second);
  EXPECT_TRUE(changesFrom(soundButton, soundPicture)) << "the sound button did not switch";
  x_->click(centre(soundButton).first, centre(soundButton).second);
  EXPECT_TRUE(becomes(soundButton, soundPicture)) << "the sound button did not switch back";

  x_->keysTo(main, "alt+f a");
  EXPECT_EQ(editor->waitForExit(10s), std::optional<int>(0)) << output("keys.out");
}

TEST_F(EditorOnTheDesktop, StartDialogSavedInventionsAndOut) {
  // "Gemte opfindelser" shows the open dialog at once; cancelled, the empty invention stays.
  auto editor = startEditor({}, "choice.out");
  std::string dialog = waitForWindow("Zanbel");
  ASSERT_FALSE(dialog.empty()) << output("choice.out");
  x_->keysTo(dialog, "alt+g");
  const std::string chooser = waitForWindow("Åbn opfindelse");
  ASSERT_FALSE(chooser.empty()) << "no open dialog after Gemte opfindelser";
  x_->keysTo(chooser, "Escape");
  const std::string main = waitForWindow("Zanbel - udennavn");
  ASSERT_FALSE(main.empty());
  x_->keysTo(main, "alt+f a");
  EXPECT_EQ(editor->waitForExit(10s), std::optional<int>(0)) << output("choice.out");

  // "Ud" ends the program.
  auto out = startEditor({}, "ud.out");
  dialog = waitForWindow("Zanbel");
  ASSERT_FALSE(dialog.empty()) << output("ud.out");
  x_->keysTo(dialog, "alt+u");
  EXPECT_EQ(out->waitForExit(10s), std::optional<int>(0)) << output("ud.out");
}

TEST_F(EditorOnTheDesktop, TooLargeInventionsAreGathered) {
  // Two gadgets, one far beyond a 720 x 540 screen.
  const cInventionTextResult wide = compileInventionText(
      "version 4\ngadget MiCo a x 40 y 60\n  text 0 \"1\"\ngadget MiCo b x 1100 y 700\n  text 0 \"2\"\n");
  ASSERT_TRUE(wide.ok()) << wide.error;
  std::string error;
  ASSERT_TRUE(saveFileBytes(path("stor.wgt"), wide.image, error)) << error;
  auto editor = startEditor({path("stor.wgt")}, "stor.out");
  const std::string main = waitForWindow("Zanbel - stor");
  ASSERT_FALSE(main.empty()) << output("stor.out");

  // "Tilpas arbejdsområde...": dialog 10014; Ja gathers into 640 x 480.
  std::string fit;
  for (int tries = 0; tries < 3 && fit.empty(); ++tries) {
    x_->keysTo(main, "alt+r Down Down Down Return");
    fit = waitForWindow("Tilpas arbejdsområde", 4s);
  }
  ASSERT_FALSE(fit.empty()) << "no fit dialog";
  shot("editor-fit-dialog.png");
  x_->keysTo(fit, "Return");
  ASSERT_TRUE(waitForNoWindow("Tilpas arbejdsområde"));

  // Gathered, the invention fits: Ge&m som asks nothing before its dialog.
  x_->keysTo(main, "alt+f m");
  std::string chooser = waitForWindow("Gem opfindelse som");
  ASSERT_FALSE(chooser.empty()) << "the save dialog did not come (a fit question on a gathered invention?)";
  x_->keysTo(chooser, "Escape");
  ASSERT_TRUE(waitForNoWindow("Gem opfindelse som"));

  // Fortryd puts it back; now Ge&m som asks first (dialog 10010), and Annuller ends the save.
  x_->keysTo(main, "alt+r r");
  x_->keysTo(main, "alt+f m");
  const std::string question = waitForWindow("Zanbel");
  ASSERT_FALSE(question.empty()) << "no question before saving a large invention";
  shot("editor-gather-question.png");
  x_->keysTo(question, "alt+a");
  ASSERT_TRUE(waitForNoWindow("Zanbel"));
  EXPECT_TRUE(x_->windowNamed("Gem opfindelse som").empty()) << "Annuller did not end the save";

  x_->keysTo(main, "alt+f a");
  const std::string ask = waitForWindow("Zanbel");
  ASSERT_FALSE(ask.empty());
  x_->keysTo(ask, "alt+n");
  EXPECT_EQ(editor->waitForExit(10s), std::optional<int>(0)) << output("stor.out");
}

TEST_F(EditorOnTheDesktop, ExportAndImportFromTheMenu) {
  saveRobot(path("robot.wgt"));
  auto editor = startEditor({path("robot.wgt")}, "export.out");
  const std::string main = waitForWindow("Zanbel - robot");
  ASSERT_FALSE(main.empty()) << output("export.out");

  // "Gem som selvstændig opfindelse": the sixth item that can be chosen in Filer
  // (Gem and Åbn seneste version are greyed); the dialog proposes "robot".
  std::string chooser;
  for (int tries = 0; tries < 3 && chooser.empty(); ++tries) {
    x_->keysTo(main, "alt+f Down Down Down Down Down Return");
    chooser = waitForWindow("Gem som selvstændig opfindelse", 4s);
  }
  ASSERT_FALSE(chooser.empty()) << "no export dialog";
  x_->keysTo(chooser, "ctrl+a");
  x_->typeTo(chooser, "robotprogram");
  std::this_thread::sleep_for(300ms);
  x_->keysTo(chooser, "Return");
  ASSERT_TRUE(waitFor([&] { return fs::exists(path("robotprogram")); }, 20s)) << output("export.out");
  ASSERT_TRUE(waitForNoWindow("Gem som selvstændig opfindelse"));
  EXPECT_TRUE((fs::status(path("robotprogram")).permissions() & fs::perms::owner_exec) != fs::perms::none);
  EXPECT_FALSE(waitForWindow("Zanbel - robot").empty()) << "the export changed the document";

  // "Importer selvstændig opfindelse...": the fifth; the program's invention becomes the document.
  std::string importer;
  for (int tries = 0; tries < 3 && importer.empty(); ++tries) {
    x_->keysTo(main, "alt+f Down Down Down Down Return");
    importer = waitForWindow("Importer selvstændig opfindelse", 4s);
  }
  ASSERT_FALSE(importer.empty()) << "no import dialog";
  // The dialog opens in the folder: the name alone (a long path typed on a
  // busy machine can be cut short by the chooser's completion), typed again
  // while the dialog stays.
  std::string imported;
  for (int tries = 0; tries < 3 && imported.empty(); ++tries) {
    x_->keysTo(importer, "ctrl+l ctrl+a");
    x_->typeTo(importer, "robotprogram");
    std::this_thread::sleep_for(300ms);
    x_->keysTo(importer, "Return");
    imported = waitForWindow("Zanbel - robotprogram", 10s);
    if (imported.empty() && x_->windowNamed("Importer selvstændig opfindelse").empty()) break;
  }
  EXPECT_FALSE(imported.empty()) << "the imported invention is not the document";
  shot("editor-imported.png");
  x_->keysTo(imported.empty() ? main : imported, "alt+f a");
  EXPECT_EQ(editor->waitForExit(10s), std::optional<int>(0)) << output("export.out");
}

TEST_F(EditorOnTheDesktop, ASecondEditorHandsItsFileToTheFirst) {
  saveRobot(path("hand.wgt"));
  auto first = startEditor({"NoIntroPlease"}, "first.out");
  const std::string main = waitForWindow("Zanbel - udennavn");
  ASSERT_FALSE(main.empty()) << output("first.out");
  const auto start = std::chrono::steady_clock::now();
  auto second = startEditor({path("hand.wgt")}, "second.out");
  EXPECT_EQ(second->waitForExit(5s), std::optional<int>(0)) << output("second.out");
  // It ends as soon as the first has the file; most of this is its own start
  // (a sanitizer build under a loaded machine takes seconds to start).
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the second editor ends at once";
  EXPECT_FALSE(waitForWindow("Zanbel - hand").empty()) << "the first editor did not open the file";

  // With a settings file that cannot be written the name still arrives.
  saveRobot(path("hand2.wgt"));
  fs::permissions(path("zanbel.ini"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  auto third = startEditor({path("hand2.wgt")}, "third.out");
  EXPECT_EQ(third->waitForExit(5s), std::optional<int>(0)) << output("third.out");
  EXPECT_FALSE(waitForWindow("Zanbel - hand2").empty()) << "the name did not arrive without the settings file";
  fs::permissions(path("zanbel.ini"), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  x_->keysTo(waitForWindow("Zanbel - hand2"), "alt+f a");
  EXPECT_EQ(first->waitForExit(10s), std::optional<int>(0)) << output("first.out");
}

// A stopwatch started at Run, its seconds also in a display.
constexpr const char* kStopwatch =
    "version 4\ngadget MiCo start x 40 y 60\n  text 0 \"1\"\ngadget Wtch ur x 140 y 40\n"
    "gadget disp tal x 300 y 60\nwire start.0 -> ur.0\nwire ur.3 -> tal.0\n";

// In the background the sound pauses too.
TEST_F(EditorOnTheDesktop, ARunningInventionWaitsWhileTheEditorIsInTheBackgroundOrMinimised) {
  const cInventionTextResult watch = compileInventionText(kStopwatch);
  ASSERT_TRUE(watch.ok()) << watch.error;
  std::string error;
  ASSERT_TRUE(saveFileBytes(path("uret.wgt"), watch.image, error)) << error;
  // The sound goes to a file that grows while the output is open (SDL's disk
  // driver starts it again whenever the output opens).
  const std::string sound = path("lyd.raw");
  ASSERT_NO_FATAL_FAILURE(openSaved("uret", {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound}));
  auto soundBytes = [&] {
    std::error_code missing;
    const auto size = fs::file_size(sound, missing);
    return missing ? -1 : int64_t(size);
  };
  auto soundChanges = [&] {
    const int64_t from = soundBytes();
    return waitFor([&] { return soundBytes() != from; }, 3s);
  };

  // The watch and the display as they look at every whole second of a run.
  const std::unique_ptr<cWindowless> drawn = drawnWithoutWindow(watch.image);
  ASSERT_TRUE(drawn->loaded);
  cInventionRunner& runner = drawn->runner;
  const std::vector<cRect> regions = gadgetRegions(runner);
  const std::optional<cPoint> found = viewOrigin(*x_, g_, rgbOf(runner.picture()), regions);
  ASSERT_TRUE(found.has_value()) << "the invention is not shown as it is drawn without a window";
  const cPoint origin = *found;
  std::vector<cRgb> seconds;
  for (uint32_t second = 0; second <= 60; ++second) {
    cRunPlan plan;
    plan.milliseconds = second * 1000 + 500;
    plan.cycleMs = 5;
    runner.run(plan);
    seconds.push_back(rgbOf(runner.picture()));
    runner.stop();
  }
  // The seconds the editor shows now, or -1 while it shows none of them.
  auto shown = [&] {
    const cRgb s = x_->screen();
    for (size_t second = 0; second < seconds.size(); ++second)
      if (std::all_of(regions.begin(), regions.end(),
                      [&](const cRect& r) { return differences(s, seconds[second], r, origin) == 0; }))
        return int(second);
    return -1;
  };
  // The first seconds shown that differ from `from`, within the time; -1 when none.
  auto nextShown = [&](int from, std::chrono::milliseconds timeout) {
    int next = -1;
    waitFor(
        [&] {
          const int now = shown();
          if (now >= 0 && now != from) next = now;
          return next >= 0;
        },
        timeout);
    return next;
  };
  auto active = [&] { return x_->xdotool("getactivewindow").substr(0, main_.size()) == main_; };

  x_->keysTo(main_, "Return");
  ASSERT_GE(nextShown(0, 15s), 1) << "the stopwatch does not run";
  ASSERT_TRUE(waitFor(active, 5s));
  ASSERT_TRUE(soundChanges()) << "no sound output while the editor is active";

  // ---- another program's window comes to the front: the editor waits ----
  cChild about({kBin + "/zanbel", "--about"}, environment(), path("about.out"));
  const std::string box = waitForWindow("Om Zanbel");
  ASSERT_FALSE(box.empty()) << output("about.out");
  ASSERT_TRUE(waitFor([&] { return !active(); }, 5s)) << "the other window did not take the focus";
  // The last cycle before the editor heard of it reaches the screen.
  std::this_thread::sleep_for(300ms);
  const int before = shown();
  ASSERT_GE(before, 1);
  shot("editor-in-background.png");
  const int64_t soundBefore = soundBytes();
  // In five seconds a running watch would move on at least four times.
  const int moved = nextShown(before, 5s);
  EXPECT_EQ(moved, -1) << "the invention ran on in the background: " << before << " s, then " << moved << " s";
  EXPECT_EQ(soundBytes(), soundBefore) << "the sound went on in the background";

  // Active again, it goes on from where it stood: the time away is not
  // counted. A slow machine may take a while to show it, and the watch runs
  // on meanwhile: it may be ahead by that time, rounded up, and the second it
  // was in when it stopped.
  using steadyClock = std::chrono::steady_clock;
  auto secondsSince = [](steadyClock::time_point since) {
    return int(std::chrono::ceil<std::chrono::seconds>(steadyClock::now() - since).count());
  };
  auto firstShown = [&] {
    int now = -1;
    waitFor([&] { return (now = shown()) >= 0; }, 5s);
    return now;
  };
  auto activated = steadyClock::now();
  x_->xdotool("windowactivate --sync " + main_);
  ASSERT_TRUE(waitFor(active, 5s));
  const int afterBackground = firstShown();
  EXPECT_GE(afterBackground, before);
  EXPECT_LE(afterBackground, before + 1 + secondsSince(activated))
      << "active again, the watch jumped from " << before << " s: the time in the background was counted";
  EXPECT_GT(nextShown(afterBackground, 5s), afterBackground) << "active again, the watch does not run on";
  EXPECT_TRUE(soundChanges()) << "active again, the sound did not come back";

  // ---- minimised, the same: six seconds away ----
  const auto seen = steadyClock::now();
  const int beforeMinimised = firstShown();
  ASSERT_GE(beforeMinimised, 1);
  x_->xdotool("windowminimize --sync " + main_);
  ASSERT_TRUE(waitForNoWindow("Zanbel - uret")) << "the editor was not minimised";
  const int toMinimise = secondsSince(seen);
  std::this_thread::sleep_for(6s);
  activated = steadyClock::now();
  x_->xdotool("windowactivate --sync " + main_);
  ASSERT_FALSE(waitForWindow("Zanbel - uret").empty());
  const int back = firstShown();
  EXPECT_GE(back, beforeMinimised);
  EXPECT_LE(back, beforeMinimised + 1 + toMinimise + secondsSince(activated))
      << "minimised at " << beforeMinimised << " s, it shows " << back << " s when restored";
  EXPECT_GT(nextShown(back, 5s), back) << "restored, the watch does not run on";
  shot("editor-restored.png");

  x_->keysTo(main_, "Escape");
  x_->keysTo(main_, "alt+f a");
  EXPECT_EQ(editor_->waitForExit(10s), std::optional<int>(0)) << output("uret.out");
}

// The box around the pixels of a region of the screen that `wanted` accepts;
// empty when there are none.
cRect boxOf(const cRgb& s, const cRect& within, const std::function<bool(const uint8_t*)>& wanted) {
  int top = within.bottom, left = within.right, bottom = within.top, right = within.left;
  for (int y = std::max<int>(within.top, 0); y < std::min<int>(within.bottom, s.height); ++y)
    for (int x = std::max<int>(within.left, 0); x < std::min<int>(within.right, s.width); ++x)
      if (wanted(s.at(x, y))) {
        top = std::min(top, y), left = std::min(left, x);
        bottom = std::max(bottom, y + 1), right = std::max(right, x + 1);
      }
  return top < bottom ? cRect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)) : cRect();
}

TEST_F(EditorOnTheDesktop, PrintPreviewPageSetupAndPrintingToAFile) {
  // The printer dialog's file printer writes into the folder the program started in.
  const fs::path home = desktop_->folder() / "hjem";
  fs::create_directories(home);
  saveRobot(path("udskrift.wgt"));
  editor_ = std::make_unique<cChild>(std::vector<std::string>{"sh", "-c", "cd \"$0\" && HOME=\"$0\" exec \"$1\" \"$2\"",
                                                               home.string(), kBin + "/zanbel", path("udskrift.wgt")},
                                      environment(), path("udskrift.out"));
  main_ = waitForWindow("Zanbel - udskrift");
  ASSERT_FALSE(main_.empty()) << output("udskrift.out");
  ASSERT_TRUE(waitFor([&] { return x_->geometry(main_)[2] >= kScreenWidth - 10; }, 5s));

  // The worksheet's picture: as wide as the window, as high as the view.
  const std::unique_ptr<cWindowless> drawn = drawnWithoutWindow(robot());
  ASSERT_TRUE(drawn->loaded);
  cInventionRunner& runner = drawn->runner;
  g_ = x_->geometry(main_);
  const std::optional<cPoint> origin = viewOrigin(*x_, g_, rgbOf(runner.picture()), gadgetRegions(runner));
  ASSERT_TRUE(origin.has_value());
  const int viewHeight = viewHeightBelow(*x_, *origin, g_[2], kScreenHeight);
  ASSERT_GT(viewHeight, 0);
  const double pictureShape = double(g_[2]) / viewHeight;

  // A File menu item by its place among those that can be chosen ("Gem" and
  // "Åbn seneste version" are greyed; the menu opens on the first): its
  // window, or "" when none comes.
  auto fileItem = [&](int downs, const std::vector<std::string>& names) {
    std::string keys = "alt+f";
    for (int i = 0; i < downs; ++i) keys += " Down";
    for (int tries = 0; tries < 3; ++tries) {
      x_->keysTo(main_, keys + " Return");
      std::string window;
      if (waitFor(
              [&] {
                for (const std::string& name : names)
                  if (!(window = x_->windowNamed(name)).empty()) return true;
                return false;
              },
              5s))
        return window;
    }
    return std::string();
  };

  // ---- "Vis udskrift": a page with the worksheet on it, as wide as the
  // margins allow, in the page's middle and with the picture's proportions ----
  const std::string preview = fileItem(6, {"Vis udskrift"});
  ASSERT_FALSE(preview.empty()) << "no print preview";
  x_->xdotool("windowsize --sync " + preview + " 1000 1000");
  x_->xdotool("windowmove --sync " + preview + " 0 0");
  // The picture: the box of the page's colourful pixels (the page and the
  // canvas are white and grey). The page: its dark outline, looked for
  // outwards from the picture's middle.
  cRect page, picture;
  auto colourful = [](const uint8_t* p) { return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 40; };
  auto dark = [](const uint8_t* p) { return p[0] + p[1] + p[2] < 200; };
  const bool placed = waitFor(
      [&] {
        const std::vector<int> w = x_->geometry(preview);
        const cRgb s = x_->screen();
        // Below the preview's tool bar.
        picture = boxOf(s, cRect(int16_t(w[1] + 80), int16_t(w[0]), int16_t(std::min(w[1] + w[3], s.height)),
                                 int16_t(std::min(w[0] + w[2], s.width))),
                        colourful);
        if (picture.width() < 100 || picture.height() < 50) return false;
        const int midX = (picture.left + picture.right) / 2, midY = (picture.top + picture.bottom) / 2;
        int left = picture.left - 2, right = picture.right + 1, top = picture.top - 2, bottom = picture.bottom + 1;
        while (left > 0 && !dark(s.at(left, midY))) --left;
        while (right < s.width - 1 && !dark(s.at(right, midY))) ++right;
        while (top > 0 && !dark(s.at(midX, top))) --top;
        while (bottom < s.height - 1 && !dark(s.at(midX, bottom))) ++bottom;
        page = cRect(int16_t(top), int16_t(left), int16_t(bottom + 1), int16_t(right + 1));
        return picture.width() > page.width() * 7 / 10 &&
               std::abs((picture.left - page.left) - (page.right - picture.right)) <= 3 &&
               std::abs((picture.top - page.top) - (page.bottom - picture.bottom)) <= 3 &&
               std::abs(double(picture.width()) / picture.height() - pictureShape) < pictureShape * 0.03;
      },
      10s);
  shot("editor-print-preview.png");
  EXPECT_TRUE(placed) << "the worksheet is not on the page's middle with its proportions " << pictureShape
                      << ": page " << page.left << "," << page.top << "-" << page.right << "," << page.bottom
                      << ", picture " << picture.left << "," << picture.top << "-" << picture.right << ","
                      << picture.bottom;
  x_->keysTo(preview, "Escape");
  if (!waitForNoWindow("Vis udskrift", 3s)) x_->keysTo(preview, "alt+F4");
  ASSERT_TRUE(waitForNoWindow("Vis udskrift")) << "the preview did not close";

  // ---- "Sideopsætning...": the dialog (with a Danish title) opens and Escape cancels it ----
  const std::string setup = fileItem(7, {"Sideopsætning"});
  ASSERT_FALSE(setup.empty()) << "no page setup dialog";
  shot("editor-page-setup.png");
  x_->keysTo(setup, "Escape");
  EXPECT_TRUE(waitForNoWindow("Sideopsætning")) << "the page setup did not close";

  // ---- "Udskriv": the printer dialog; its file printer writes a PDF of the page ----
  const std::string print = fileItem(8, {"Udskriv"});
  ASSERT_FALSE(print.empty()) << "no printer dialog";
  shot("editor-print-dialog.png");
  // The file printer is the only one: Down chooses it, and Return prints.
  x_->keysTo(print, "Down");
  std::this_thread::sleep_for(500ms);
  shot("editor-print-chosen.png");
  x_->keysTo(print, "Return");
  std::string pdf;
  EXPECT_TRUE(waitFor(
      [&] {
        for (const auto& entry : fs::recursive_directory_iterator(desktop_->folder()))
          if (entry.path().extension() == ".pdf" && entry.file_size() > 1000) pdf = entry.path().string();
        return !pdf.empty();
      },
      20s))
      << "nothing was printed to a file";
  shot("editor-printed.png");
  if (!pdf.empty()) {
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("/Image"), std::string::npos) << "the printed page holds no picture";
  }
  EXPECT_TRUE(waitForNoWindow("Udskriv"));

  x_->keysTo(main_, "alt+f a");
  EXPECT_EQ(editor_->waitForExit(10s), std::optional<int>(0)) << output("udskrift.out");
}

}  // namespace
