/*
 * Converts cursors between a text pixel source, an image resource and a group resource.
 * parseCursorSource reads the text into a cCursorPicture. encodeCursorImage writes the header,
 * palette and two bottom-up one-bit masks, and encodeCursorGroup writes a group that names the
 * image by id and size. cursorGroupImage and decodeCursorImage read them back. Encoding and
 * decoding use the same mapping between pixel characters and mask bits, so a picture survives the
 * round trip.
 */
#include "graphics/cursorres.h"

#include <sstream>

#include "base/byteio.h"

namespace {
// Hot spot (4), bitmap header (40) and two palette entries (8): the masks start at byte 52.
constexpr size_t kHeader = 4 + 40 + 8;
constexpr size_t kRowBytes = 4;
// 4 bytes a row times 32 rows: 128 bytes a mask.
constexpr size_t kMaskBytes = kRowBytes * kCursorSize;
}  // namespace

std::optional<cCursorPicture> parseCursorSource(std::string_view text, std::string& error) {
  cCursorPicture picture;
  std::istringstream in{std::string(text)};
  std::string line;
  int row = 0;
  bool hot = false;
  while (std::getline(in, line)) {
    // Drops the carriage return of a CRLF line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment needs the space after "#", so a pixel row that begins with black pixels ("##...")
    // is still read as a row.
    if (line.rfind("# ", 0) == 0 || line.empty()) continue;
    // "hotspot" may come anywhere among the rows; a later one replaces an earlier one.
    if (line.rfind("hotspot", 0) == 0) {
      std::istringstream words(line.substr(7));
      if (!(words >> picture.hotX >> picture.hotY) || picture.hotX < 0 || picture.hotX >= kCursorSize ||
          picture.hotY < 0 || picture.hotY >= kCursorSize) {
        error = "hotspot skal være to tal fra 0 til 31";
        return std::nullopt;
      }
      hot = true;
      continue;
    }
    // A 33rd row fails here, as does any row that is not exactly 32 characters.
    if (row >= kCursorSize || line.size() != size_t(kCursorSize)) {
      error = "linje " + std::to_string(row + 1) + " i billedet skal have 32 tegn, og der skal være 32 linjer";
      return std::nullopt;
    }
    for (int x = 0; x < kCursorSize; ++x) {
      const char c = line[size_t(x)];
      if (c != '.' && c != '#' && c != 'o' && c != '~') {
        error = std::string("ukendt tegn '") + c + "' i linje " + std::to_string(row + 1);
        return std::nullopt;
      }
      picture.pixels[size_t(row * kCursorSize + x)] = c;
    }
    ++row;
  }
  // Both the 32 rows and a hot spot are required.
  if (row != kCursorSize || !hot) {
    error = hot ? "billedet skal have 32 linjer" : "hotspot mangler";
    return std::nullopt;
  }
  return picture;
}

std::vector<uint8_t> encodeCursorImage(const cCursorPicture& p) {
  // Zero-filled, so palette colour 0 is black and the header fields not written stay 0.
  std::vector<uint8_t> out(kHeader + 2 * kMaskBytes, 0);
  byteio::putU16LE(&out[0], uint16_t(p.hotX));
  byteio::putU16LE(&out[2], uint16_t(p.hotY));
  uint8_t* h = &out[4];
  byteio::putU32LE(h, 40);
  byteio::putU32LE(h + 4, kCursorSize);
  // Height 64: the colour mask and the transparency mask stacked.
  byteio::putU32LE(h + 8, 2 * kCursorSize);
  byteio::putU16LE(h + 12, 1);
  byteio::putU16LE(h + 14, 1);
  // colour 1 white
  out[48] = out[49] = out[50] = 0xFF;
  uint8_t* colour = &out[kHeader];
  uint8_t* mask = colour + kMaskBytes;
  for (int y = 0; y < kCursorSize; ++y) {
    // Rows are stored bottom-up: y 0 lands at byte (31 - 0) * 4 = 124.
    const size_t rowAt = size_t(kCursorSize - 1 - y) * kRowBytes;
    for (int x = 0; x < kCursorSize; ++x) {
      const char c = p.at(x, y);
      // x 10 goes to byte 1 of the row, bit 0x80 >> 2 = 0x20.
      const uint8_t bit = uint8_t(0x80 >> (x % 8));
      // '#' sets neither bit, 'o' only the colour bit, '.' only the mask bit, and '~' both.
      if (c == cCursorPicture::white || c == cCursorPicture::invert) colour[rowAt + size_t(x / 8)] |= bit;
      if (c == cCursorPicture::clear || c == cCursorPicture::invert) mask[rowAt + size_t(x / 8)] |= bit;
    }
  }
  return out;
}

std::vector<uint8_t> encodeCursorGroup(uint16_t imageId, uint32_t imageSize) {
  // A 6-byte group header and one 14-byte entry.
  std::vector<uint8_t> out(6 + 14, 0);
  byteio::putU16LE(&out[2], 2);
  byteio::putU16LE(&out[4], 1);
  byteio::putU16LE(&out[6], kCursorSize);
  byteio::putU16LE(&out[8], 2 * kCursorSize);
  byteio::putU16LE(&out[10], 1);
  byteio::putU16LE(&out[12], 1);
  byteio::putU32LE(&out[14], imageSize);
  byteio::putU16LE(&out[18], imageId);
  return out;
}

std::optional<uint16_t> cursorGroupImage(std::span<const uint8_t> group) {
  // Checks the size, type 2 and a count of at least 1, then reads only the first entry's image id.
  if (group.size() < 20 || byteio::getU16LE(&group[2]) != 2 || byteio::getU16LE(&group[4]) < 1) return std::nullopt;
  return byteio::getU16LE(&group[18]);
}

std::optional<cCursorPicture> decodeCursorImage(std::span<const uint8_t> image) {
  if (image.size() < kHeader + 2 * kMaskBytes) return std::nullopt;
  const uint8_t* h = &image[4];
  // Accepts only a 40-byte header, 32 wide, 64 high and one bit a pixel.
  if (byteio::getU32LE(h) != 40 || byteio::getU32LE(h + 4) != kCursorSize ||
      byteio::getU32LE(h + 8) != 2 * kCursorSize || byteio::getU16LE(h + 14) != 1)
    return std::nullopt;
  cCursorPicture p;
  p.hotX = byteio::getU16LE(&image[0]);
  p.hotY = byteio::getU16LE(&image[2]);
  const uint8_t* colour = &image[kHeader];
  const uint8_t* mask = colour + kMaskBytes;
  for (int y = 0; y < kCursorSize; ++y) {
    const size_t rowAt = size_t(kCursorSize - 1 - y) * kRowBytes;
    for (int x = 0; x < kCursorSize; ++x) {
      const uint8_t bit = uint8_t(0x80 >> (x % 8));
      const bool c = colour[rowAt + size_t(x / 8)] & bit, m = mask[rowAt + size_t(x / 8)] & bit;
      // The reverse of encodeCursorImage's mapping: the mask bit picks see-through or inverting,
      // otherwise black or white.
      p.pixels[size_t(y * kCursorSize + x)] =
          m ? (c ? cCursorPicture::invert : cCursorPicture::clear) : (c ? cCursorPicture::white : cCursorPicture::black);
    }
  }
  return p;
}
