/*
 * Converts between combo-text records and their byte form. Each record is an 8-byte little-endian
 * header (control, message, text length counting its terminating zero) followed by the text, and a
 * zero control word ends the list. comboTextBytes writes this form; parseComboTexts reads it back
 * and stops quietly at the end marker or at the first record that does not fit.
 */
#include "dialogs/combotexts.h"

#include <cstring>

#include "base/byteio.h"

std::vector<cComboText> parseComboTexts(std::span<const uint8_t> bytes) {
  std::vector<cComboText> records;
  size_t at = 0;
  while (bytes.size() - at >= 2) {
    cComboText r;
    r.control = byteio::getU16LE(&bytes[at]);
    if (r.control == 0) break;
    if (bytes.size() - at < 8) break;
    r.message = byteio::getU16LE(&bytes[at + 2]);
    const uint32_t length = byteio::getU32LE(&bytes[at + 4]);
    at += 8;
    // A zero length, or one that runs past the bytes, ends the list and keeps the records read so
    // far.
    if (length == 0 || length > bytes.size() - at) break;
    const char* text = reinterpret_cast<const char*>(&bytes[at]);
    // strnlen stops at the first zero within the length, so the terminator is dropped: a length of
    // 4 over "abc\0" gives "abc".
    r.text.assign(text, strnlen(text, length));
    at += length;
    records.push_back(std::move(r));
  }
  return records;
}

std::vector<uint8_t> comboTextBytes(const std::vector<cComboText>& records) {
  std::vector<uint8_t> out;
  for (const cComboText& r : records) {
    const size_t at = out.size();
    out.resize(at + 8);
    byteio::putU16LE(&out[at], r.control);
    byteio::putU16LE(&out[at + 2], r.message);
    byteio::putU32LE(&out[at + 4], static_cast<uint32_t>(r.text.size() + 1));
    out.insert(out.end(), r.text.begin(), r.text.end());
    out.push_back(0);
  }
  // These two zero bytes are the zero control word that parseComboTexts takes as the end of the
  // list.
  out.push_back(0);
  out.push_back(0);
  return out;
}
