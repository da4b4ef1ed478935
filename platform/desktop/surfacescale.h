// Showing an 8-bit surface enlarged by a whole number on large screens.
// Every surface pixel becomes a factor x factor square of the same colour
// (never blurred), and window positions are divided back to surface
// positions. The surface and everything drawn on it keep their own sizes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/types.h"
#include "graphics/wingdib.h"

// Where the blue, green and red bytes of one pixel go in an RGB row.
struct cRgbLayout {
  int pixelSize = 3;
  int redAt = 0, greenAt = 1, blueAt = 2;
};

// Converts a width x height block of 8-bit pixels (row r at topRow + r *
// stride) through the colour table into RGB rows of outStride bytes.
void convertToRgb(const uint8_t* topRow, ptrdiff_t stride, int width, int height,
                  const cColourTable& colours, uint8_t* out, ptrdiff_t outStride, cRgbLayout layout);

// The same, each pixel repeated factor times across and factor times down:
// out receives (width * factor) x (height * factor) pixels.
void convertToRgbScaled(const uint8_t* topRow, ptrdiff_t stride, int width, int height,
                        const cColourTable& colours, uint8_t* out, ptrdiff_t outStride, cRgbLayout layout,
                        int factor);

// The whole-number factor a view may use.
inline constexpr int kMinViewScale = 1;
inline constexpr int kMaxViewScale = 4;
constexpr int clampViewScale(int factor) {
  return factor < kMinViewScale ? kMinViewScale : factor > kMaxViewScale ? kMaxViewScale : factor;
}
// The factor for a display of dotsPerInch (96 is an ordinary screen):
// the nearest whole number, so 144 dpi (1.5) still shows whole pixels, at 2.
// A desktop that already enlarges every window by contentScale (GDK_SCALE=2)
// gives the view that much less to do: its factor counts the desktop's
// enlarged pixels, so 192 dpi there is 1, not 2 (four screen pixels a side).
int viewScaleForDpi(double dotsPerInch, double contentScale = 1.0);

// The surface position under a window position: divided and rounded down,
// also left of or above the surface, so that the pixel a pointer is on is
// the one that answers.
constexpr int surfaceCoordinate(int windowCoordinate, int factor) {
  return windowCoordinate >= 0 ? windowCoordinate / factor : -((-windowCoordinate + factor - 1) / factor);
}
// The window area a surface rectangle covers.
cRect windowRectOf(const cRect& surfaceRect, int factor);
// The smallest surface rectangle whose enlargement covers a window area
// given as x, y, width, height.
cRect surfaceRectCovering(int x, int y, int width, int height, int factor);
