/*
 * Turns a parsed text source into resource entries: each block becomes a zero-ended Windows-1252
 * text, and each description also gets an 8-byte link record. The entries are then sorted by type
 * and then id. buildTextResources collects every error first: the parser's, then missing
 * description/tip pairs, then characters that cannot be encoded. When any error exists it hands
 * back no entries, so a caller writes the whole set or nothing.
 */
#include "tools/texts/textres.h"

#include <algorithm>

#include "base/byteio.h"
#include "base/text.h"

namespace {
std::string at(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}
}  // namespace

// The split is needed because findBadCharacter refuses every control character below U+0020, '\n'
// included; checking the pieces between breaks lets the breaks through while a tab still fails.
std::optional<std::vector<uint8_t>> encodeHelpText(std::string_view utf8, std::string& error) {
  // Line breaks are the one control character a text may hold; check the
  // pieces between them.
  size_t start = 0;
  while (true) {
    const size_t nl = utf8.find('\n', start);
    const std::string_view piece =
        utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (auto bad = findBadCharacter(piece)) {
      error = describeBadCharacter(*bad);
      return std::nullopt;
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  const std::string cp = utf8ToCp1252(utf8);
  std::vector<uint8_t> out;
  out.reserve(cp.size() + 8);
  // Each '\n' gets a CR in front, so "Og.\nAnden linje." comes out as O g . CR LF A n d e n ...,
  // then the final zero byte.
  for (char c : cp) {
    if (c == '\n') out.push_back('\r');
    out.push_back(static_cast<uint8_t>(c));
  }
  out.push_back(0);
  return out;
}

// For 2008 the fields are 2008, 0, 2008 and 4008, giving d8 07 00 00 d8 07 a8 0f.
std::array<uint8_t, 8> helpLinkRecord(uint16_t kindTextNumber) {
  std::array<uint8_t, 8> r{};
  byteio::putU16LE(&r[0], kindTextNumber);
  byteio::putU16LE(&r[2], 0);
  byteio::putU16LE(&r[4], kindTextNumber);
  byteio::putU16LE(&r[6], static_cast<uint16_t>(kindTextNumber + kTipOffset));
  return r;
}

std::vector<std::string> checkTextPairs(const cTextSource& source, const std::string& fileName) {
  std::vector<std::string> errors;
  for (const cTextBlock& b : source.blocks) {
    // Descriptions (1000–2999) and tips (3000–4999) lie exactly kTipOffset apart, so each partner
    // id falls in the other range and the arithmetic cannot wrap.
    switch (textRoleOf(b.id)) {
      case eTextRole::description:
        if (!source.find(static_cast<uint16_t>(b.id + kTipOffset)))
          errors.push_back(at(fileName, b.line) + "beskrivelse " + std::to_string(b.id) +
                           " mangler sit tip " + std::to_string(b.id + kTipOffset));
        break;
      case eTextRole::tip:
        if (!source.find(static_cast<uint16_t>(b.id - kTipOffset)))
          errors.push_back(at(fileName, b.line) + "tip " + std::to_string(b.id) +
                           " hører ikke til nogen beskrivelse (" +
                           std::to_string(b.id - kTipOffset) + " mangler)");
        break;
      case eTextRole::plain:
        break;
    }
  }
  return errors;
}

cTextResources buildTextResources(const cTextSource& source, const std::string& fileName,
                                  std::optional<uint16_t> onlyId) {
  cTextResources out;
  out.errors = source.errors;
  for (std::string& e : checkTextPairs(source, fileName)) out.errors.push_back(std::move(e));

  for (const cTextBlock& b : source.blocks) {
    std::string error;
    // Every block is encoded before the onlyId filter, so a bad character in any text still fails
    // a run that writes only one text.
    auto bytes = encodeHelpText(b.text, error);
    if (!bytes) {
      out.errors.push_back(at(fileName, b.line) + error);
      continue;
    }
    if (onlyId && *onlyId != b.id) continue;
    cResEntry e;
    e.type = kHelpTextType;
    e.name = b.id;
    e.data = std::move(*bytes);
    out.entries.push_back(std::move(e));
  }
  if (onlyId && !source.find(*onlyId))
    out.errors.push_back(fileName + ": tekst " + std::to_string(*onlyId) + " findes ikke");

  if (!onlyId) {
    for (const cTextBlock& b : source.blocks) {
      if (textRoleOf(b.id) != eTextRole::description) continue;
      const auto rec = helpLinkRecord(b.id);
      cResEntry e;
      e.type = kHelpLinkType;
      e.name = b.id;
      e.data.assign(rec.begin(), rec.end());
      out.entries.push_back(std::move(e));
    }
  }
  // Types first puts all 1020 texts ahead of the 1021 links, with ascending ids within each type,
  // whatever order the source used.
  std::sort(out.entries.begin(), out.entries.end(), [](const cResEntry& a, const cResEntry& b) {
    return a.type != b.type ? a.type < b.type : a.name < b.name;
  });
  if (!out.ok()) out.entries.clear();
  return out;
}
