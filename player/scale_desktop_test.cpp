// A stand-alone invention shown enlarged twice on a real display: every
// pixel of the worksheet is a 2 x 2 square of its colour (what the window
// shows is compared with the picture drawn without a window, enlarged), a
// click lands on the gadget under the pointer, and Ctrl with + and - change
// the factor and remember it in the settings file.
//
// The test runs its own X server (ownxserver.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/resfile.h"
#include "engine/runner.h"
#include "export/standalone.h"
#include "gadgets/registry.h"
#include "platform/desktop/desktoptesting.h"
#include "platform/headless/headless.h"
#include "platform/desktop/ownxserver.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/settings.h"
#include "tools/invention/inventiontext.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace desktoptest;

namespace {

const std::string kBin = ZANBEL_BIN_DIR;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

class ScaledPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zanbel-scale-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "program");
    server_ = std::make_unique<cOwnXServer>(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(server_->started()) << "Xvfb did not start";
  }
  void TearDown() override {
    resourceLibraries().release();
    cGadget::releaseSharedPictures();
    server_.reset();
    fs::remove_all(folder_);
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
  std::unique_ptr<cOwnXServer> server_;
  cHeadlessPlatform hp;
};

TEST_F(ScaledPlayer, TwiceTheSizePixelForPixelAndClicksLandOnTheGadget) {
  // The invention: a switch (on at the start) at 10,20, and a counter.
  std::ifstream in(ZANBEL_TESTDATA_DIR "/gadgets/taelling.txt");
  const cInventionTextResult text = compileInventionText(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(text.ok()) << text.error;
  std::string error;
  ASSERT_TRUE(saveFileBytes(path("taelling.wgt"), text.image, error)) << error;
  const std::string program = path("program/taelling");
  const std::string exported = capture(kBin + "/zanbel-cli export " + path("taelling.wgt") + " " + program);
  ASSERT_TRUE(fs::exists(program)) << exported;

  // The user chose factor 2 before.
  const std::string ini = path("zanbel.ini");
  cSettingsFile(ini).writeNumber("ViewScale", 2);
  const std::string output = path("player.out");
  cChild player({program, "NoIntroPlease"}, {"ZANBEL_INI=" + ini, "SDL_AUDIODRIVER=dummy"}, output);
  ASSERT_TRUE(player.started());
  const cXScreen x(server_->display(), kScreenWidth, kScreenHeight);
  std::string window;
  ASSERT_TRUE(waitFor([&] { return !(window = x.windowNamed("Selvstændig opfindelse - taelling")).empty(); }, 15s))
      << capture("cat " + output);
  const std::vector<int> g = x.geometry(window);

  // The worksheet at its own size: the window's view halved.
  openResourceLibraries({cResourceStartMode::player, program, ""});
  installGadgetKinds();
  const cImportResult invention = readStandAloneInvention(program);
  ASSERT_EQ(invention.outcome, cImportOutcome::read);
  const int width = g[2] / 2, height = g[3] / 2;
  cInventionRunner stopped(hp.virtualClock(), hp.scriptedInput(), width, height);
  ASSERT_TRUE(stopped.load(invention.invention));
  std::vector<cRect> gadgets;
  for (cGadget* gadget : stopped.worksheet().gadgets) gadgets.push_back(gadget->worksheetRect());
  ASSERT_FALSE(gadgets.empty());
  cRect switchRect;
  for (const cRect& r : gadgets)
    if (r.contains(cPoint(40, 27))) switchRect = r;
  ASSERT_FALSE(switchRect.isEmpty()) << "no switch at 27,40";
  const cRgb stoppedBig = scaledUp(rgbOf(stopped.picture()), 2);

  // The view is below the menu bar: find where the enlarged switch stands.
  int menuBar = -1;
  ASSERT_TRUE(waitFor(
      [&] {
        const cRgb s = x.screen();
        for (int mb = 0; mb < 80; ++mb)
          if (differences(s, stoppedBig, scaledUp(switchRect, 2), cPoint(g[1] + mb, g[0])) == 0) {
            menuBar = mb;
            return true;
          }
        return false;
      },
      10s))
      << "the switch is not shown twice its size";
  const cPoint origin(g[1] + menuBar, g[0]);
  x.saveScreen(std::string(ZANBEL_SCREENSHOT_DIR) + "/scale-2-stopped.png");
  {
    // Every gadget, pixel for pixel (the start hint at the bottom aside).
    const cRgb s = x.screen();
    for (const cRect& r : gadgets) {
      if (r.bottom * 2 < g[3] - menuBar - 80) {
        EXPECT_EQ(differences(s, stoppedBig, scaledUp(r, 2), origin), 0) << r.left << "," << r.top;
      }
    }
  }

  // Run; a click on the switch at an odd window position (its surface pixel
  // 27,40 is the window's 54..55, 80..81) turns it off.
  x.keysTo(window, "Return");
  std::this_thread::sleep_for(1500ms);
  x.click(origin.h + 55, origin.v + 81);
  cInventionRunner clicked(hp.virtualClock(), hp.scriptedInput(), width, height);
  ASSERT_TRUE(clicked.load(invention.invention));
  cRunPlan plan;
  plan.milliseconds = 2500;
  plan.cycleMs = 5;
  plan.clicks.push_back({cPoint(40, 27), 1500, 100});
  clicked.run(plan);
  const cRgb clickedBig = scaledUp(rgbOf(clicked.picture()), 2);
  EXPECT_TRUE(waitFor([&] { return differences(x.screen(), clickedBig, scaledUp(switchRect, 2), origin) == 0; }, 5s))
      << "the click did not reach the switch";
  EXPECT_NE(differences(x.screen(), stoppedBig, scaledUp(switchRect, 2), origin), 0) << "the switch did not change";
  x.saveScreen(std::string(ZANBEL_SCREENSHOT_DIR) + "/scale-2-clicked.png");

  // Ctrl and +: three times; remembered, and the window grows with it.
  x.keysTo(window, "Escape");
  x.keysTo(window, "ctrl+plus");
  EXPECT_TRUE(waitFor([&] { return cSettingsFile(ini).readNumber("ViewScale", 0) == 3; }, 5s));
  EXPECT_TRUE(waitFor([&] { return x.geometry(window)[2] > g[2]; }, 5s)) << "the window did not grow";
  x.keysToUntil(window, "ctrl+minus ctrl+minus", [&] { return cSettingsFile(ini).readNumber("ViewScale", 0) == 1; });
  EXPECT_EQ(cSettingsFile(ini).readNumber("ViewScale", 0), 1);
  // Never below 1.
  x.keysTo(window, "ctrl+minus");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(cSettingsFile(ini).readNumber("ViewScale", 0), 1);

  const std::string said = capture("cat " + output);
  EXPECT_EQ(said.find("runtime error"), std::string::npos) << said;
  EXPECT_EQ(said.find("AddressSanitizer"), std::string::npos) << said;
}

// A settings file that no one may write (made read-only by a teacher): the
// player goes on, Ctrl with + and - still change the factor while it runs,
// and the file stays as it was.
TEST_F(ScaledPlayer, AReadOnlySettingsFileChangesNothingButTheFactorStillChanges) {
  std::ifstream in(ZANBEL_TESTDATA_DIR "/gadgets/taelling.txt");
  const cInventionTextResult text = compileInventionText(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(text.ok()) << text.error;
  std::string error;
  ASSERT_TRUE(saveFileBytes(path("taelling.wgt"), text.image, error)) << error;
  const std::string program = path("program/taelling");
  const std::string exported = capture(kBin + "/zanbel-cli export " + path("taelling.wgt") + " " + program);
  ASSERT_TRUE(fs::exists(program)) << exported;

  const std::string ini = path("zanbel.ini");
  const std::string settings = "[Zanbel]\nViewScale=2\n";
  std::ofstream(ini) << settings;
  fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string output = path("player.out");
  cChild player({program, "NoIntroPlease"}, {"ZANBEL_INI=" + ini, "SDL_AUDIODRIVER=dummy"}, output);
  ASSERT_TRUE(player.started());
  const cXScreen x(server_->display(), kScreenWidth, kScreenHeight);
  std::string window;
  ASSERT_TRUE(waitFor([&] { return !(window = x.windowNamed("Selvstændig opfindelse - taelling")).empty(); }, 15s))
      << capture("cat " + output);
  const std::vector<int> g = x.geometry(window);

  EXPECT_TRUE(x.keysToUntil(window, "ctrl+plus", [&] { return x.geometry(window)[2] > g[2]; }))
      << "the window did not grow";
  // The width it settles at, not one on the way there.
  int grown = 0;
  waitFor(
      [&] {
        const int before = x.geometry(window)[2];
        std::this_thread::sleep_for(300ms);
        return (grown = x.geometry(window)[2]) == before;
      },
      5s);
  auto file = [&] {
    std::ifstream f(ini);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  EXPECT_EQ(file(), settings);
  EXPECT_TRUE(x.keysToUntil(window, "ctrl+minus", [&] { return x.geometry(window)[2] < grown; }))
      << "the window did not shrink again";
  EXPECT_EQ(file(), settings);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 4)
      << "program/, taelling.wgt, zanbel.ini and player.out: nothing left beside the settings";

  x.keysTo(window, "Return");
  x.keysTo(window, "Escape");
  EXPECT_FALSE(player.waitForExit(500ms).has_value()) << "the player ended: " << capture("cat " + output);
  const std::string said = capture("cat " + output);
  EXPECT_EQ(said.find("runtime error"), std::string::npos) << said;
  EXPECT_EQ(said.find("AddressSanitizer"), std::string::npos) << said;
}

}  // namespace
