// The puzzles: the puzzle file beside the editor, which puzzles the user has
// solved, and the puzzle that is open on the worksheet.
//
// The puzzle file ("zanbel.pzl", shown to users as ZANBEL.PZL) is a plain
// sequence of records up to the end of the file, with no header and no
// count. Each record, little-endian:
//
//   offset  size  field
//   0       4     key 1: four ASCII letters in reading order ("Puzl", "Done")
//   4       4     key 2: unsigned 32-bit number
//   8       64    name: zero-terminated Windows-1252 text (the puzzle's title)
//   72      4     data size in bytes, unsigned 32-bit
//   76      size  data
//
// Reading stops at the first record whose fixed part or data is not complete;
// that record is dropped and the ones before it stay usable.
//
// Records:
//   ("Puzl", n), n = 1, 2, ...  puzzle n; its data is a whole invention file.
//   ("Done", 1)                 the shipped solved flags: one 16-bit word, then
//                               one 16-bit word per puzzle (puzzle 1 first), all
//                               big-endian; non-zero means solved. Flags =
//                               size / 2 - 1.
//
// In a name the byte 0xD5 is shown as an apostrophe.
//
// Which puzzles are solved is kept in the settings key "Done": hexadecimal
// digits, digit k for puzzles 4k+1 ... 4k+4, bit 0 for the first of the four.
// Digits are written 0-9, A-F; a-f are read as well, anything else counts as
// 0. The text has flags / 4 + 1 digits; with 1020 flags or more (more than
// 255 digits) nothing is written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

inline constexpr uint32_t kPuzzleKey = "Puzl"_tc;
inline constexpr uint32_t kDoneKey = "Done"_tc;
inline constexpr size_t kPuzzleNameBytes = 64;
inline constexpr size_t kPuzzleRecordHead = 76;
inline constexpr size_t kMaxSettingFlags = 1020;
inline constexpr const char* kPuzzleFileName = "zanbel.pzl";
inline constexpr const char* kPuzzleDisplayName = "Hovedbrud";

struct cPuzzleResource {
  uint32_t key1 = 0;
  uint32_t key2 = 0;
  char name[kPuzzleNameBytes] = {};
  uint32_t size = 0;
  uint32_t offset = 0;  // where the data starts in the file
  std::vector<uint8_t> data;
};

// The records of a puzzle file, in file order; the first match wins.
class ResourceMap {
 public:
  // False when the file cannot be opened or read; the map is empty then.
  bool loadMap(const std::string& path);
  // The records of a file image.
  void loadBytes(std::span<const uint8_t> bytes);
  void closeMap() { records_.clear(); }

  const std::vector<cPuzzleResource>& records() const { return records_; }
  const cPuzzleResource* find(uint32_t key1, uint32_t key2) const;

  // A copy of the data, or nothing without such a record; the name (the raw
  // bytes up to the zero) when asked for.
  std::optional<std::vector<uint8_t>> getData(uint32_t key1, uint32_t key2, std::string* name = nullptr) const;
  // The raw name bytes up to the zero, or nothing.
  std::optional<std::string> getName(uint32_t key1, uint32_t key2) const;
  // Copies the bytes over the in-memory data; the file is never written. A
  // record keeps its size: bytes past its end are not copied. False without
  // such a record.
  bool putData(uint32_t key1, uint32_t key2, std::span<const uint8_t> bytes);
  int countOf(uint32_t key1) const;

 private:
  std::vector<cPuzzleResource> records_;
};

// One record of a puzzle file; a name longer than 63 bytes is cut.
std::vector<uint8_t> puzzleRecord(uint32_t key1, uint32_t key2, std::string_view name, std::span<const uint8_t> data);
// The "Done" record's data for flags.
std::vector<uint8_t> doneRecordData(const std::vector<bool>& flags);

// A puzzle's title as the user sees it: 0xD5 becomes an apostrophe and the
// rest is turned from Windows-1252 into UTF-8.
std::string puzzleTitle(std::string_view rawName);

// The solved flags of the "Done" record (empty without one).
std::vector<bool> shippedSolvedFlags(const ResourceMap& map);
// Sets the flags the settings text marks; flags past the text stay as they are.
void applySolvedText(std::vector<bool>& flags, std::string_view text);
// The settings text of the flags, or nothing when there are too many to keep.
std::optional<std::string> solvedText(const std::vector<bool>& flags);

// The "Done" record's flags with the settings file's bits applied.
std::vector<bool> solvedFlags(const ResourceMap& map);
// Copies the flags into the map's "Done" record and writes the settings key;
// without a "Done" record nothing changes.
void saveSolvedFlags(ResourceMap& map, const std::vector<bool>& flags);

// One line of the puzzle list: "+" or a space, a space, the title.
std::string puzzleListLine(std::string_view rawName, bool solved);

// The model of the list of puzzles the user chooses from: its lines, the
// reset of every solved flag and whether the reset can still be pressed.
class cPuzzleChoice {
 public:
  explicit cPuzzleChoice(ResourceMap& map);

  const std::vector<std::string>& lines() const { return lines_; }
  bool resetEnabled() const { return resetEnabled_; }
  // Clears every flag, writes them and turns the "+" of every line into a space.
  void reset();
  // The invention image of line i (puzzle i + 1), or nothing.
  std::optional<std::vector<uint8_t>> dataOf(int line) const;

 private:
  ResourceMap& map_;
  std::vector<std::string> lines_;
  bool resetEnabled_ = false;
};

// What shows the list: the puzzle number chosen (1-based) or 0 for Annuller.
class cPuzzleChooser {
 public:
  virtual ~cPuzzleChooser() = default;
  virtual int choose(cPuzzleChoice& choice) = 0;
};

// cPuzzle: the puzzle file's path, the current puzzle and whether it is open.
class cPuzzle {
 public:
  // The file beside the running program.
  cPuzzle();
  explicit cPuzzle(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }
  uint16_t current() const { return current_; }
  bool isOpen() const { return open_; }
  // Clears the open flag only.
  void close() { open_ = false; }

  // Shows the list; alert 5 when the file cannot be read. On a choice the
  // puzzle becomes the current one, is open, and its image is returned in
  // `image` (empty when the number has no record). 0 when nothing was chosen.
  int choosePuzzle(cPuzzleChooser& chooser, std::vector<uint8_t>& image);
  // The current puzzle's image again; it is open afterwards. Nothing (and
  // alert 5 for a missing file) when it cannot be had.
  std::optional<std::vector<uint8_t>> reloadCurrent();
  // The open puzzle is solved: its flag is set and written.
  void markSolved();
  // Opens puzzle n without asking (the start of a scripted run).
  std::optional<std::vector<uint8_t>> openNumber(int n);

 private:
  std::string path_;
  uint16_t current_ = 1;
  bool open_ = false;
};

// The program's puzzle state; the judge marks it solved.
cPuzzle& thePuzzle();
// Lets the judge's win reach thePuzzle().markSolved().
void listenForSolvedPuzzles();
