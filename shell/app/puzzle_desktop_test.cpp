// The puzzles in the editor on a display of the test's own (Xvfb and
// openbox), driven with xdotool as a child would: "Hovedbrud" in the start
// dialog, the list, the puzzle on the worksheet, and Save asking for a name
// of the child's own and writing the invention without its locks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/runner.h"
#include "graphics/wingdib.h"
#include "gadgets/registry.h"
#include "platform/desktop/desktoptesting.h"
#include "platform/headless/headless.h"
#include "platform/desktop/owndesktop.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "shell/core/settings.h"
#include "shell/puzzle/puzzles.h"

namespace fs = std::filesystem;
using namespace desktoptest;
using namespace std::chrono_literals;

namespace {

const std::string kBin = ZANBEL_BIN_DIR;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The control panel: 2 x 2 buttons of 44 with a gap of 4, at the right end of the strip below the view.
constexpr int kPanelWidth = 92, kStripMargin = 2;

class PuzzlesOnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_ = std::make_unique<cOwnDesktop>("puzzles-desktop", kScreenWidth, kScreenHeight);
    ASSERT_EQ(desktop_->fault(), "");
    x_ = &desktop_->screen();
    desktop_->writeSettings();
  }
  void TearDown() override {
    editor_.reset();
    desktop_.reset();
    resourceLibraries().release();
    cGadget::releaseSharedPictures();
  }

  std::string path(const std::string& name) const { return desktop_->path(name); }
  void startEditor() {
    editor_ = std::make_unique<cChild>(std::vector<std::string>{kBin + "/zanbel"}, desktop_->environment(),
                                       path("editor.out"));
  }
  std::string waitForWindow(const std::string& name, std::chrono::milliseconds timeout = 15s) {
    return desktop_->waitForWindow(name, timeout);
  }
  void shot(const std::string& name) { x_->saveScreen(std::string(ZANBEL_SCREENSHOT_DIR) + "/" + name); }

  std::unique_ptr<cOwnDesktop> desktop_;
  const cXScreen* x_ = nullptr;
  std::unique_ptr<cChild> editor_;
  cHeadlessPlatform hp_;
};

}  // namespace

TEST_F(PuzzlesOnTheDesktop, ChooseAPuzzleFromTheStartAndSaveItAsOnesOwn) {
  ASSERT_TRUE(fs::exists(kBin + "/zanbel.pzl")) << "the puzzle file is made beside the editor";
  // Puzzle 2 counts as solved already: its line carries "+" and the reset button is on.
  std::ofstream(path("zanbel.ini"), std::ios::app) << "Done=2\n";
  startEditor();
  const std::string start = waitForWindow("Zanbel");
  ASSERT_FALSE(start.empty()) << capture("cat " + path("editor.out"));
  x_->keysTo(start, "alt+h");
  const std::string list = waitForWindow("Vælg hovedbrud");
  ASSERT_FALSE(list.empty()) << capture("cat " + path("editor.out"));
  std::this_thread::sleep_for(500ms);
  shot("puzzles-list.png");
  // "Nulstil løste hovedbrud" (after the list, OK and Annuller) asks first; OK forgets every solved puzzle.
  x_->keysTo(list, "Tab Tab Tab space");
  const std::string question = waitForWindow("Zanbel");
  ASSERT_FALSE(question.empty()) << "no question before the reset";
  std::this_thread::sleep_for(300ms);
  shot("puzzles-reset-question.png");
  x_->keysTo(question, "Return");
  ASSERT_TRUE(waitFor([&] { return capture("cat " + path("zanbel.ini")).find("Done=0000") != std::string::npos; }, 5s))
      << capture("cat " + path("zanbel.ini"));
  std::this_thread::sleep_for(300ms);
  shot("puzzles-after-reset.png");
  // Nothing is solved now: the button is off, and pressing it asks nothing.
  x_->keysTo(list, "space");
  EXPECT_TRUE(waitForWindow("Zanbel", 2s).empty()) << "the reset button is still on after the reset";
  // The first line is chosen: Return takes it.
  x_->keysTo(list, "shift+Tab shift+Tab shift+Tab");
  x_->keysTo(list, "Return");
  const std::string main = waitForWindow("Zanbel - hovedbrud");
  ASSERT_FALSE(main.empty()) << capture("cat " + path("editor.out"));
  std::this_thread::sleep_for(1s);
  shot("puzzles-first.png");

  // "Ge&m som..." proposes the name Hovedbrud; the child's own name is taken.
  x_->keysTo(main, "alt+f m");
  const std::string chooser = waitForWindow("Gem opfindelse som");
  ASSERT_FALSE(chooser.empty());
  std::this_thread::sleep_for(300ms);
  shot("puzzles-save-as.png");
  x_->keysTo(chooser, "ctrl+a");
  x_->typeTo(chooser, "mit_ettal");
  x_->keysTo(chooser, "Return");
  ASSERT_FALSE(waitForWindow("Zanbel - mit_ettal").empty()) << capture("cat " + path("editor.out"));
  ASSERT_TRUE(waitFor([&] { return fs::exists(path("mit_ettal.wgt")); }, 5s));

  // The saved invention has the puzzle's pieces, none of them locked.
  std::ifstream in(path("mit_ettal.wgt"), std::ios::binary);
  const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(in)), {});
  openResourceLibraries({cResourceStartMode::editor, kBin + "/zanbel", ""});
  installGadgetKinds();
  cInventionRunner runner(hp_.virtualClock(), hp_.scriptedInput());
  ASSERT_TRUE(runner.load(saved));
  int gadgets = 0;
  for (cGadget* g : runner.worksheet().gadgets) {
    ++gadgets;
    EXPECT_FALSE(g->locked);
  }
  EXPECT_GE(gadgets, 4);

  x_->keysTo(waitForWindow("Zanbel - mit_ettal"), "alt+f a");
  EXPECT_EQ(editor_->waitForExit(10s), std::optional<int>(0)) << capture("cat " + path("editor.out"));
}

