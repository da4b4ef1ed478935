// Building an invention with the mouse, as a child does it, on a real
// display: drawer 4 of the tray, two "Konstant" and one "Additionstegn"
// carried onto the worksheet, both constants wired into the adder, the
// constants set in their dialogs, a run that shows the sum, a wire bent by
// dragging its middle, the bend and then a gadget with its wire erased, and
// "Fortryd". Real X input (xdotool) under a window manager (openbox); the
// tray and the worksheet on screen are compared region by region with the
// same pictures drawn without a window, and the invention is saved after
// each step and read back to see what it holds.
//
// The test runs its own X server and window manager (owndesktop.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/resfile.h"
#include "engine/factory.h"
#include "engine/partlimits.h"
#include "engine/runner.h"
#include "engine/tray.h"
#include "engine/traypicture.h"
#include "gadgets/registry.h"
#include "platform/desktop/desktoptesting.h"
#include "platform/headless/headless.h"
#include "platform/desktop/owndesktop.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"

namespace fs = std::filesystem;
using namespace desktoptest;

namespace {

const std::string kBin = ZANBEL_BIN_DIR;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

class TrayOnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_ = std::make_unique<cOwnDesktop>("tray", kScreenWidth, kScreenHeight);
    ASSERT_EQ(desktop_->fault(), "");
    x_ = &desktop_->screen();
    desktop_->writeSettings();
    openResourceLibraries({cResourceStartMode::editor, kBin + "/zanbel", ""});
    installGadgetKinds();
  }
  void TearDown() override {
    editor_.reset();
    desktop_.reset();
    resourceLibraries().release();
    cGadget::releaseSharedPictures();
  }
  std::string path(const std::string& name) const { return desktop_->path(name); }
  std::string output() const { return capture("cat " + path("zanbel.out")); }
  std::string waitForWindow(const std::string& name, std::chrono::milliseconds timeout = 15s) {
    return desktop_->waitForWindow(name, timeout);
  }
  void shot(const std::string& name) { x_->saveScreen(std::string(ZANBEL_SCREENSHOT_DIR) + "/" + name); }

  // Finds where a region of an expected picture stands on the screen,
  // searching the given range of origins.
  std::optional<cPoint> find(const cRgb& expected, const cRect& region, const cRect& origins) {
    return x_->find(expected, region, origins, 20s);
  }
  bool shows(const cRgb& expected, const cRect& region, cPoint origin, std::chrono::milliseconds timeout = 5s) {
    return waitFor([&] { return differences(x_->screen(), expected, region, origin) == 0; }, timeout);
  }

  // Mouse actions at view or tray points.
  void moveTo(cPoint screen) { x_->moveTo(screen); }
  void drag(cPoint from, cPoint to) { x_->drag(from, to); }
  static std::string xy(cPoint p) { return std::to_string(p.h) + " " + std::to_string(p.v); }

  // Saves with Gem and reads the file back into a worksheet without a window.
  cInventionRunner& saved() {
    x_->keysTo(main_, "alt+f g");
    std::vector<uint8_t> bytes;
    std::string error;
    const auto before = fs::exists(path("sum.wgt")) ? fs::last_write_time(path("sum.wgt")) : fs::file_time_type();
    waitFor([&] { return fs::exists(path("sum.wgt")) && fs::last_write_time(path("sum.wgt")) != before; }, 5s);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(loadFileBytes(path("sum.wgt"), bytes, error)) << error;
    runner_ = std::make_unique<cInventionRunner>(hp_.virtualClock(), hp_.scriptedInput(), viewSize_.h, viewSize_.v);
    EXPECT_TRUE(runner_->load(bytes));
    return *runner_;
  }

  cHeadlessPlatform hp_;
  std::unique_ptr<cOwnDesktop> desktop_;
  const cXScreen* x_ = nullptr;
  std::unique_ptr<cChild> editor_;
  std::unique_ptr<cInventionRunner> runner_;
  std::string main_;
  cPoint viewSize_{kWorksheetHeight, kWorksheetWidth};
};

int kindOf(cTypeCode code) { return kindByCode(code)->number; }

