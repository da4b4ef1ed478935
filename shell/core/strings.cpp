/*
 * Converts UTF-16LE to UTF-8 and back, and reads and builds string-table resources. String n lives
 * in block n / 16 + 1 at position n % 16, and each block holds sixteen strings back to back, each
 * a 16-bit unit count followed by its UTF-16LE units. loadString finds the block in a given module
 * or in the program's own resources and walks it with stringInBlock; makeStringTable does the
 * reverse, packing ids and UTF-8 text into block bytes.
 */
#include "shell/core/strings.h"

#include "base/byteio.h"
#include "base/text.h"

namespace {

// The string at index in a block: nothing when the block is cut short.
std::optional<std::string> stringInBlock(std::span<const uint8_t> block, unsigned index) {
  cByteReader r(block, cEndian::little);
  // Skips the strings before this one, each a count and then count * 2 bytes.
  for (unsigned i = 0; i < index; ++i) r.skip(size_t(r.u16()) * 2);
  const uint16_t count = r.u16();
  auto units = r.take(size_t(count) * 2);
  if (r.failed()) return std::nullopt;
  return utf16leToUtf8(units.data(), count);
}

}  // namespace

std::string utf16leToUtf8(const uint8_t* units, size_t count) {
  std::string out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    char32_t c = byteio::getU16LE(units + 2 * i);
    // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < count) {
      const char32_t low = byteio::getU16LE(units + 2 * (i + 1));
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      } else {
        // The unpaired high surrogate becomes U+FFFD; i does not advance, so the next unit is
        // decoded on its own pass.
        c = 0xFFFD;
      }
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the number of continuation bytes; 4 marks a byte that cannot start a
    // sequence (0x80 to 0xBF, or 0xF8 and up).
    const size_t extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 4;
    char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    // All continuation bytes must lie inside the text.
    bool ok = extra < 4 && i + extra < text.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      const unsigned char cont = static_cast<unsigned char>(text[i + k]);
      ok = (cont & 0xC0) == 0x80;
      c = (c << 6) | (cont & 0x3F);
    }
    // Any bad sequence gives one U+FFFD and moves on a single byte, so decoding picks up again at
    // the next byte.
    if (!ok) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    i += extra + 1;
    // Code points above the 16-bit range split into a pair: 0x1F600 gives D83D DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c);
    }
  }
  return out;
}

std::optional<std::string> loadString(cResourceModule& module, uint16_t id) {
  // Example: id 20 is in block 2 at position 4.
  auto block = module.find(kStringResourceType, static_cast<uint16_t>(id / 16 + 1));
  if (!block) return std::nullopt;
  return stringInBlock(*block, id % 16);
}

std::string loadString(uint16_t id) {
  const cResourceHandle h = findOwnResource(kStringResourceType, static_cast<uint16_t>(id / 16 + 1));
  // A block that is cut short gives an empty string.
  return stringInBlock(lockResource(h), id % 16).value_or(std::string());
}

std::map<uint16_t, std::vector<uint8_t>> makeStringTable(const std::map<uint16_t, std::string>& strings) {
  std::map<uint16_t, std::vector<uint8_t>> blocks;
  std::map<uint16_t, std::map<unsigned, std::u16string>> byBlock;
  // Groups the strings by block, so each block is built once.
  for (const auto& [id, text] : strings) byBlock[uint16_t(id / 16 + 1)][id % 16] = utf8ToUtf16(text);
  for (const auto& [block, entries] : byBlock) {
    cByteWriter w(cEndian::little);
    // All sixteen slots are written, the absent ones as a zero count, so stringInBlock can step
    // over any of them.
    for (unsigned i = 0; i < 16; ++i) {
      auto it = entries.find(i);
      const std::u16string text = it == entries.end() ? std::u16string() : it->second;
      w.u16(static_cast<uint16_t>(text.size()));
      for (char16_t c : text) w.u16(c);
    }
    blocks[block] = w.release();
  }
  return blocks;
}