TEST_F(PuzzlesOnTheDesktop, SolveTheFirstPuzzleWithTheMouseAndSeeItMarked) {
  startEditor();
  const std::string start = waitForWindow("Zanbel");
  ASSERT_FALSE(start.empty()) << capture("cat " + path("editor.out"));
  x_->keysTo(start, "alt+h");
  const std::string list = waitForWindow("Vælg hovedbrud");
  ASSERT_FALSE(list.empty());
  std::this_thread::sleep_for(300ms);
  shot("puzzles-list-none-solved.png");
  x_->keysTo(list, "Return");
  const std::string main = waitForWindow("Zanbel - hovedbrud");
  ASSERT_FALSE(main.empty()) << capture("cat " + path("editor.out"));
  ASSERT_TRUE(waitFor([&] { return x_->geometry(main)[2] >= kScreenWidth - 10; }, 5s));
  std::this_thread::sleep_for(800ms);
  const std::vector<int> g = x_->geometry(main);

  // The first puzzle drawn without a window tells where the view is.
  ResourceMap map;
  ASSERT_TRUE(map.loadMap(kBin + "/zanbel.pzl"));
  const auto image = map.getData(kPuzzleKey, 1);
  ASSERT_TRUE(image);
  openResourceLibraries({cResourceStartMode::editor, kBin + "/zanbel", ""});
  installGadgetKinds();
  CWinGInfo display;
  cInventionRunner runner(hp_.virtualClock(), hp_.scriptedInput());
  ASSERT_TRUE(runner.load(*image));
  cGadget* number = nullptr;
  cGadget* judge = nullptr;
  std::vector<cRect> regions;
  for (cGadget* gadget : runner.worksheet().gadgets) {
    regions.push_back(gadget->worksheetRect());
    if (gadget->typeCode == "MiCo"_tc) number = gadget;
    if (gadget->typeCode == "Stop"_tc) judge = gadget;
  }
  ASSERT_TRUE(number && judge);
  const cRgb stopped = rgbOf(runner.picture());
  const std::optional<cPoint> found = viewOrigin(*x_, g, stopped, regions);
  ASSERT_TRUE(found) << "the puzzle is not shown as it is drawn without a window";
  const cPoint origin = *found;

  // A wire from the number's pin to the judge's, drawn with the mouse.
  const cPoint from = number->pinPosition(0), to = judge->pinPosition(0);
  x_->moveTo(origin.h + from.h, origin.v + from.v);
  std::this_thread::sleep_for(300ms);
  x_->xdotool("mousedown 1");
  for (int step = 1; step <= 10; ++step) {
    x_->moveTo(origin.h + from.h + (to.h - from.h) * step / 10, origin.v + from.v + (to.v - from.v) * step / 10);
    std::this_thread::sleep_for(50ms);
  }
  x_->xdotool("mouseup 1");
  std::this_thread::sleep_for(500ms);
  shot("puzzles-wired.png");

  // The control panel's Run button, in the strip below the view.
  const int viewHeight = viewHeightBelow(*x_, origin, g[2], kScreenHeight);
  ASSERT_GT(viewHeight, 0) << "no strip below the view";
  const int runX = origin.h + g[2] - kStripMargin - kPanelWidth + 22;
  const int buttonY = origin.v + viewHeight + kStripMargin + 22;
  x_->click(runX, buttonY);

  // The judge plays its finale and stops the invention; the puzzle is solved.
  const auto solved = [&] {
    ResourceMap m;
    if (!m.loadMap(kBin + "/zanbel.pzl")) return false;
    setSettingsPath(path("zanbel.ini"));
    const std::vector<bool> flags = solvedFlags(m);
    return !flags.empty() && flags[0];
  };
  std::this_thread::sleep_for(1500ms);
  shot("puzzles-finale.png");
  EXPECT_TRUE(waitFor(solved, 15s)) << "the judge did not mark the first puzzle solved";

  // Next time the list shows "+" before it.
  std::this_thread::sleep_for(1s);
  x_->keysTo(main, "alt+f");
  std::this_thread::sleep_for(300ms);
  x_->keysTo(main, "Down Down Return");
  const std::string again = waitForWindow("Vælg hovedbrud");
  ASSERT_FALSE(again.empty());
  std::this_thread::sleep_for(500ms);
  shot("puzzles-list-solved.png");
  x_->keysTo(again, "Escape");
}
