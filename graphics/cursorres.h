// Cursors as the program's own resources: a cursor group (type 12, id
// 5000 + kind or 5007 + kind) names one cursor image (type 1) of 32 x 32
// monochrome pixels with a hot spot.
//
// Cursor image (type 1), little-endian:
//   0   2   hot spot x
//   2   2   hot spot y
//   4   40  bitmap header: size 40, width 32, height 64 (both masks),
//           planes 1, bits 1, the rest 0
//   44  8   two colours: black, white (blue, green, red, 0)
//   52  128 the colour mask, rows bottom-up, 4 bytes a row, bit 7 leftmost
//   180 128 the transparency mask, the same way
// A pixel with transparency 1 is see-through (colour 0) or inverts what is
// under it (colour 1); with transparency 0 it is black (0) or white (1).
//
// Cursor group (type 12): reserved 0, type 2, count 1, then one entry:
//   width 32, height 64, planes 1, bits 1 (2 bytes each), the image's size
//   (4 bytes) and its id (2 bytes).
//
// Pixel sources (resources/cursors/K-name.txt): lines starting with '#' and
// a space are comments, "hotspot X Y", then 32 rows of 32 characters:
// '.' see-through, '#' black, 'o' white, '~' inverting.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint16_t kCursorImageType = 1;
inline constexpr uint16_t kCursorGroupType = 12;
inline constexpr uint16_t kCursorGroupBase = 5000;      // 5000 + kind
inline constexpr uint16_t kCursorGroupBaseNew = 5007;   // 5007 + kind, preferred
inline constexpr int kCursorSize = 32;

struct cCursorPicture {
  enum Pixel : char { clear = '.', black = '#', white = 'o', invert = '~' };
  std::array<char, kCursorSize * kCursorSize> pixels{};
  int hotX = 0, hotY = 0;
  char at(int x, int y) const { return pixels[size_t(y * kCursorSize + x)]; }
};

// Reads a pixel source; nothing (and a Danish reason) when it is malformed.
std::optional<cCursorPicture> parseCursorSource(std::string_view text, std::string& error);

std::vector<uint8_t> encodeCursorImage(const cCursorPicture& picture);
std::vector<uint8_t> encodeCursorGroup(uint16_t imageId, uint32_t imageSize);
// The image a group names, or nothing.
std::optional<uint16_t> cursorGroupImage(std::span<const uint8_t> group);
std::optional<cCursorPicture> decodeCursorImage(std::span<const uint8_t> image);
