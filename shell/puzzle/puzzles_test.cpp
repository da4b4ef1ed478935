/*
 * Tests the puzzle file reader and writer, the solved-flags text, the choice list and cPuzzle
 * against files written into a fresh temporary folder. Records are built through puzzleRecord, so
 * the byte-layout test pins that writer and the other tests rely on it. The fixture points the
 * settings file into the folder and installs a string table holding the missing-file text, so
 * alerts and the "Done" key can be checked. cFixedChooser stands in for the list window and keeps
 * what it was shown.
 */
#include "shell/puzzle/puzzles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "base/byteio.h"
#include "platform/headless/headless.h"
#include "shell/core/puzzlehook.h"
#include "shell/core/resources.h"
#include "shell/core/settings.h"
#include "shell/core/strings.h"

using namespace byteio;

namespace fs = std::filesystem;

namespace {

struct cRecordSpec {
  const char* key1;
  uint32_t key2;
  std::string name;
  std::vector<uint8_t> data;
};

std::vector<uint8_t> record(const cRecordSpec& r) {
  return puzzleRecord(makeTypeCode(r.key1), r.key2, r.name, r.data);
}

// Any non-zero value counts as solved.
std::vector<uint8_t> doneData(std::vector<int> flags) {
  std::vector<bool> solved;
  for (int f : flags) solved.push_back(f != 0);
  return doneRecordData(solved);
}

// A file of n puzzles, each one's data a single byte of its number, and a "Done" record.
std::vector<uint8_t> puzzleFile(int n, std::vector<int> shipped = {}) {
  std::vector<uint8_t> out;
  for (int i = 1; i <= n; ++i) {
    const auto r = record({"Puzl", uint32_t(i), "Hovedbrud " + std::to_string(i), {uint8_t(i)}});
    out.insert(out.end(), r.begin(), r.end());
  }
  // Padded or cut to n, so the Done record holds one flag per puzzle.
  shipped.resize(size_t(n), 0);
  const auto d = record({"Done", 1, "", doneData(shipped)});
  out.insert(out.end(), d.begin(), d.end());
  return out;
}

constexpr const char* kMissingText =
    "Kan ikke finde hovedbruddet. Det skal ligge i samme mappe som Zanbel og skal hedde ZANBEL.PZL.";

class Puzzles : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process and test name, removed first, so files and settings from an earlier
    // run or test never carry over.
    dir_ = fs::temp_directory_path() / ("zanbel-puzzles-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Settings go to an INI in that folder, so each test starts without a "Done" key.
    setSettingsPath((dir_ / "ZANBEL.INI").string());
    path_ = (dir_ / kPuzzleFileName).string();
    auto own = std::make_unique<cMemoryResourceModule>("zanbel");
    // String 8005 holds the missing-file text, which the alert 5 test expects to be shown.
    for (const auto& [block, bytes] : makeStringTable({{8005, kMissingText}}))
      own->add(kStringResourceType, block, bytes);
    resourceLibraries().setOwn(std::move(own));
  }
  void TearDown() override {
    // Clears the hook so one set through listenForSolvedPuzzles does not outlive the test.
    setPuzzleSolvedHook(nullptr);
    resourceLibraries().release();
    fs::remove_all(dir_);
  }
  void writeFile(const std::vector<uint8_t>& bytes) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 std::streamsize(bytes.size()));
  }
  std::string doneSetting() {
    char buffer[300];
    // The default "<ingen>" tells a key that was never written apart from an empty one.
    readSetting("Done", "<ingen>", buffer, sizeof buffer);
    return buffer;
  }

  // Its scripted UI records shown messages, which the alert test reads.
  cHeadlessPlatform platform_;
  fs::path dir_;
  std::string path_;
};

