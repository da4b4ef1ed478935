/*
 * Converts 8-bit surface pixels to RGB rows through a colour table, optionally enlarged by a whole
 * factor, and maps rectangles and positions between surface and window coordinates. The converters
 * write only the red, green and blue bytes that the cRgbLayout names, so any other byte of a pixel
 * and any row padding beyond the pixels keep what they held. viewScaleForDpi picks the factor that
 * the other functions take, and surfaceRectCovering builds on surfaceCoordinate, so both round
 * toward minus infinity in the same way.
 */
#include "platform/desktop/surfacescale.h"

#include <cmath>
#include <cstring>

void convertToRgb(const uint8_t* topRow, ptrdiff_t stride, int width, int height,
                  const cColourTable& colours, uint8_t* out, ptrdiff_t outStride, cRgbLayout layout) {
  for (int row = 0; row < height; ++row) {
    const uint8_t* src = topRow + row * stride;
    uint8_t* dst = out + row * outStride;
    // dst moves a whole pixelSize per pixel; with a four-byte layout such as {4, 2, 1, 0}, the
    // byte at offset 3 is skipped and left unchanged.
    for (int col = 0; col < width; ++col, dst += layout.pixelSize) {
      const cRGBQuad& c = colours[src[col]];
      dst[layout.redAt] = c.red;
      dst[layout.greenAt] = c.green;
      dst[layout.blueAt] = c.blue;
    }
  }
}

void convertToRgbScaled(const uint8_t* topRow, ptrdiff_t stride, int width, int height,
                        const cColourTable& colours, uint8_t* out, ptrdiff_t outStride, cRgbLayout layout,
                        int factor) {
  // A factor of 0, 1 or below has nothing to repeat, so it writes the unenlarged block.
  if (factor <= 1) {
    convertToRgb(topRow, stride, width, height, colours, out, outStride, layout);
    return;
  }
  // The bytes of one enlarged pixel row, without padding: width 5, factor 3 and 4-byte pixels give
  // 60, so the memcpy below leaves the rest of outStride alone.
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(factor) *
                          static_cast<size_t>(layout.pixelSize);
  for (int row = 0; row < height; ++row) {
    const uint8_t* src = topRow + row * stride;
    // Surface row r fills output rows r * factor to r * factor + factor - 1; row 2 at factor 3
    // starts at out + 6 * outStride.
    uint8_t* first = out + static_cast<ptrdiff_t>(row) * factor * outStride;
    uint8_t* dst = first;
    for (int col = 0; col < width; ++col) {
      const cRGBQuad& c = colours[src[col]];
      for (int k = 0; k < factor; ++k, dst += layout.pixelSize) {
        dst[layout.redAt] = c.red;
        dst[layout.greenAt] = c.green;
        dst[layout.blueAt] = c.blue;
      }
    }
    // The other rows of the enlarged row are copies of the first.
    for (int k = 1; k < factor; ++k) std::memcpy(first + k * outStride, first, rowBytes);
  }
}

int viewScaleForDpi(double dotsPerInch, double contentScale) {
  // A zero, negative, NaN or infinite density gives factor 1.
  if (!(dotsPerInch > 0) || !std::isfinite(dotsPerInch)) return kMinViewScale;
  // A content scale below 1, or NaN, is treated as 1, so the division can only shrink the factor.
  if (!(contentScale >= 1) || !std::isfinite(contentScale)) contentScale = 1;
  // For example, 288 dpi at content scale 2 gives 288 / 96 / 2 = 1.5, which lround makes 2; 960
  // dpi gives 10, which is clamped to 4.
  return clampViewScale(static_cast<int>(std::lround(dotsPerInch / 96.0 / contentScale)));
}

cRect windowRectOf(const cRect& r, int factor) {
  // cRect takes top, left, bottom, right in that order, so each edge is scaled in place; this is
  // exact because surface pixels never overlap.
  return cRect(r.top * factor, r.left * factor, r.bottom * factor, r.right * factor);
}

cRect surfaceRectCovering(int x, int y, int width, int height, int factor) {
  // An area with no width or height covers nothing and gets the default cRect.
  if (width <= 0 || height <= 0) return cRect();
  const int top = surfaceCoordinate(y, factor), left = surfaceCoordinate(x, factor);
  // The last window pixel's surface pixel, plus one.
  const int bottom = surfaceCoordinate(y + height - 1, factor) + 1;
  const int right = surfaceCoordinate(x + width - 1, factor) + 1;
  return cRect(top, left, bottom, right);
}
