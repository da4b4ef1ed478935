#include "engine/traypicture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "base/resfile.h"
#include "engine/partlimits.h"
#include "graphics/golden.h"
#include "graphics/wingdib.h"
#include "platform/headless/headless.h"
#include "shell/core/resources.h"
#include "shell/core/strings.h"

namespace {

// The built artwork as the artwork library, and the kinds' names as strings.
class TrayPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto artwork = std::make_unique<cMemoryResourceModule>("ZBGADGET.DLL");
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(loadFileBytes(ZANBEL_ARTWORK_RES, bytes, error)) << error;
    for (const cResEntry& e : readResFile(bytes).entries) artwork->add(e.type, e.name, e.data);
    resourceLibraries().setGadgetLibrary(std::move(artwork));
    auto own = std::make_unique<cMemoryResourceModule>("zanbel");
    std::map<uint16_t, std::string> names;
    for (const cKindInfo& k : kindTable()) names[uint16_t(kKindNameStringBase + k.number)] = k.name;
    for (const auto& [block, table] : makeStringTable(names)) own->add(kStringResourceType, block, table);
    resourceLibraries().setOwn(std::move(own));
    picture = std::make_unique<cTrayPicture>();
    tray = std::make_unique<cTray>(limits, picture->iconSizes());
  }
  void TearDown() override {
    tray.reset();
    picture.reset();
    resourceLibraries().release();
  }
  uint8_t at(int x, int y) const { return *surface.pixelAddress(x, y); }

  cHeadlessPlatform headless;
  cPartLimits limits;
  std::unique_ptr<cTrayPicture> picture;
  std::unique_ptr<cTray> tray;
  CWinGDib surface{kTrayWidth, kTrayHeight, 1};
};

TEST_F(TrayPictureTest, EveryKindHasAnIconAndTheDrawerTableKeepsItsPages) {
  for (int kind = 1; kind <= kKindCount; ++kind) {
    const cPoint size = picture->iconSize(kind);
    EXPECT_LE(size.v, kPageArea.height()) << kind;
  }
  const int pages[kDrawerCount] = {2, 1, 2, 5, 2, 4, 2};
  for (int d = 0; d < kDrawerCount; ++d) EXPECT_EQ(int(tray->drawer(d).pages.size()), pages[d]) << d + 1;
}

TEST_F(TrayPictureTest, ACoveredSlotShowsTheCoverAndALimitItsCount) {
  const int cnst = kindByCode("cnst"_tc)->number, counter = kindByCode("Cntr"_tc)->number;
  tray->openDrawer(3);
  tray->changeLimit(cnst, 1);      // 0 left: covered
  tray->changeLimit(counter, 13);  // 12 left
  picture->draw(*tray, surface);
  const cTraySlot* covered = nullptr;
  const cTraySlot* counted = nullptr;
  for (const cTraySlot& s : tray->currentPage().slots) {
    if (s.kind == cnst) covered = &s;
    if (s.kind == counter) counted = &s;
  }
  ASSERT_TRUE(covered && counted);
  // The cover's red bar crosses the middle of the slot.
  const int cx = (covered->rect.left + covered->rect.right) / 2, cy = (covered->rect.top + covered->rect.bottom) / 2;
  EXPECT_EQ(at(cx, cy), nearestIndex(rgb(204, 0, 0)));
  // Two yellow digit badges at the bottom-right corner of the counted slot.
  EXPECT_EQ(at(counted->rect.right - 2, counted->rect.bottom - 6), nearestIndex(rgb(255, 255, 102)));
  EXPECT_EQ(at(counted->rect.right - 10, counted->rect.bottom - 6), nearestIndex(rgb(255, 255, 102)));
  EXPECT_NE(at(counted->rect.right - 18, counted->rect.bottom - 6), nearestIndex(rgb(255, 255, 102)));
}

// Pictures with text are compared with golden files (label golden).
class GoldenTray : public TrayPictureTest {};

TEST_F(GoldenTray, Drawer4AndTheLastPageOfDrawer6) {
  // Drawer 4 on its first page with a name on the information line and two
  // limits, and drawer 6 on its last page with the eraser down.
  tray->openDrawer(3);
  tray->showKindName(kindByCode("MiCo"_tc)->number);
  tray->changeLimit(kindByCode("cnst"_tc)->number, 1);
  tray->changeLimit(kindByCode("MiCo"_tc)->number, 3);
  picture->draw(*tray, surface);
  EXPECT_TRUE(gfxtest::matchesGolden("tray_drawer4", surface, builtInProgramPalette(), "tray"));
  tray->openDrawer(5);
  tray->showPage(3);
  tray->selectTool(kEraserTool);
  tray->showKindName(0);
  picture->draw(*tray, surface);
  EXPECT_TRUE(gfxtest::matchesGolden("tray_drawer6_last", surface, builtInProgramPalette(), "tray"));
}

}  // namespace
