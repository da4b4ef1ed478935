// The editor with its worksheet enlarged, on a real display, used as a child
// uses it: at factor 2 (the user's choice in the settings file) every pixel
// of the worksheet, the tray and the control panel is a 2 x 2 square of its
// colour, Ctrl with - and + change the factor live, and with real X input a
// click on a gadget selects it and names its kind on the tray's information
// line, the hand moves everything, a gadget is dragged, a wire is drawn from
// pin to pin, parts are carried from the tray (and one back onto it), keypad
// + gives the part under the pointer a limit, and Run and Stop are pressed on
// the panel. What the file holds after each step is read back. A desktop
// that enlarges windows itself (GDK_SCALE=2) gets the worksheet twice its
// size, not four times.
//
// Real X input (xdotool) under a window manager (openbox); the test runs its
// own X server and window manager (owndesktop.h).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/resfile.h"
#include "engine/partlimits.h"
#include "engine/runner.h"
#include "engine/tray.h"
#include "engine/traypicture.h"
#include "gadgets/registry.h"
#include "graphics/frameset.h"
#include "platform/input.h"
#include "platform/desktop/desktoptesting.h"
#include "platform/headless/headless.h"
#include "platform/desktop/owndesktop.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "shell/core/settings.h"
#include "tools/invention/inventiontext.h"

namespace fs = std::filesystem;
using namespace desktoptest;

namespace {

const std::string kBin = ZANBEL_BIN_DIR;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// Two constants and an adder, no wires yet.
constexpr const char* kInvention = R"(version 4
background bølger

gadget MiCo a x 60 y 60
  text 0 "3"
gadget MiCo b x 60 y 180
  text 0 "4"
gadget Addr plus x 260 y 100
)";

// The control panel's picture as the editor draws it: 2 x 2 buttons of 44
// with a gap of 4 on dialog grey, run and stop in the frames given, the lamp
// on, the loudspeaker on.
constexpr int kPanelSide = 92;
constexpr cRect kRunButton(0, 0, 44, 44), kStopButton(0, 48, 44, 92);
cRgb panelPicture(uint16_t runFrame, uint16_t stopFrame) {
  CWinGDib picture(kPanelSide, kPanelSide, +1);
  picture.fill(nearestIndex(rgb(192, 192, 192)));
  const cFrameSet frames(610);
  const std::pair<uint16_t, cPoint> buttons[] = {
      {runFrame, cPoint(0, 0)}, {stopFrame, cPoint(0, 48)}, {7, cPoint(48, 0)}, {9, cPoint(48, 48)}};
  for (const auto& [frame, at] : buttons) {
    const cRect f = frames.frameRect(frame);
    frames.drawFrame(frame, cPoint(at.v - f.top, at.h - f.left), picture.bounds(), picture);
  }
  return rgbOf(picture);
}

cPoint centreOf(const cRect& r) { return cPoint((r.top + r.bottom) / 2, (r.left + r.right) / 2); }

class ScaledEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_ = std::make_unique<cOwnDesktop>("scaled-editor", kScreenWidth, kScreenHeight);
    ASSERT_EQ(desktop_->fault(), "");
    x_ = &desktop_->screen();
    openResourceLibraries({cResourceStartMode::editor, kBin + "/zanbel", ""});
    installGadgetKinds();
    display_ = std::make_unique<CWinGInfo>();
    const cInventionTextResult text = compileInventionText(kInvention);
    ASSERT_TRUE(text.ok()) << text.error;
    invention_ = text.image;
    std::string error;
    ASSERT_TRUE(saveFileBytes(path("stor.wgt"), invention_, error)) << error;
  }
  void TearDown() override {
    editor_.reset();
    reread_.reset();
    display_.reset();
    desktop_.reset();
    resourceLibraries().release();
    cGadget::releaseSharedPictures();
  }
  std::string path(const std::string& name) const { return desktop_->path(name); }
  std::string output() const { return capture("cat " + path("zanbel.out")); }
  void shot(const std::string& name) const { x_->saveScreen(std::string(ZANBEL_SCREENSHOT_DIR) + "/" + name); }

  // The editor on stor.wgt with the settings given, its window maximised.
  void startEditor(const std::string& settings, const std::vector<std::string>& environment = {}) {
    desktop_->writeSettings(settings);
    std::vector<std::string> env = desktop_->environment();
    env.insert(env.end(), environment.begin(), environment.end());
    editor_ = std::make_unique<cChild>(std::vector<std::string>{kBin + "/zanbel", path("stor.wgt")}, env,
                                       path("zanbel.out"));
    waitFor([&] { return !(main_ = x_->windowNamed("Zanbel - stor")).empty(); }, 20s);
    ASSERT_FALSE(main_.empty()) << output();
    EXPECT_TRUE(waitFor([&] { return x_->geometry(main_)[2] >= kScreenWidth - 10; }, 5s));
    g_ = x_->geometry(main_);
  }

  bool shows(const cRgb& expected, const std::vector<cRect>& regions, cPoint origin,
             std::chrono::milliseconds timeout = 5s) const {
    return waitFor(
        [&] {
          const cRgb s = x_->screen();
          for (const cRect& r : regions)
            if (differences(s, expected, r, origin) != 0) return false;
          return true;
        },
        timeout);
  }

  static std::string xy(cPoint p) { return std::to_string(p.h) + " " + std::to_string(p.v); }
  void click(cPoint p) const { x_->xdotool("mousemove --sync " + xy(p) + " click 1"); }

  // Saves with Gem and reads the file back into a worksheet without a window.
  cInventionRunner& saved() {
    const auto before = fs::last_write_time(path("stor.wgt"));
    x_->keysTo(main_, "alt+f g");
    EXPECT_TRUE(waitFor([&] { return fs::last_write_time(path("stor.wgt")) != before; }, 5s)) << "Gem did not save";
    std::this_thread::sleep_for(200ms);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(loadFileBytes(path("stor.wgt"), bytes, error)) << error;
    reread_ = std::make_unique<cInventionRunner>(hp_.virtualClock(), hp_.scriptedInput());
    EXPECT_TRUE(reread_->load(bytes));
    return *reread_;
  }
  static cGadget* gadgetNear(cInventionRunner& runner, cTypeCode code, cPoint near) {
    cGadget* best = nullptr;
    int bestDistance = 0;
    for (cGadget* g : runner.worksheet().gadgets) {
      if (g->typeCode != code) continue;
      const int d = std::abs(g->position.v - near.v) + std::abs(g->position.h - near.h);
      if (!best || d < bestDistance) best = g, bestDistance = d;
    }
    return best;
  }

  cHeadlessPlatform hp_;
  std::unique_ptr<CWinGInfo> display_;
  std::unique_ptr<cOwnDesktop> desktop_;
  const cXScreen* x_ = nullptr;
  std::unique_ptr<cChild> editor_;
  std::unique_ptr<cInventionRunner> reread_;
  std::vector<uint8_t> invention_;
  std::string main_;
  std::vector<int> g_;
};