TEST_F(TrayOnTheDesktop, AChildBuildsASumWiresItRunsItBendsAWireErasesAndUndoes) {
  editor_ = std::make_unique<cChild>(std::vector<std::string>{kBin + "/zanbel", "NoIntroPlease"},
                                     desktop_->environment(), path("zanbel.out"));
  main_ = waitForWindow("Zanbel - udennavn");
  ASSERT_FALSE(main_.empty()) << output();
  waitFor([&] { return x_->geometry(main_)[2] >= kScreenWidth - 10; }, 5s);

  // The tray as it should look, drawn without a window.
  cPartLimits limits;
  cTrayPicture art;
  cTray tray(limits, art.iconSizes());
  CWinGDib trayPicture(kTrayWidth, kTrayHeight, 1);
  art.draw(tray, trayPicture);
  const std::optional<cPoint> trayAt =
      find(rgbOf(trayPicture), kArrowToolRect, cRect(kScreenHeight - 300, 0, kScreenHeight - kTrayHeight + 1, 16));
  if (!trayAt) shot("tray-not-found.png");
  ASSERT_TRUE(trayAt) << "the tray is not on the screen\n" << output();
  const cPoint trayOrigin = *trayAt;
  auto onTray = [&](cPoint p) { return p + trayOrigin; };
  auto centreOf = [](const cRect& r) { return cPoint((r.top + r.bottom) / 2, (r.left + r.right) / 2); };

  // Where the worksheet is: its top-left border corner, below the menu bar.
  cInventionRunner empty(hp_.virtualClock(), hp_.scriptedInput());
  const std::optional<cPoint> viewAt = find(rgbOf(empty.picture()), cRect(0, 0, 54, 84), cRect(0, 0, 140, 16));
  ASSERT_TRUE(viewAt) << "the worksheet is not on the screen";
  const cPoint viewOrigin = *viewAt;
  auto onView = [&](cPoint p) { return p + viewOrigin; };
  viewSize_ = cPoint(trayOrigin.v - 2 - viewOrigin.v, x_->geometry(main_)[2]);
  shot("tray-start.png");

  // ---- drawer 4: the tab, then the page as drawn without a window ----
  x_->click(onTray(centreOf(kDrawerTabs[3])).h, onTray(centreOf(kDrawerTabs[3])).v);
  tray.openDrawer(3);
  art.draw(tray, trayPicture);
  ASSERT_TRUE(shows(rgbOf(trayPicture), kPageArea, trayOrigin)) << "drawer 4 did not open";
  ASSERT_TRUE(shows(rgbOf(trayPicture), kDrawerTabs[3], trayOrigin));
  shot("tray-drawer4.png");

  auto slotOf = [&](int kind) {
    for (const cTraySlot& s : tray.currentPage().slots)
      if (s.kind == kind) return centreOf(s.rect);
    ADD_FAILURE() << "kind " << kind << " is not on the page";
    return cPoint();
  };
  // Two constants and, on the next page, an adder.
  const cPoint c1(160, 240), c2(330, 240), adder(245, 480);
  drag(onTray(slotOf(kindOf("MiCo"_tc))), onView(c1));
  drag(onTray(slotOf(kindOf("MiCo"_tc))), onView(c2));
  x_->click(onTray(centreOf(kNextPageRect)).h, onTray(centreOf(kNextPageRect)).v);
  tray.showPage(1);
  art.draw(tray, trayPicture);
  ASSERT_TRUE(shows(rgbOf(trayPicture), kPageIndicatorRect, trayOrigin)) << "the next page did not come";
  drag(onTray(slotOf(kindOf("Addr"_tc))), onView(adder));
  shot("tray-three-parts.png");

  // The same parts made without a window tell where their pins are.
  cWorksheetPane pins(nullptr);
  auto made = [&](cTypeCode code, cPoint at) { return mNewGadget(&pins, code, at, {}, false); };
  const auto g1 = made("MiCo"_tc, c1), g2 = made("MiCo"_tc, c2), ga = made("Addr"_tc, adder);
  ASSERT_TRUE(g1 && g2 && ga);
  drag(onView(g1->pinPosition(0)), onView(ga->pinPosition(0)));
  drag(onView(g2->pinPosition(0)), onView(ga->pinPosition(1)));
  moveTo(onView(cPoint(40, 40)));
  shot("tray-wired.png");

  // Saved under a name of its own: three gadgets, two whole wires.
  x_->keysTo(main_, "alt+f m");
  const std::string chooser = waitForWindow("Gem opfindelse som");
  ASSERT_FALSE(chooser.empty());
  x_->keysTo(chooser, "ctrl+a");
  x_->typeTo(chooser, "sum");
  x_->keysTo(chooser, "Return");
  main_ = waitForWindow("Zanbel - sum");
  ASSERT_FALSE(main_.empty());
  {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(waitFor([&] { return fs::exists(path("sum.wgt")); }, 5s));
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(loadFileBytes(path("sum.wgt"), bytes, error)) << error;
    runner_ = std::make_unique<cInventionRunner>(hp_.virtualClock(), hp_.scriptedInput(), viewSize_.h, viewSize_.v);
    ASSERT_TRUE(runner_->load(bytes));
    ASSERT_EQ(runner_->worksheet().gadgets.count(), 3);
    ASSERT_EQ(runner_->worksheet().wires.count(), 2);
    for (const cConnection* w : runner_->worksheet().wires) EXPECT_TRUE(w->isComplete());
    const cRgb expected = rgbOf(runner_->picture());
    EXPECT_TRUE(shows(expected, cRect(100, 150, 400, 600), viewOrigin)) << "the worksheet differs from the saved invention";
  }

  // ---- the constants get 5 and 7 in their dialogs ----
  for (const auto& [at, value] : {std::pair{c1, "5"}, std::pair{c2, "7"}}) {
    x_->xdotool("mousemove --sync " + xy(onView(at)) + " click --repeat 2 --delay 80 1");
    const std::string dialog = waitForWindow("^Konstant$");
    ASSERT_FALSE(dialog.empty()) << "no dialog on a double click";
    x_->typeTo(dialog, value);
    x_->keysTo(dialog, "Return");
    ASSERT_TRUE(waitFor([&] { return x_->windowNamed("^Konstant$").empty(); }, 5s));
  }
  moveTo(onView(cPoint(40, 40)));
  cInventionRunner& valued = saved();
  cRunPlan plan;
  // The adder turns its crank for about 1.2 seconds before the sum comes.
  plan.milliseconds = 3000;
  plan.cycleMs = 5;
  valued.run(plan);
  bool sum = false;
  std::string values;
  for (const cPinValue& v : valued.values()) {
    values += formatPinValue(v) + "\n";
    if (v.code == "Addr"_tc && v.kind == cPinValue::number) sum = v.value == 12.0;
  }
  EXPECT_TRUE(sum) << "5 + 7 is not what the saved adder gives:\n" << values;
  fs::copy_file(path("sum.wgt"), std::string(ZANBEL_SCREENSHOT_DIR) + "/tray-sum.wgt", fs::copy_options::overwrite_existing);

  // ---- run: the adder's window shows the sum as it does without a window ----
  const cRect adderRect = ga->worksheetRect();
  const cRgb running = rgbOf(valued.picture());
  x_->keysTo(main_, "Return");
  EXPECT_TRUE(shows(running, adderRect, viewOrigin, 8s)) << "the adder does not show its answer while running";
  shot("tray-running.png");
  x_->keysTo(main_, "Escape");
  EXPECT_TRUE(waitFor([&] { return x_->windowNamed("Zanbel - sum").size() > 0; }, 2s));
  std::this_thread::sleep_for(500ms);

  // ---- bend the first wire by dragging its middle ----
  const cPoint from = g1->pinPosition(0), to = ga->pinPosition(0);
  const cPoint middle((from.v + to.v) / 2, (from.h + to.h) / 2), bend = middle + cPoint(60, 0);
  drag(onView(middle), onView(bend));
  moveTo(onView(cPoint(40, 40)));
  {
    cInventionRunner& r = saved();
    int knots = 0;
    for (const cConnection* w : r.worksheet().wires) knots += w->knots.count();
    EXPECT_EQ(knots, 1);
    EXPECT_TRUE(shows(rgbOf(r.picture()), cRect(100, 150, 420, 600), viewOrigin)) << "the bent wire looks wrong";
    shot("tray-bent.png");
  }

  // ---- the eraser: the bend, then the second constant with its wire ----
  x_->click(onTray(centreOf(kEraserToolRect)).h, onTray(centreOf(kEraserToolRect)).v);
  x_->click(onView(bend).h, onView(bend).v);
  {
    cInventionRunner& r = saved();
    int knots = 0;
    for (const cConnection* w : r.worksheet().wires) knots += w->knots.count();
    EXPECT_EQ(knots, 0);
    EXPECT_EQ(r.worksheet().wires.count(), 2);
  }
  x_->click(onView(c2).h, onView(c2).v);
  {
    cInventionRunner& r = saved();
    EXPECT_EQ(r.worksheet().gadgets.count(), 2);
    EXPECT_EQ(r.worksheet().wires.count(), 1);
    shot("tray-erased.png");
  }

  // ---- Fortryd brings the constant and its wire back ----
  x_->keysTo(main_, "alt+r r");
  {
    cInventionRunner& r = saved();
    EXPECT_EQ(r.worksheet().gadgets.count(), 3);
    EXPECT_EQ(r.worksheet().wires.count(), 2);
    moveTo(onView(cPoint(40, 40)));
    EXPECT_TRUE(shows(rgbOf(r.picture()), cRect(100, 150, 420, 600), viewOrigin)) << "Fortryd did not show it again";
    shot("tray-undone.png");
  }
  x_->keysTo(main_, "alt+f a");
  EXPECT_EQ(editor_->waitForExit(10s), std::optional<int>(0)) << output();
}

}  // namespace
