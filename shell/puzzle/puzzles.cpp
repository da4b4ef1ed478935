/*
 * Reads the puzzle file into an in-memory list of records, turns the "Done" record and the "Done"
 * settings text into per-puzzle solved flags, and builds the list the user picks from. cPuzzle
 * loads a fresh ResourceMap on each call, hands a cPuzzleChoice over that map to a cPuzzleChooser,
 * and keeps only the chosen number and whether it is open. Solved flags are read as the shipped
 * record with the settings bits OR'ed in. They are saved by overwriting the in-memory record and
 * writing the settings text, and the file on disk is not rewritten. listenForSolvedPuzzles routes
 * the solved hook to the cPuzzle that thePuzzle() keeps.
 */
#include "shell/puzzle/puzzles.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/byteio.h"

using namespace byteio;
#include "base/text.h"
#include "shell/core/alert.h"
#include "shell/core/puzzlehook.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/settings.h"

bool ResourceMap::loadMap(const std::string& path) {
  // Cleared before opening so that a failed open leaves the map empty.
  records_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only a stream error (badbit) fails the load; reaching end-of-file while reading the whole
  // image does not.
  if (in.bad()) return false;
  loadBytes(bytes);
  return true;
}

void ResourceMap::loadBytes(std::span<const uint8_t> bytes) {
  records_.clear();
  size_t at = 0;
  // A whole 76-byte head must remain. at never passes bytes.size(), because each step only moves
  // past data that the size check proved present, so this subtraction cannot wrap.
  while (bytes.size() - at >= kPuzzleRecordHead) {
    const uint8_t* p = bytes.data() + at;
    // The size is compared with the bytes left after the head rather than added to dataAt, so a
    // claimed size such as 0xFFFFFFFF cannot wrap and simply ends the scan.
    const uint32_t size = getU32LE(p + 72);
    const size_t dataAt = at + kPuzzleRecordHead;
    if (size > bytes.size() - dataAt) break;  // a cut record: dropped with everything after it
    cPuzzleResource r;
    r.key1 = makeTypeCode(char(p[0]), char(p[1]), char(p[2]), char(p[3]));
    r.key2 = getU32LE(p + 4);
    // All 64 name bytes are copied with or without a terminating zero; rawName stops at the first
    // zero later.
    std::memcpy(r.name, p + 8, kPuzzleNameBytes);
    r.size = size;
    // The offset is the data's position in the image, clamped to 32 bits for images past that
    // size.
    r.offset = static_cast<uint32_t>(std::min<size_t>(dataAt, UINT32_MAX));
    r.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(dataAt),
                  bytes.begin() + static_cast<std::ptrdiff_t>(dataAt + size));
    records_.push_back(std::move(r));
    at = dataAt + size;
  }
}

const cPuzzleResource* ResourceMap::find(uint32_t key1, uint32_t key2) const {
  // A linear scan in file order, so with duplicate keys the earliest record is the one found.
  for (const cPuzzleResource& r : records_)
    if (r.key1 == key1 && r.key2 == key2) return &r;
  return nullptr;
}

namespace {
// The name up to its zero; a name that fills all 64 bytes ends there.
std::string rawName(const cPuzzleResource& r) {
  const char* end = static_cast<const char*>(std::memchr(r.name, 0, kPuzzleNameBytes));
  return std::string(r.name, end ? end : r.name + kPuzzleNameBytes);
}
}  // namespace

std::optional<std::vector<uint8_t>> ResourceMap::getData(uint32_t key1, uint32_t key2, std::string* name) const {
  const cPuzzleResource* r = find(key1, key2);
  if (!r) return std::nullopt;
  if (name) *name = rawName(*r);
  // Returns a copy of the record's bytes, so the caller can keep it after the map is gone.
  return r->data;
}

std::optional<std::string> ResourceMap::getName(uint32_t key1, uint32_t key2) const {
  const cPuzzleResource* r = find(key1, key2);
  if (!r) return std::nullopt;
  return rawName(*r);
}

bool ResourceMap::putData(uint32_t key1, uint32_t key2, std::span<const uint8_t> bytes) {
  for (cPuzzleResource& r : records_) {
    if (r.key1 != key1 || r.key2 != key2) continue;
    // Copies at most the record's current size: a longer input is cut, and a shorter one
    // overwrites only the leading bytes.
    std::copy_n(bytes.begin(), std::min(bytes.size(), r.data.size()), r.data.begin());
    return true;
  }
  return false;
}

