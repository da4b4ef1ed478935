// The built artwork: every set the program asks for is there, decodes
// soundly and keeps the geometry the gadgets rely on; the worksheet's
// patterns and border as a person sees them (golden pictures).
#include <gtest/gtest.h>

#include <map>

#include "base/resfile.h"
#include "graphics/background.h"
#include "graphics/golden.h"
#include "platform/headless/headless.h"

namespace {

// Loads the built artwork once per test process through a function-local static, and every test
// shares the module. A failed load is reported as a failed expectation, and the module is left
// empty.
cMemoryResourceModule& builtArtwork() {
  static cMemoryResourceModule module = [] {
    cMemoryResourceModule m("artwork.res");
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(loadFileBytes(ZANBEL_ARTWORK_RES, bytes, error)) << error;
    for (const cResEntry& e : readResFile(bytes).entries) m.add(e.type, e.name, e.data);
    return m;
  }();
  return module;
}

// A missing set fails an expectation and yields a default cFrameSet, so the remaining checks still
// run.
cFrameSet setOf(uint16_t id) {
  const auto bytes = builtArtwork().find(kFrameSetResourceType, id);
  EXPECT_TRUE(bytes.has_value()) << "no frame set " << id;
  return bytes ? cFrameSet::borrowing(*bytes) : cFrameSet();
}

// sameAsBounds lists the bounds frame first, then every frame that must have its rectangle, with
// its top-left at 0, 0. For 1011 {2, 1, 3}, frame 2 is the 68 x 84 bounds frame, and frames 1 and
// 3 must match it. An empty list checks only the frame count and drawability.
TEST(Artwork, EverySetHasItsFramesAndTheirSizes) {
  struct Want {
    uint16_t id;
    int frames;
    std::vector<int> sameAsBounds;  // frames with the bounds frame's rectangle (first = bounds frame)
    int width, height;              // of the bounds frame
  } wants[] = {
      {100, 14, {}, 0, 0},
      {101, 2, {}, 0, 0},
      {504, 3, {}, 0, 0},
      {505, 4, {1, 2, 3, 4}, 28, 24},
      {700, 2, {1, 2}, 64, 64},
      {701, 2, {1, 2}, 64, 64},
      {702, 2, {1, 2}, 64, 64},
      {800, 1, {}, 0, 0},
      {1020, 14, {5, 6, 7, 10, 11, 12, 13, 14}, 98, 56},
      {1021, 17, {4}, 96, 72},
      {1024, 15, {1, 2, 3, 4, 5, 6, 7, 8}, 104, 50},
      {1025, 12, {1, 2, 3, 4, 5, 6, 7, 8}, 104, 50},
      {1026, 15, {1, 2, 3, 4, 5, 6, 7, 8}, 104, 50},
      {1028, 6, {1, 2, 3, 4, 5, 6}, 78, 52},
      {1029, 1, {1}, 80, 46},
      {1030, 1, {1}, 80, 46},
      {1031, 1, {1}, 80, 46},
      {1032, 1, {1}, 80, 46},
      {1063, 11, {11}, 64, 27},
      {1005, 20, {1, 2}, 178, 66},
      {1006, 8, {1, 2, 3, 4, 5, 6}, 67, 46},
      {1007, 4, {1, 2, 3, 4}, 88, 54},
      {1010, 2, {1, 2}, 47, 40},
      {1012, 2, {1, 2}, 37, 40},
      {1015, 18, {16}, 182, 57},
      {1019, 3, {}, 0, 0},
      {1027, 30, {15}, 94, 112},
      {1036, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 86, 64},
      {1039, 3, {1, 2, 3}, 56, 60},
      {1040, 2, {1, 2}, 56, 60},
      {1041, 13, {1, 2}, 75, 60},
      {1048, 2, {1, 2}, 59, 60},
      {1000, 2, {1}, 165, 118},
      {1001, 21, {1}, 199, 152},
      {1002, 3, {1}, 199, 104},
      {1008, 4, {1, 2, 3, 4}, 71, 64},
      {1022, 14, {14, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 116, 112},
      {1037, 5, {1, 2, 3, 4, 5}, 66, 44},
      {1038, 1, {1}, 50, 30},
      {1042, 6, {1, 2, 3, 4, 5, 6}, 72, 56},
      {1043, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 71, 58},
      {1044, 8, {1}, 98, 44},
      {1045, 2, {1, 2}, 69, 46},
      {1052, 2, {1}, 64, 64},
      {1053, 2, {1}, 64, 64},
      {1054, 2, {1}, 64, 64},
      {1055, 2, {1}, 64, 64},
      {1056, 2, {1}, 64, 64},
      {1057, 2, {1}, 64, 64},
      {1058, 2, {1}, 64, 64},
      {1059, 2, {1}, 64, 64},
      {1060, 2, {1}, 64, 64},
      {1061, 2, {1}, 64, 64},
      {1004, 12, {1}, 84, 84},
      {1009, 14, {1}, 128, 48},
      {1011, 3, {2, 1, 3}, 68, 84},
      {1013, 1, {1}, 96, 44},
      {1014, 1, {1}, 250, 44},
      {1016, 2, {1, 2}, 41, 60},
      {1017, 2, {1, 2}, 42, 40},
      {1018, 1, {1}, 80, 76},
      {1046, 1, {1}, 320, 24},
      {1047, 1, {1}, 194, 90},
      {1049, 3, {1}, 152, 104},
      {1050, 1, {1}, 142, 100},
      {1051, 10, {1}, 96, 56},
      {200, 8, {}, 0, 0},
      {201, 5, {}, 0, 0},
      {202, 12, {}, 0, 0},
      {203, 8, {}, 0, 0},
      {204, 10, {}, 0, 0},
      {205, 7, {}, 0, 0},
  };
  for (const Want& w : wants) {
    const cFrameSet set = setOf(w.id);
    EXPECT_EQ(set.frameCount(), w.frames) << w.id;
    for (int i = 1; i <= set.frameCount(); ++i) EXPECT_TRUE(set.frameIsDrawable(i)) << w.id << " frame " << i;
    if (w.sameAsBounds.empty()) continue;
    const cRect bounds = set.frameRect(w.sameAsBounds[0]);
    // The expected rectangle is written top, left, bottom, right, so height comes before width.
    EXPECT_EQ(bounds, cRect(0, 0, w.height, w.width)) << w.id;
    for (int f : w.sameAsBounds) EXPECT_EQ(set.frameRect(f), bounds) << w.id << " frame " << f;
  }
  // The border pieces have the sizes the worksheet tiles them by.
  const cFrameSet border = setOf(kBorderFrameSet);
  ASSERT_EQ(border.frameCount(), 8);
  // Odd frames are corners, 84 wide and 54 high. Frames 2 and 6 are horizontal edges, 192 x 11,
  // and frames 4 and 8 are vertical edges, 11 x 158.
  for (int corner : {1, 3, 5, 7}) EXPECT_EQ(border.frameRect(corner), cRect(0, 0, 54, 84)) << corner;
  for (int edge : {2, 6}) EXPECT_EQ(border.frameRect(edge), cRect(0, 0, 11, 192)) << edge;
  for (int edge : {4, 8}) EXPECT_EQ(border.frameRect(edge), cRect(0, 0, 158, 11)) << edge;
  // The pin arrows' drawing point is their tip (input) or their tail (output).
  EXPECT_TRUE(setOf(504).frameRect(1).contains(cPoint(0, 0)));
  EXPECT_TRUE(setOf(504).frameRect(2).contains(cPoint(0, 0)));
}

TEST(Artwork, PinsTouchTheEdgeOfTheirPicture) {
  // Each pin point lies inside the picture, within 5 pixels of an edge, on a drawn pixel.
  const std::map<uint16_t, uint16_t> pinTableOf = {{1020, 1020}, {1004, 1004}, {1009, 1009}, {1011, 1011}, {1013, 1013}, {1014, 1014}, {1016, 1016}, {1017, 1017}, {1018, 1018}, {1046, 1046}, {1047, 1047}, {1049, 1049}, {1050, 1050}, {1051, 1051}, {1021, 1021}, {1024, 1024}, {1025, 1024},
                                                   {1026, 1026}, {1028, 1028}, {1029, 1029}, {1030, 1030},
                                                   {1031, 1031}, {1032, 1032}, {1063, 1063}, {1000, 1000},
                                                   {1001, 1001}, {1002, 1002}, {1008, 1008}, {1022, 1022},
                                                   {1037, 1037}, {1038, 1038}, {1042, 1042}, {1043, 1043},
                                                   {1044, 1044}, {1045, 1045},
                                                   {1005, 1005}, {1006, 1006}, {1007, 1007}, {1010, 1010},
                                                   {1012, 1012}, {1015, 1015}, {1027, 1027}, {1036, 1036},
                                                   {1039, 1039}, {1040, 1040}, {1041, 1041}, {1048, 1048}};
  // Sets whose bounds frame is not frame 1; these agree with the first entries of sameAsBounds
  // above.
  const std::map<uint16_t, int> boundsFrame = {{1020, 5}, {1011, 2}, {1021, 4}, {1063, 11}, {1022, 14},
                                               {1012, 2}, {1015, 16}, {1027, 15}, {1041, 2}};
  for (const auto& [setId, pinsId] : pinTableOf) {
    const cFrameSet set = setOf(setId);
    const int frame = boundsFrame.count(setId) ? boundsFrame.at(setId) : 1;
    const cRect r = set.frameRect(frame);
    CWinGDib picture(r.width(), r.height(), 1);
    // Drawing at (-top, -left) puts the frame's top-left corner on pixel 0, 0 of a picture exactly
    // its size.
    set.drawFrame(frame, cPoint(-r.top, -r.left), picture.bounds(), picture);
    const auto pins = builtArtwork().find(1014, pinsId);
    ASSERT_TRUE(pins.has_value()) << pinsId;
    const auto& b = *pins;
    // Count at offset 0, then 6 bytes per pin: v at 2 + 6i and h at 4 + 6i, both signed 16-bit
    // little-endian.
    for (int i = 0; i < (b[0] | (b[1] << 8)); ++i) {
      const int v = int16_t(b[2 + 6 * i] | (b[3 + 6 * i] << 8)), h = int16_t(b[4 + 6 * i] | (b[5 + 6 * i] << 8));
      ASSERT_TRUE(picture.bounds().contains(cPoint(v, h))) << setId << " pin " << i;
      // Distance to the nearest of the four edges; a pin at h = 2 gives at most 2.
      const int nearEdge = std::min({h, v, r.width() - 1 - h, r.height() - 1 - v});
      EXPECT_LE(nearEdge, 5) << setId << " pin " << i;
      // pixelAddress takes h before v; a zero byte counts as nothing drawn.
      EXPECT_NE(*picture.pixelAddress(h, v), 0) << setId << " pin " << i << " is on nothing";
    }
  }
}

// Each of the three patterns is drawn light and dark onto a 300 x 200 sheet with its border and
// compared with a stored picture, for example "artwork_<pattern>_dark".
TEST(GoldenArtwork, WorksheetPatternsAndBorder) {
  cHeadlessPlatform headless;
  CWinGInfo display(colourTableBytes(builtInProgramPalette()));
  for (uint16_t pattern : {kPatternSand, kPatternWaves, kPatternSteel})
    for (bool dark : {false, true}) {
      setBackgroundDark(dark);
      // 200 high and 300 wide, the size of the sheet below, whose constructor takes the width
      // first.
      cBackground background(cRect(0, 0, 200, 300), builtArtwork());
      background.setPattern(pattern);
      CWinGDib sheet(300, 200);
      background.drawBackground(sheet.bounds(), sheet);
      background.drawBorder(sheet.bounds(), sheet);
      const std::string name = "artwork_" + std::to_string(pattern) + (dark ? "_dark" : "_light");
      EXPECT_TRUE(gfxtest::matchesGolden(name, sheet, builtInProgramPalette()));
    }
  // The dark setting outlives this test, so it is set back to light for the tests that follow.
  setBackgroundDark(false);
}

}  // namespace