TEST_F(ScaledEditor, AtFactorTwoEveryPixelIsASquareAndEveryToolLandsWhereThePointerIs) {
  ASSERT_NO_FATAL_FAILURE(startEditor("ViewScale=2\n"));

  // ---- the worksheet: the picture drawn without a window, enlarged ----
  cInventionRunner runner(hp_.virtualClock(), hp_.scriptedInput());
  ASSERT_TRUE(runner.load(invention_));
  std::vector<cRect> gadgets;
  for (cGadget* g : runner.worksheet().gadgets) gadgets.push_back(g->worksheetRect());
  // The box around the gadgets, where the two factors are compared.
  cRect box = gadgets.front();
  for (const cRect& r : gadgets) box = box | r;
  box = cRect(box.top - 6, box.left - 6, box.bottom + 6, box.right + 6);
  std::vector<cRect> gadgets2;
  for (const cRect& r : gadgets) gadgets2.push_back(scaledUp(r, 2));
  const std::optional<cPoint> found = viewOrigin(*x_, g_, scaledUp(rgbOf(runner.picture()), 2), gadgets2);
  if (!found) shot("scale-editor-not-found.png");
  ASSERT_TRUE(found) << "the worksheet is not shown twice its size\n" << output();
  const cPoint origin = *found;
  auto onView = [&](cPoint p, int factor = 2) { return cPoint(origin.v + p.v * factor, origin.h + p.h * factor); };
  shot("scale-editor-2.png");
  const cRgb screen2 = x_->screen();

  // ---- the tray and the panel, enlarged too ----
  cPartLimits limits;
  cTrayPicture art;
  cTray tray(limits, art.iconSizes());
  CWinGDib trayPicture(kTrayWidth, kTrayHeight, 1);
  art.draw(tray, trayPicture);
  const std::optional<cPoint> trayFound =
      x_->find(scaledUp(rgbOf(trayPicture), 2), scaledUp(kArrowToolRect, 2),
               cRect(origin.v + 300, g_[0], kScreenHeight - 2 * kTrayHeight + 1, g_[0] + 8), 10s);
  if (!trayFound) shot("scale-editor-no-tray.png");
  ASSERT_TRUE(trayFound) << "the tray is not shown twice its size";
  const cPoint trayOrigin = *trayFound;
  auto onTray = [&](cPoint p) { return cPoint(trayOrigin.v + p.v * 2, trayOrigin.h + p.h * 2); };
  const cRgb idlePanel = panelPicture(1, 6);
  // The panel stands at the strip's right end (a margin of 2), level with the tray.
  const std::optional<cPoint> panelFound =
      x_->find(scaledUp(idlePanel, 2), scaledUp(kRunButton | kStopButton, 2),
               cRect(trayOrigin.v - 4, g_[0] + g_[2] - 2 - 2 * kPanelSide - 2, trayOrigin.v + 5,
                     g_[0] + g_[2] - 2 * kPanelSide + 1),
               10s);
  if (!panelFound) shot("scale-editor-no-panel.png");
  ASSERT_TRUE(panelFound) << "the control panel is not shown twice its size";
  const cPoint panelOrigin = *panelFound;
  auto onPanel = [&](cPoint p) { return cPoint(panelOrigin.v + p.v * 2, panelOrigin.h + p.h * 2); };

  // ---- Ctrl and -: factor 1, live, and every pixel of the gadgets' box was a 2 x 2 square of it ----
  EXPECT_TRUE(x_->keysToUntil(main_, "ctrl+minus",
                              [&] { return cSettingsFile(path("zanbel.ini")).readNumber("ViewScale", 0) == 1; }));
  ASSERT_TRUE(shows(rgbOf(runner.picture()), gadgets, origin)) << "factor 1 does not show the worksheet as drawn";
  shot("scale-editor-1.png");
  {
    const cRgb screen1 = x_->screen();
    long different = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        for (int k = 0; k < 4; ++k)
          different += std::memcmp(screen1.at(origin.h + x, origin.v + y),
                                   screen2.at(origin.h + 2 * x + k % 2, origin.v + 2 * y + k / 2), 3) != 0;
    EXPECT_EQ(different, 0) << "factor 2 is not factor 1 with every pixel doubled";
  }
  // The panel followed at once: its own size at the strip's right end.
  EXPECT_TRUE(x_->find(idlePanel, kRunButton | kStopButton,
                       cRect(origin.v + 100, g_[0] + g_[2] - 2 - kPanelSide - 2, kScreenHeight - kPanelSide,
                             g_[0] + g_[2] - kPanelSide + 1),
                       5s))
      << "the control panel did not follow the factor";
  EXPECT_TRUE(x_->keysToUntil(main_, "ctrl+plus",
                              [&] { return cSettingsFile(path("zanbel.ini")).readNumber("ViewScale", 0) == 2; }));
  ASSERT_TRUE(shows(scaledUp(rgbOf(runner.picture()), 2), gadgets2, origin)) << "back at 2 the worksheet differs";
  ASSERT_TRUE(shows(scaledUp(idlePanel, 2), {scaledUp(kRunButton | kStopButton, 2)}, panelOrigin))
      << "back at 2 the panel is elsewhere";

  // ---- a click on the adder at an odd screen pixel: selected, and its kind named on the tray ----
  cWorksheetPane& ws = runner.worksheet();
  const cGadget* adder = gadgetNear(runner, "Addr"_tc, cPoint(100, 260));
  ASSERT_NE(adder, nullptr);
  const cPoint inAdder = centreOf(adder->worksheetRect());
  click(onView(inAdder) + cPoint(1, 1));
  ws.updateHover(inAdder);
  ws.flush(0);
  EXPECT_TRUE(shows(scaledUp(rgbOf(runner.picture()), 2), gadgets2, origin)) << "the adder is not selected";
  tray.showKindName(kindByCode("Addr"_tc)->number);
  art.draw(tray, trayPicture);
  EXPECT_TRUE(shows(scaledUp(rgbOf(trayPicture), 2), {scaledUp(kInfoLineRect, 2)}, trayOrigin))
      << "the information line does not name the adder";
  shot("scale-editor-selected.png");

  // ---- the hand moves everything by -10, 20 (a move alone leaves the file as it is) ----
  const cPoint handBy(20, -10);
  click(onTray(centreOf(kHandToolRect)));
  {
    const cPoint start(300, 200);
    x_->drag(onView(start), onView(start + handBy));
    click(onTray(centreOf(kArrowToolRect)));
    ws.clearSelection();
    ASSERT_TRUE(ws.handShift(handBy));
    ws.flush(0);
    std::vector<cRect> moved;
    for (cGadget* g : ws.gadgets) moved.push_back(scaledUp(g->worksheetRect(), 2));
    EXPECT_TRUE(shows(scaledUp(rgbOf(runner.picture()), 2), moved, origin)) << "the hand did not move everything";
  }

  // ---- the arrow drags constant b by 40, 30 (the last screen pixel of a square each time) ----
  const cPoint a = cPoint(60, 60) + handBy, b = cPoint(180, 60) + handBy, plus = cPoint(100, 260) + handBy;
  const cPoint moveBy(30, 40);
  {
    const cPoint grab = b + cPoint(6, 12);
    x_->drag(onView(grab) + cPoint(1, 1), onView(grab + moveBy) + cPoint(1, 1));
    cInventionRunner& r = saved();
    ASSERT_EQ(r.worksheet().gadgets.count(), 3);
    // Where each gadget should be now, and where it is.
    const std::pair<cTypeCode, cPoint> expected[] = {{"MiCo"_tc, a}, {"MiCo"_tc, b + moveBy}, {"Addr"_tc, plus}};
    for (const auto& [code, at] : expected) {
      const cGadget* g = gadgetNear(r, code, at);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->position, at) << "a gadget stands at " << g->position.h << "," << g->position.v;
    }
  }

  // ---- a wire from constant a's output to the adder's first input ----
  {
    const cPoint from = gadgetNear(runner, "MiCo"_tc, a)->pinPosition(0);
    const cPoint to = gadgetNear(runner, "Addr"_tc, plus)->pinPosition(0);
    x_->drag(onView(from), onView(to) + cPoint(1, 0));
    x_->moveTo(onView(cPoint(20, 330)));
    cInventionRunner& r = saved();
    ASSERT_EQ(r.worksheet().wires.count(), 1) << "no wire was drawn";
    const cConnection* w = r.worksheet().wires.head()->data;
    ASSERT_TRUE(w->isComplete());
    EXPECT_EQ(w->source->position, a);
    EXPECT_EQ(w->sourcePin, 0);
    EXPECT_EQ(w->target->position, plus);
    EXPECT_EQ(w->targetPin, 0);
    shot("scale-editor-wired.png");
  }

  // ---- parts from the tray: one carried onto the worksheet, one carried out and back onto the tray ----
  {
    ASSERT_GE(tray.currentPage().slots.size(), 2u);
    const cTraySlot placed = tray.currentPage().slots[0], putBack = tray.currentPage().slots[1];
    const cPoint drop(280, 480);
    x_->drag(onTray(centreOf(placed.rect)), onView(drop));
    // Out over the worksheet, back over the tray, and let go there.
    const cPoint from = onTray(centreOf(putBack.rect)), over = onView(cPoint(250, 450));
    x_->press(from);
    for (int i = 1; i <= 16; ++i) {
      const int k = i <= 8 ? i : 16 - i;
      x_->moveTo(cPoint(from.v + (over.v - from.v) * k / 8, from.h + (over.h - from.h) * k / 8));
      std::this_thread::sleep_for(30ms);
    }
    x_->release(from);
    std::this_thread::sleep_for(300ms);
    x_->moveTo(onView(cPoint(20, 330)));
    cInventionRunner& r = saved();
    EXPECT_EQ(r.worksheet().gadgets.count(), 4) << "the part let go over the tray did not go back to it";
    int placedHere = 0;
    for (const cGadget* g : r.worksheet().gadgets) {
      const int kind = kindByCode(g->typeCode)->number;
      EXPECT_NE(kind, putBack.kind) << "the part let go over the tray is on the worksheet at " << g->position.h
                                    << "," << g->position.v;
      placedHere += kind == placed.kind && g->worksheetRect().contains(drop);
    }
    EXPECT_EQ(placedHere, 1) << "the part carried from the tray is not where it was let go";
  }

  // ---- keypad + over a part of the tray gives that part a limit of its own ----
  {
    const cTraySlot slot = tray.currentPage().slots[1];
    x_->moveTo(onTray(centreOf(slot.rect)) + cPoint(1, 1));
    x_->keysTo(main_, "KP_Add");
    const cPoint over = centreOf(slot.rect);
    ASSERT_TRUE(tray.keyDown(vk::add, true, &over, nullptr));
    art.draw(tray, trayPicture);
    EXPECT_TRUE(shows(scaledUp(rgbOf(trayPicture), 2), {scaledUp(kPageArea, 2)}, trayOrigin))
        << "the tray does not show the new limit on the part under the pointer";
    x_->moveTo(onView(cPoint(20, 330)));
    cInventionRunner& r = saved();
    EXPECT_EQ(r.worksheet().limits.limit(slot.kind), limits.limit(slot.kind));
    EXPECT_TRUE(r.worksheet().limits.hasLimit(slot.kind));
  }

  // ---- Run and Stop on the enlarged panel ----
  click(onPanel(centreOf(kRunButton)) + cPoint(1, 1));
  EXPECT_TRUE(shows(scaledUp(panelPicture(3, 4), 2), {scaledUp(kRunButton | kStopButton, 2)}, panelOrigin))
      << "Run did not run";
  shot("scale-editor-running.png");
  click(onPanel(centreOf(kStopButton)));
  EXPECT_TRUE(shows(scaledUp(idlePanel, 2), {scaledUp(kRunButton | kStopButton, 2)}, panelOrigin)) << "Stop did not stop";

  x_->keysTo(main_, "alt+f a");
  EXPECT_EQ(editor_->waitForExit(10s), std::optional<int>(0)) << output();
  const std::string said = output();
  EXPECT_EQ(said.find("runtime error"), std::string::npos) << said;
  EXPECT_EQ(said.find("AddressSanitizer"), std::string::npos) << said;
}

