#include "platform/desktop/surfacescale.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A colour table whose entry i is (i, 255 - i, i / 2), so every index shows
// as a colour of its own.
cColourTable rampColours() {
  cColourTable colours{};
  for (int i = 0; i < 256; ++i) {
    colours[static_cast<size_t>(i)].red = static_cast<uint8_t>(i);
    colours[static_cast<size_t>(i)].green = static_cast<uint8_t>(255 - i);
    colours[static_cast<size_t>(i)].blue = static_cast<uint8_t>(i / 2);
  }
  return colours;
}

TEST(SurfaceScale, EveryPixelBecomesASquareOfItsColour) {
  // A 5 x 3 block out of a wider surface (stride 8), into rows with padding.
  constexpr int kWidth = 5, kHeight = 3, kStride = 8;
  std::vector<uint8_t> surface(kStride * kHeight);
  for (size_t i = 0; i < surface.size(); ++i) surface[i] = static_cast<uint8_t>(i * 37 + 11);
  const cColourTable colours = rampColours();
  const cRgbLayout bgrx{4, 2, 1, 0};
  for (int factor : {1, 2, 3, 4}) {
    SCOPED_TRACE(factor);
    const ptrdiff_t outStride = kWidth * factor * 4 + 12;
    std::vector<uint8_t> out(static_cast<size_t>(outStride * kHeight * factor), 0xEE);
    convertToRgbScaled(surface.data(), kStride, kWidth, kHeight, colours, out.data(), outStride, bgrx, factor);
    for (int y = 0; y < kHeight * factor; ++y) {
      for (int x = 0; x < kWidth * factor; ++x) {
        const cRGBQuad& c = colours[surface[static_cast<size_t>((y / factor) * kStride + x / factor)]];
        const uint8_t* p = out.data() + y * outStride + x * 4;
        ASSERT_EQ(p[2], c.red) << x << "," << y;
        ASSERT_EQ(p[1], c.green) << x << "," << y;
        ASSERT_EQ(p[0], c.blue) << x << "," << y;
        ASSERT_EQ(p[3], 0xEE) << "the fourth byte is not ours";
      }
      // The padding at the end of every row is left alone.
      for (ptrdiff_t b = kWidth * factor * 4; b < outStride; ++b) ASSERT_EQ(out[static_cast<size_t>(y * outStride + b)], 0xEE);
    }
  }
}

TEST(SurfaceScale, WindowPositionsDivideBackToThePixelUnderThePointer) {
  struct cCase {
    int window, factor, surface;
  } cases[] = {
      {0, 1, 0},  {7, 1, 7},   {0, 2, 0},   {1, 2, 0},   {2, 2, 1},  {5, 3, 1},  {6, 3, 2},
      {-1, 1, -1}, {-1, 2, -1}, {-2, 2, -1}, {-3, 2, -2}, {-1, 4, -1}, {-4, 4, -1}, {-5, 4, -2},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(surfaceCoordinate(c.window, c.factor), c.surface) << c.window << " / " << c.factor;
}

TEST(SurfaceScale, AWindowAreaIsCoveredByWholeSurfacePixels) {
  struct cCase {
    int x, y, width, height, factor;
    cRect expected;
  } cases[] = {
      {0, 0, 10, 6, 1, cRect(0, 0, 6, 10)},
      {0, 0, 10, 6, 2, cRect(0, 0, 3, 5)},
      {1, 1, 2, 2, 2, cRect(0, 0, 2, 2)},   // straddles four surface pixels
      {3, 3, 1, 1, 2, cRect(1, 1, 2, 2)},   // the second half of one pixel
      {5, 2, 7, 4, 3, cRect(0, 1, 2, 4)},
      {0, 0, 0, 5, 2, cRect()},             // nothing to cover
  };
  for (const cCase& c : cases) {
    const cRect r = surfaceRectCovering(c.x, c.y, c.width, c.height, c.factor);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    EXPECT_EQ(r.right, c.expected.right);
    if (!r.isEmpty()) {
      // The enlargement covers the area and starts less than a pixel before it.
      const cRect w = windowRectOf(r, c.factor);
      EXPECT_LE(w.left, c.x);
      EXPECT_GT(w.left + c.factor, c.x);
      EXPECT_GE(w.right, c.x + c.width);
      EXPECT_GE(w.bottom, c.y + c.height);
    }
  }
}

TEST(SurfaceScale, TheDisplaysDensityChoosesAWholeFactor) {
  struct cCase {
    double dpi;
    int factor;
  } cases[] = {{96, 1}, {120, 1}, {144, 2}, {192, 2}, {288, 3}, {384, 4}, {960, 4}, {0, 1}, {-96, 1}, {std::numeric_limits<double>::infinity(), 1}};
  for (const cCase& c : cases) EXPECT_EQ(viewScaleForDpi(c.dpi), c.factor) << c.dpi;
  // A desktop that enlarges windows itself (GTK reports 96 dpi times its
  // factor) leaves the view at 1 there, never its own factor on top of the
  // desktop's; a dense screen beyond what the desktop does still counts.
  struct cDesktopCase {
    double dpi, contentScale;
    int factor;
  } desktop[] = {{192, 2, 1}, {288, 3, 1}, {384, 2, 2}, {288, 2, 2}, {96, 2, 1},
                 {192, 0, 2}, {192, -1, 2}, {192, std::numeric_limits<double>::quiet_NaN(), 2}};
  for (const cDesktopCase& c : desktop)
    EXPECT_EQ(viewScaleForDpi(c.dpi, c.contentScale), c.factor) << c.dpi << " at " << c.contentScale;
  EXPECT_EQ(clampViewScale(0), 1);
  EXPECT_EQ(clampViewScale(5), 4);
}

}  // namespace