// Answers the list with a fixed choice and keeps what it was shown.
class cFixedChooser : public cPuzzleChooser {
 public:
  explicit cFixedChooser(int n) : n_(n) {}
  // Copies what it needs, because the choice is destroyed when choosePuzzle returns.
  int choose(cPuzzleChoice& choice) override {
    lines = choice.lines();
    resetEnabled = choice.resetEnabled();
    return n_;
  }
  std::vector<std::string> lines;
  bool resetEnabled = false;

 private:
  int n_;
};

}  // namespace

TEST_F(Puzzles, ARecordIsLaidOutByteForByte) {
  // Key 2 0x01020304 is laid out little-endian as 4,3,2,1, and the raw 0xD5 name byte is kept.
  const std::vector<uint8_t> r = record({"Puzl", 0x01020304, "Kim\xD5s", {0xAA, 0xBB}});
  std::vector<uint8_t> expected = {'P', 'u', 'z', 'l', 4, 3, 2, 1, 'K', 'i', 'm', 0xD5, 's'};
  // Zero padding to byte 72, then the size 2 little-endian and the data.
  expected.resize(72, 0);
  for (uint8_t b : {2, 0, 0, 0, 0xAA, 0xBB}) expected.push_back(b);
  EXPECT_EQ(r, expected);
  EXPECT_EQ(doneRecordData({true, false, true}), (std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 1, 0}));
  // A 70-character name is cut to 63 bytes, leaving byte 71 as the zero.
  EXPECT_EQ(record({"Puzl", 1, std::string(70, 'x'), {}})[71], 0) << "a long name keeps its zero";
}