TEST_F(ScaledEditor, ADesktopThatDoublesWindowsGetsTheWorksheetTwiceItsSizeNotFourTimes) {
  // No factor chosen yet; GTK draws every window twice its size.
  ASSERT_NO_FATAL_FAILURE(startEditor("", {"GDK_SCALE=2"}));
  cInventionRunner runner(hp_.virtualClock(), hp_.scriptedInput());
  ASSERT_TRUE(runner.load(invention_));
  std::vector<cRect> gadgets2;
  for (cGadget* g : runner.worksheet().gadgets) gadgets2.push_back(scaledUp(g->worksheetRect(), 2));
  const std::optional<cPoint> found = viewOrigin(*x_, g_, scaledUp(rgbOf(runner.picture()), 2), gadgets2);
  shot("scale-editor-gdk2.png");
  ASSERT_TRUE(found) << "the worksheet is not twice its size on the screen\n" << output();
  // The desktop divides the pointer back: a click on the adder selects it.
  const cGadget* adder = gadgetNear(runner, "Addr"_tc, cPoint(100, 260));
  ASSERT_NE(adder, nullptr);
  const cPoint inAdder = centreOf(adder->worksheetRect());
  click(cPoint(found->v + 2 * inAdder.v + 1, found->h + 2 * inAdder.h + 1));
  runner.worksheet().updateHover(inAdder);
  runner.worksheet().flush(0);
  EXPECT_TRUE(shows(scaledUp(rgbOf(runner.picture()), 2), gadgets2, *found)) << "the adder is not selected";
  // The view's own factor is 1: Ctrl and + makes it 2.
  EXPECT_TRUE(x_->keysToUntil(main_, "ctrl+plus",
                              [&] { return cSettingsFile(path("zanbel.ini")).readNumber("ViewScale", 0) == 2; }));
  x_->keysTo(main_, "alt+f a");
  EXPECT_EQ(editor_->waitForExit(10s), std::optional<int>(0)) << output();
}

}  // namespace