int ResourceMap::countOf(uint32_t key1) const {
  // Counts every record with this key1, duplicates included; cPuzzleChoice treats the count as the
  // highest puzzle number.
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [&](const cPuzzleResource& r) { return r.key1 == key1; }));
}

std::vector<uint8_t> puzzleRecord(uint32_t key1, uint32_t key2, std::string_view name, std::span<const uint8_t> data) {
  // The head starts zeroed, so the name is padded with zeros without further writes.
  std::vector<uint8_t> out(kPuzzleRecordHead, 0);
  for (int i = 0; i < 4; ++i) out[size_t(i)] = static_cast<uint8_t>(typeCodeChar(key1, i));
  putU32LE(out.data() + 4, key2);
  // At most 63 name bytes are copied, so byte 71 always stays zero.
  std::memcpy(out.data() + 8, name.data(), std::min(name.size(), kPuzzleNameBytes - 1));
  putU32LE(out.data() + 72, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> doneRecordData(const std::vector<bool>& flags) {
  // One leading word plus one word per flag. For {true,false,true} the result is 0,0,1,0,0,0,1,0,
  // since 0x0100 is written big-endian.
  std::vector<uint8_t> words(2 + 2 * flags.size(), 0);
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) putU16BE(words.data() + 2 + 2 * i, 0x0100);
  return words;
}

std::string puzzleTitle(std::string_view raw) {
  std::string name(raw);
  // 0xD5 is swapped before conversion, so cp1252ToUtf8 never sees it.
  std::replace(name.begin(), name.end(), '\xD5', '\'');
  return cp1252ToUtf8(name);
}

std::vector<bool> shippedSolvedFlags(const ResourceMap& map) {
  const cPuzzleResource* done = map.find(kDoneKey, 1);
  std::vector<bool> flags;
  // Under 4 bytes there is no flag word after the leading one, so no flags.
  if (!done || done->data.size() < 4) return flags;
  // 8 bytes give 8/2 - 1 = 3 flags; an odd trailing byte is ignored.
  const size_t count = done->data.size() / 2 - 1;
  flags.resize(count);
  for (size_t i = 0; i < count; ++i) flags[i] = getU16BE(done->data.data() + 2 + 2 * i) != 0;
  return flags;
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}
}  // namespace

void applySolvedText(std::vector<bool>& flags, std::string_view text) {
  // Flag i is bit i%4 of digit i/4: "120" sets flag 0 (bit 0 of '1') and flag 5 (bit 1 of '2').
  // Flags are only set, never cleared.
  for (size_t i = 0; i < flags.size() && i / 4 < text.size(); ++i)
    if (hexDigit(text[i / 4]) & (1 << (i % 4))) flags[i] = true;
}

std::optional<std::string> solvedText(const std::vector<bool>& flags) {
  // 1020 flags would need 256 digits, more than the buffer in solvedFlags holds; 1019 flags give
  // 255.
  if (flags.size() >= kMaxSettingFlags) return std::nullopt;
  // One digit more than flags/4, so 8 flags give three digits and no flags give "0".
  std::vector<int> digits(flags.size() / 4 + 1, 0);
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) digits[i / 4] += 1 << (i % 4);
  std::string text;
  for (int d : digits) text += "0123456789ABCDEF"[d];
  return text;
}

std::vector<bool> solvedFlags(const ResourceMap& map) {
  std::vector<bool> flags = shippedSolvedFlags(map);
  // 257 zeroed bytes take 255 digits and a terminating zero even when nothing is read.
  char buffer[kMaxSettingFlags / 4 + 2] = {};
  readSetting("Done", "", buffer, sizeof buffer);
  // Settings bits are OR'ed over the shipped record, so a puzzle solved in either place counts as
  // solved.
  applySolvedText(flags, buffer);
  return flags;
}

void saveSolvedFlags(ResourceMap& map, const std::vector<bool>& flags) {
  const cPuzzleResource* done = map.find(kDoneKey, 1);
  if (!done) return;  // nothing to keep: the user's record stays as it is
  // putData cuts these words to the record's size, so flags beyond what the record holds are not
  // stored in it.
  std::vector<uint8_t> words = doneRecordData(flags);
  if (done->data.size() >= 2)
    std::copy_n(done->data.begin(), 2, words.begin());  // the leading word stays as shipped
  map.putData(kDoneKey, 1, words);
  // The settings key is left untouched when solvedText refuses too many flags.
  if (const std::optional<std::string> text = solvedText(flags)) writeSetting("Done", text->c_str());
}