TEST_F(Puzzles, ReaderKeepsEveryWholeRecordAndDropsACutOne) {
  const std::vector<uint8_t> whole = puzzleFile(3);
  // The Done record of three flags is 76 + 2 + 2*3 = 84 bytes, starting that far before the end.
  const size_t doneStart = whole.size() - (kPuzzleRecordHead + 2 + 2 * 3);
  // The second puzzle's head cut lies 10 bytes past the first record's 76 + 1 bytes.
  struct {
    const char* what;
    size_t cutAt;  // file length
    int puzzles;
    bool done;
  } cases[] = {
      {"the whole file", whole.size(), 3, true},
      {"last record's data one byte short", whole.size() - 1, 3, false},
      {"last record's head cut", doneStart + 40, 3, false},
      {"cut just after the third puzzle", doneStart, 3, false},
      {"cut inside the second puzzle's head", kPuzzleRecordHead + 1 + 10, 1, false},
      {"an empty file", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResourceMap map;
    // Only a prefix of the whole file reaches the reader.
    map.loadBytes(std::span(whole).first(c.cutAt));
    EXPECT_EQ(map.countOf(kPuzzleKey), c.puzzles);
    EXPECT_EQ(map.find(kDoneKey, 1) != nullptr, c.done);
    for (int n = 1; n <= c.puzzles; ++n) {
      EXPECT_EQ(map.getData(kPuzzleKey, uint32_t(n)), std::vector<uint8_t>{uint8_t(n)});
      EXPECT_EQ(map.getName(kPuzzleKey, uint32_t(n)), "Hovedbrud " + std::to_string(n));
    }
  }
}

TEST_F(Puzzles, ReaderHandlesHugeSizesEmptyDataAndFullNames) {
  std::vector<uint8_t> bytes = record({"Puzl", 1, "", {}});
  // The whole name becomes 'x', with no terminating zero.
  std::fill_n(bytes.begin() + 8, kPuzzleNameBytes, uint8_t('x'));
  const auto second = record({"Puzl", 2, "to", {1, 2, 3}});
  bytes.insert(bytes.end(), second.begin(), second.end());
  auto huge = record({"Puzl", 3, "stor", {}});
  putU32LE(huge.data() + 72, 0xFFFFFFFF);  // claims more than any file holds
  bytes.insert(bytes.end(), huge.begin(), huge.end());

  ResourceMap map;
  map.loadBytes(bytes);
  // Record 3's huge size makes the reader drop it, leaving puzzles 1 and 2.
  ASSERT_EQ(map.countOf(kPuzzleKey), 2);
  EXPECT_EQ(map.getName(kPuzzleKey, 1), std::string(64, 'x')) << "a name without a zero ends at 64 bytes";
  EXPECT_EQ(map.getData(kPuzzleKey, 1), std::vector<uint8_t>{});
  // Record 1 has no data, so record 2's data starts after two heads, at byte 152.
  EXPECT_EQ(map.find(kPuzzleKey, 2)->offset, 2 * kPuzzleRecordHead);
  std::string name;
  EXPECT_EQ(map.getData(kPuzzleKey, 2, &name), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(name, "to");
  EXPECT_FALSE(map.getData(kPuzzleKey, 3));
  EXPECT_FALSE(map.getName(kDoneKey, 1));
}

TEST_F(Puzzles, FirstMatchWinsAndPutDataStaysInsideTheRecord) {
  std::vector<uint8_t> bytes = record({"Puzl", 1, "først", {1, 1}});
  const auto again = record({"Puzl", 1, "igen", {2, 2}});
  bytes.insert(bytes.end(), again.begin(), again.end());
  writeFile(bytes);
  ResourceMap map;
  ASSERT_TRUE(map.loadMap(path_));
  EXPECT_EQ(map.getData(kPuzzleKey, 1), (std::vector<uint8_t>{1, 1}));
  // Four bytes over a two-byte record: the call succeeds, but only 7 and 8 land.
  EXPECT_TRUE(map.putData(kPuzzleKey, 1, std::vector<uint8_t>{7, 8, 9, 10}));
  EXPECT_EQ(map.getData(kPuzzleKey, 1), (std::vector<uint8_t>{7, 8})) << "the record keeps its size";
  EXPECT_FALSE(map.putData(kPuzzleKey, 5, std::vector<uint8_t>{1}));
  ResourceMap again2;
  ASSERT_TRUE(again2.loadMap(path_));
  EXPECT_EQ(again2.getData(kPuzzleKey, 1), (std::vector<uint8_t>{1, 1})) << "the file is never written";
  EXPECT_FALSE(ResourceMap().loadMap((dir_ / "findes-ikke.pzl").string()));
}

TEST_F(Puzzles, TitlesShowTheApostropheAndDanishLetters) {
  EXPECT_EQ(puzzleTitle("Kim\xD5s lampe"), "Kim's lampe");
  // 0xE6 in Windows-1252 comes out as the UTF-8 æ.
  EXPECT_EQ(puzzleTitle("T\xE6l til ti"), "Tæl til ti");
  EXPECT_EQ(puzzleListLine("Kim\xD5s lampe", true), "+ Kim's lampe");
  EXPECT_EQ(puzzleListLine("Kim\xD5s lampe", false), "  Kim's lampe");
}

TEST_F(Puzzles, SolvedTextHasADigitPerFourPuzzles) {
  // "84" holds flag 3 (bit 3 of digit 0 = 8) and flag 6 (bit 2 of digit 1 = 4).
  struct {
    std::vector<bool> flags;
    const char* text;
  } cases[] = {
      {{true, false, false, false, false, true, false, false}, "120"},  // puzzles 1 and 6 of 8
      {{}, "0"},
      {{true, true, true, true}, "F0"},
      {{false, false, false, true, false, false, true}, "84"},
      {std::vector<bool>(1019, true), nullptr},
  };
  for (const auto& c : cases) {
    const auto text = solvedText(c.flags);
    if (c.text) {
      EXPECT_EQ(text, std::string(c.text));
    } else {
      ASSERT_TRUE(text);
      // 1019/4 + 1 = 255 digits; the last digit holds flags 1016-1018 as bits 0-2, giving '7'.
      EXPECT_EQ(text->size(), 255u);
      EXPECT_EQ(text->substr(0, 3), "FFF");
      EXPECT_EQ(text->back(), '7');
    }
  }
  EXPECT_FALSE(solvedText(std::vector<bool>(1020, false))) << "1020 flags do not fit in the settings text";
}

TEST_F(Puzzles, SolvedTextIsReadInEitherCaseAndForgivesOtherCharacters) {
  // "a5": a = 1010 sets puzzles 2 and 4, and 5 = 0101 sets puzzles 5 and 7.
  struct {
    const char* text;
    size_t count;
    std::vector<int> solved;  // 1-based
  } cases[] = {
      {"f", 8, {1, 2, 3, 4}},
      {"F", 8, {1, 2, 3, 4}},
      {"120", 8, {1, 6}},
      {"a5", 8, {2, 4, 5, 7}},
      {"z2", 8, {6}},          // a stranger counts as 0
      {"ff", 5, {1, 2, 3, 4, 5}},  // bits past the last puzzle are ignored
      {"", 4, {}},
      {"1", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<bool> flags(c.count, false);
    applySolvedText(flags, c.text);
    std::vector<bool> expected(c.count, false);
    for (int n : c.solved) expected[size_t(n - 1)] = true;
    EXPECT_EQ(flags, expected);
  }
}

TEST_F(Puzzles, FlagsComeFromTheDoneRecordAndTheSettings) {
  ResourceMap map;
  // Puzzle 3 is solved in the shipped record, and no settings key exists yet.
  map.loadBytes(puzzleFile(8, {0, 0, 1}));
  EXPECT_EQ(solvedFlags(map), (std::vector<bool>{false, false, true, false, false, false, false, false}));
  // "12" adds puzzle 1 (bit 0 of '1') and puzzle 6 (bit 1 of '2') on top of shipped puzzle 3.
  writeSetting("Done", "12");
  EXPECT_EQ(solvedFlags(map), (std::vector<bool>{true, false, true, false, false, true, false, false}));

  // Saving without puzzle 3 clears it in the in-memory record; 8 flags give the three digits
  // "120".
  saveSolvedFlags(map, {true, false, false, false, false, true, false, false});
  EXPECT_EQ(doneSetting(), "120");
  EXPECT_EQ(shippedSolvedFlags(map), (std::vector<bool>{true, false, false, false, false, true, false, false}))
      << "the in-memory record follows";

  ResourceMap noDone;
  noDone.loadBytes(record({"Puzl", 1, "en", {1}}));
  EXPECT_TRUE(solvedFlags(noDone).empty());
  // Without a Done record the save returns before touching the settings.
  saveSolvedFlags(noDone, {});
  EXPECT_EQ(doneSetting(), "120") << "without a Done record the user's record is left alone";
}

TEST_F(Puzzles, TheListMarksSolvedPuzzlesAndResetDisablesItself) {
  writeFile(puzzleFile(8));
  ResourceMap map;
  ASSERT_TRUE(map.loadMap(path_));
  {
    cPuzzleChoice none(map);
    EXPECT_FALSE(none.resetEnabled()) << "nothing solved: the reset button is off from the start";
    EXPECT_EQ(none.lines()[0], "  Hovedbrud 1");
  }
  writeSetting("Done", "12");
  cPuzzleChoice choice(map);
  ASSERT_EQ(choice.lines().size(), 8u);
  EXPECT_EQ(choice.lines()[0], "+ Hovedbrud 1");
  EXPECT_EQ(choice.lines()[5], "+ Hovedbrud 6");
  EXPECT_EQ(choice.lines()[1], "  Hovedbrud 2");
  EXPECT_TRUE(choice.resetEnabled());
  EXPECT_EQ(choice.dataOf(5), std::vector<uint8_t>{6});
  EXPECT_FALSE(choice.dataOf(8));

  choice.reset();
  EXPECT_FALSE(choice.resetEnabled()) << "after a reset the button is off again";
  EXPECT_EQ(choice.lines()[0], "  Hovedbrud 1");
  EXPECT_EQ(choice.lines()[5], "  Hovedbrud 6");
  // Eight false flags give three zero digits.
  EXPECT_EQ(doneSetting(), "000");
  // Off again because both the in-memory record and the settings were cleared.
  EXPECT_FALSE(cPuzzleChoice(map).resetEnabled());
}

TEST_F(Puzzles, ChoosingOpensThePuzzleAndAMissingFileShowsAlert5) {
  cPuzzle puzzle(path_);
  // A non-empty image shows that choosePuzzle clears it even when the file is missing.
  std::vector<uint8_t> image{9};
  cFixedChooser chooser(2);
  EXPECT_EQ(puzzle.choosePuzzle(chooser, image), 0);
  EXPECT_TRUE(image.empty());
  ASSERT_EQ(platform_.scriptedUi().messages().size(), 1u);
  EXPECT_EQ(platform_.scriptedUi().messages()[0].request.text, kMissingText);
  EXPECT_TRUE(chooser.lines.empty()) << "no list without a file";
  EXPECT_FALSE(puzzle.isOpen());

  writeFile(puzzleFile(3));
  // Puzzle 2's data is the single byte 2.
  EXPECT_EQ(puzzle.choosePuzzle(chooser, image), 2);
  EXPECT_EQ(image, std::vector<uint8_t>{2});
  EXPECT_TRUE(puzzle.isOpen());
  EXPECT_EQ(puzzle.current(), 2);
  EXPECT_FALSE(chooser.resetEnabled);

  cFixedChooser cancel(0);
  puzzle.close();
  // A cancelled choice neither opens a puzzle nor changes the current one.
  EXPECT_EQ(puzzle.choosePuzzle(cancel, image), 0);
  EXPECT_FALSE(puzzle.isOpen());
  EXPECT_EQ(puzzle.current(), 2) << "Annuller keeps the current puzzle";
}

TEST_F(Puzzles, MarkingSolvedNeedsAnOpenPuzzle) {
  writeFile(puzzleFile(8));
  cPuzzle puzzle(path_);
  puzzle.markSolved();
  EXPECT_EQ(doneSetting(), "<ingen>") << "no puzzle open: nothing is marked";

  ASSERT_TRUE(puzzle.openNumber(6));
  puzzle.markSolved();
  // Puzzle 6 is bit 1 of the second digit, and 8 flags give three digits.
  EXPECT_EQ(doneSetting(), "020");
  ASSERT_TRUE(puzzle.openNumber(1));
  puzzle.markSolved();
  // Puzzle 6 stays because markSolved reads the earlier text back before saving.
  EXPECT_EQ(doneSetting(), "120");

  puzzle.close();
  EXPECT_FALSE(puzzle.isOpen());
  // Reopens puzzle 1, the last one opened, after the close.
  const auto again = puzzle.reloadCurrent();
  EXPECT_EQ(again, std::vector<uint8_t>{1});
  EXPECT_TRUE(puzzle.isOpen()) << "reloading opens the puzzle again";

  // The file has only 8 puzzles.
  EXPECT_FALSE(puzzle.openNumber(9)) << "no such puzzle";
  EXPECT_EQ(puzzle.current(), 1);
}

TEST_F(Puzzles, TheJudgesWinReachesTheProgramsPuzzle) {
  writeFile(puzzleFile(4));
  // The shared cPuzzle's default path is beside the running program, so it is pointed at the test
  // file.
  thePuzzle().setPath(path_);
  listenForSolvedPuzzles();
  ASSERT_TRUE(thePuzzle().openNumber(3));
  // Goes through the hook. Puzzle 3 is bit 2 of the first digit, and 4 flags give two digits,
  // "40".
  reportPuzzleSolved();
  EXPECT_EQ(doneSetting(), "40");
  // Closed so the shared cPuzzle does not stay open into later tests.
  thePuzzle().close();
}
