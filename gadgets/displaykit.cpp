/*
 * Helpers shared by the display kinds: a saturating conversion to whole numbers, a test of what a
 * wire carries, clipped fills and text on a palette surface, and the projector's picture sets.
 * Each drawing helper first cuts its rectangle to the redraw clip and the surface bounds through
 * visiblePart, so callers may pass rectangles that reach past either.
 */
#include "gadgets/displaykit.h"

#include <algorithm>
#include <cmath>

#include "engine/connection.h"

int32_t saturatingInt(double x) {
  constexpr double kLimit = 2147483646.0;
  // NaN and values at or past the limit saturate: 3e9 gives 2147483646 and -3e9 gives -2147483646.
  // Anything between is truncated toward zero.
  if (std::isnan(x) || x >= kLimit) return int32_t(kLimit);
  if (x <= -kLimit) return -int32_t(kLimit);
  return static_cast<int32_t>(x);
}

bool producesNumber(const cGadget& g, int pin) {
  const cConnection* w = g.wireAt(pin);
  // A pin with no wire or no source is not numeric. A source pin that offers sound is excluded
  // even if it also offers a number.
  if (!w || !w->source) return false;
  cGadget& source = *w->source;
  return !source.hasSoundOutput(w->sourcePin) && source.hasNumberOutput(w->sourcePin);
}

namespace {

cRect visiblePart(const CWinGDib& surface, const cRect& clip, const cRect& rect) {
  return rect & clip & cRect(0, 0, surface.height(), surface.width());
}

}  // namespace

void fillClipped(CWinGDib& surface, const cRect& clip, const cRect& rect, uint8_t index) {
  const cRect r = visiblePart(surface, clip, rect);
  for (int y = r.top; y < r.bottom; ++y) std::fill_n(surface.pixelAddress(r.left, y), r.width(), index);
}

void fillWithPattern(CWinGDib& surface, const cRect& clip, const cRect& rect, const std::array<uint8_t, 64>& pattern) {
  const cRect r = visiblePart(surface, clip, rect);
  for (int y = r.top; y < r.bottom; ++y) {
    uint8_t* row = surface.pixelAddress(r.left, y);
    // Pattern row and column are counted from rect, not from the clipped part, so the pattern
    // stays anchored when only a piece is redrawn: with rect.top 5, pixel row 14 reads pattern row
    // 1.
    const uint8_t* line = &pattern[size_t(((y - rect.top) & 7) * 8)];
    for (int x = r.left; x < r.right; ++x) *row++ = line[(x - rect.left) & 7];
  }
}

void drawTextClipped(CWinGDib& surface, const cRect& clip, const CWFont& font, std::string_view text,
                     const cRect& rect, cColorRef colour, unsigned flags) {
  const cRect r = visiblePart(surface, clip, rect);
  if (r.isEmpty()) return;
  // Laid out on a scratch surface of the whole rectangle, so that the clip
  // does not move the text; only the ink is copied over.
  CWinGDib scratch(rect.width(), rect.height(), +1);
  const uint8_t ink = wingInfo().nearestIndex(colour);
  // The ground index always differs from the ink, so pixels left at ground mark untouched
  // background and only the others are copied.
  const uint8_t ground = ink == 0 ? 1 : 0;
  scratch.fill(ground);
  drawText(scratch, font, text, cWinRect{0, 0, rect.width(), rect.height()}, colour, flags);
  for (int y = r.top; y < r.bottom; ++y) {
    const uint8_t* from = scratch.pixelAddress(r.left - rect.left, y - rect.top);
    uint8_t* to = surface.pixelAddress(r.left, y);
    for (int x = 0; x < r.width(); ++x)
      if (from[x] != ground) to[x] = from[x];
  }
}

namespace {

template <size_t... I>
std::array<cKindShare*, sizeof...(I)> pictureShares(std::index_sequence<I...>) {
  return {&gKindShare<cKindArt{.artwork = uint16_t(200 + I)}>...};
}

}  // namespace

cKindShare& pictureShare(int set) {
  static const std::array<cKindShare*, 6> shares = pictureShares(std::make_index_sequence<6>());
  // Sets outside the range are clamped: -3 uses set 0 and 9 uses set 5.
  return *shares[size_t(std::clamp(set, 0, 5))];
}