std::string puzzleListLine(std::string_view raw, bool solved) {
  return std::string(solved ? "+ " : "  ") + puzzleTitle(raw);
}

cPuzzleChoice::cPuzzleChoice(ResourceMap& map) : map_(map) {
  const std::vector<bool> flags = solvedFlags(map);
  const int count = map.countOf(kPuzzleKey);
  for (int n = 1; n <= count; ++n) {
    // Puzzle n reads flag n-1; numbers past the flag count show as unsolved.
    const bool solved = size_t(n - 1) < flags.size() && flags[size_t(n - 1)];
    resetEnabled_ = resetEnabled_ || solved;
    // Titles are looked up by numbers 1..count; a number without a record gets an empty title.
    lines_.push_back(puzzleListLine(map.getName(kPuzzleKey, uint32_t(n)).value_or(""), solved));
  }
}

void cPuzzleChoice::reset() {
  // All-false flags, as many as the shipped record holds, go to both the in-memory record and the
  // settings text.
  saveSolvedFlags(map_, std::vector<bool>(shippedSolvedFlags(map_).size(), false));
  for (std::string& line : lines_)
    if (!line.empty() && line[0] != ' ') line[0] = ' ';
  resetEnabled_ = false;
}

std::optional<std::vector<uint8_t>> cPuzzleChoice::dataOf(int line) const {
  if (line < 0) return std::nullopt;
  return map_.getData(kPuzzleKey, uint32_t(line) + 1);
}

cPuzzle::cPuzzle() : path_(folderOf(runningProgramPath()) + "/" + kPuzzleFileName) {}

int cPuzzle::choosePuzzle(cPuzzleChooser& chooser, std::vector<uint8_t>& image) {
  // Cleared first, so every early return leaves the image empty.
  image.clear();
  ResourceMap map;
  if (!map.loadMap(path_)) {
    cAlert().show(5);
    return 0;
  }
  cPuzzleChoice choice(map);
  const int n = chooser.choose(choice);
  // 0 is cancel. Numbers above UINT16_MAX are refused so the cast to current_ cannot wrap.
  if (n < 1 || n > map.countOf(kPuzzleKey) || n > UINT16_MAX) return 0;
  // A number without a record gives an empty image but still becomes the open puzzle.
  image = choice.dataOf(n - 1).value_or(std::vector<uint8_t>{});
  current_ = static_cast<uint16_t>(n);
  open_ = true;
  return n;
}

std::optional<std::vector<uint8_t>> cPuzzle::reloadCurrent() {
  ResourceMap map;
  if (!map.loadMap(path_)) {
    cAlert().show(5);
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> data = map.getData(kPuzzleKey, current_);
  if (data) open_ = true;
  return data;
}

std::optional<std::vector<uint8_t>> cPuzzle::openNumber(int n) {
  if (n < 1 || n > UINT16_MAX) return std::nullopt;
  ResourceMap map;
  if (!map.loadMap(path_)) {
    cAlert().show(5);
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> data = map.getData(kPuzzleKey, uint32_t(n));
  if (!data) return std::nullopt;
  current_ = static_cast<uint16_t>(n);
  open_ = true;
  return data;
}

void cPuzzle::markSolved() {
  // The file is read again on each call; a failed read returns without an alert.
  if (!open_) return;
  ResourceMap map;
  if (!map.loadMap(path_)) return;
  std::vector<bool> flags = solvedFlags(map);
  // Out-of-range current_ returns without saving; this includes a file without a Done record,
  // which yields no flags.
  if (current_ < 1 || current_ > flags.size()) return;
  flags[current_ - 1] = true;
  saveSolvedFlags(map, flags);
}

cPuzzle& thePuzzle() {
  // A function-local static, built on first call with the path beside the program.
  static cPuzzle puzzle;
  return puzzle;
}

void listenForSolvedPuzzles() {
  // The lambda looks up thePuzzle() when the hook fires, not when it is registered.
  setPuzzleSolvedHook([] { thePuzzle().markSolved(); });
}
