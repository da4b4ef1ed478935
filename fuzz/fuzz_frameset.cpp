// Frame sets against arbitrary bytes. The first seven bytes choose how to draw
// (the way runs are moved, the surface's orientation, where the frames are
// placed and the clip); the rest is the set. Every frame is drawn twice onto
// a surface filled with a marker: once placed and clipped as chosen (mostly
// the clipped decoder) and once with its top-left at the surface's corner
// (the full decoder wherever the frame fits). Each drawing must equal what a
// plain pixel-by-pixel reading of the records puts inside the clip, and
// leave every other pixel alone; a frame that reading finds damaged must be
// one the set refuses to draw, and the other way round.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "graphics/frameset.h"
#include "graphics/wingdib.h"

namespace {

constexpr int kWidth = 48, kHeight = 32;
constexpr uint8_t kMarker = 0xA5;

unsigned be16(std::span<const uint8_t> b, size_t at) { return unsigned(b[at] << 8 | b[at + 1]); }

// A pixel of a frame: its row and column within the frame's rectangle.
struct cPixel {
  int row, col;
  uint8_t value;
};

// The frame's opaque pixels; false when its records leave the bytes or its
// rectangle.
bool readFrame(std::span<const uint8_t> b, size_t pos, int width, int height, std::vector<cPixel>& px) {
  px.clear();
  if (width < 0 || height < 0) return false;
  int row = 0;
  for (;;) {
    if (pos + 2 > b.size()) return false;
    const unsigned word = be16(b, pos), kind = word >> 12, n = word & 0x0FFF;
    if (kind == 0xE) {
      row += int(n);
      if (row > height) return false;
      pos += 2;
      continue;
    }
    if (kind != 0xF) return true;
    if (row >= height) return false;
    size_t p = pos + 2;
    int col = 0;
    for (;;) {
      if (p >= b.size()) return false;
      const uint8_t c = b[p];
      if ((c & 0xC0) == 0xC0) break;
      const int count = (c & 0x3F) + 1;
      if (col + count > width) return false;
      if ((c & 0xC0) == 0x00) {
        if (p + 1 + size_t(count) > b.size()) return false;
        for (int i = 0; i < count; ++i) px.push_back({row, col + i, b[p + 1 + size_t(i)]});
        p += 1 + size_t(count);
      } else if ((c & 0xC0) == 0x40) {
        p += 1;
      } else {
        if (p + 2 > b.size()) return false;
        for (int i = 0; i < count; ++i) px.push_back({row, col + i, b[p + 1]});
        p += 2;
      }
      col += count;
    }
    if (p != pos + n) return false;
    pos = p;
    ++row;
  }
}

void checkDrawing(const cFrameSet& set, int index, const std::vector<cPixel>& px, cPoint at, const cRect& clip,
                  CWinGDib& surface) {
  static std::vector<uint8_t> want(kWidth * kHeight);
  std::fill(want.begin(), want.end(), kMarker);
  const cRect r = set.frameRect(index);
  for (const cPixel& p : px) {
    const int y = p.row + r.top + at.v, x = p.col + r.left + at.h;
    if (y >= std::max<int>(clip.top, 0) && y < std::min<int>(clip.bottom, kHeight) &&
        x >= std::max<int>(clip.left, 0) && x < std::min<int>(clip.right, kWidth))
      want[size_t(y * kWidth + x)] = p.value;
  }
  for (int y = 0; y < kHeight; ++y) std::fill_n(surface.pixelAddress(0, y), kWidth, kMarker);
  set.drawFrame(index, at, clip, surface);
  for (int y = 0; y < kHeight; ++y)
    if (std::memcmp(surface.pixelAddress(0, y), &want[size_t(y * kWidth)], kWidth) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 7) return 0;
  static CWinGDib topDown(kWidth, kHeight, +1);
  static CWinGDib bottomUp(kWidth, kHeight, -1);
  useMaskedRunMoves((data[0] & 1) != 0);
  CWinGDib& surface = (data[0] & 2) ? bottomUp : topDown;
  const cPoint at(int8_t(data[1]) / 2, int8_t(data[2]) / 2);
  const int t = int8_t(data[3]) / 2, l = int8_t(data[4]) / 2;
  const cRect clip(t, l, t + (data[5] & 0x3F), l + (data[6] & 0x3F));
  // A copy of exactly the set's size, so that a read past it is seen.
  const std::vector<uint8_t> bytes(data + 7, data + size);
  const cFrameSet set = cFrameSet::borrowing(bytes);

  std::vector<cPixel> px;
  for (int i = 1; i <= set.frameCount(); ++i) {
    const uint8_t* e = &bytes[4 + size_t(i - 1) * 12];
    const cRect r = set.frameRect(i);
    const uint32_t offset = uint32_t(e[8] | e[9] << 8 | e[10] << 16 | uint32_t(e[11]) << 24);
    if (readFrame(bytes, offset, r.right - r.left, r.bottom - r.top, px) != set.frameIsDrawable(i)) std::abort();
    if (!set.frameIsDrawable(i)) px.clear();
    checkDrawing(set, i, px, at, clip, surface);
    checkDrawing(set, i, px, cPoint(-r.top, -r.left), cRect(0, 0, kHeight, kWidth), surface);
  }
  // Frames outside the set draw nothing.
  set.drawFrame(0, at, clip, surface);
  set.drawFrame(set.frameCount() + 1, at, clip, surface);
  return 0;
}
