/*
 * Drives the puzzles command through runCli with captured streams, so each test sees the exit code
 * and both outputs. Every test gets its own temporary directory holding a settings file and a
 * three-puzzle file built from puzzleRecord records plus an all-unsolved done record. The solved
 * marks in the listing come from the "Done" setting, not from that record. The tests cover listing
 * with marks, extracting one puzzle's bytes, and refusals that must leave no output file behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "shell/core/settings.h"
#include "shell/puzzle/puzzles.h"

namespace fs = std::filesystem;

namespace {

struct cRun {
  int code;
  std::string out, err;
};

// Puts the program and command names in front, so cases list only the command's own arguments.
cRun puzzles(std::vector<std::string> args) {
  args.insert(args.begin(), {"zanbel-cli", "puzzles"});
  std::ostringstream out, err;
  const int code = runCli(args, out, err);
  return {code, out.str(), err.str()};
}

class PuzzlesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps concurrent runs and separate tests out of each other's
    // files.
    dir_ = fs::temp_directory_path() / ("zanbel-cli-puzzles-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // Settings are pointed into the temporary directory before any test writes to them, so the
    // user's own settings are never touched.
    setSettingsPath((dir_ / "ZANBEL.INI").string());
    pzl_ = (dir_ / "zanbel.pzl").string();
    std::vector<uint8_t> bytes;
    // These single-byte names must come out in the listing as "Tænd lampen" and "Kim's tal", as
    // the first test expects.
    const char* names[] = {"T\xE6nd lampen", "Kim\xD5s tal", "Tre"};
    for (uint32_t n = 1; n <= 3; ++n) {
      // Puzzle n holds n*10 bytes of value n, so puzzle 2 is twenty bytes of 2, which the extract
      // test checks exactly.
      const std::vector<uint8_t> data(n * 10, uint8_t(n));
      const auto r = puzzleRecord(kPuzzleKey, n, names[n - 1], data);
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
    // The done record marks nothing solved, so any "+" in the listing must come from the setting.
    const auto done = puzzleRecord(kDoneKey, 1, "", doneRecordData({false, false, false}));
    bytes.insert(bytes.end(), done.begin(), done.end());
    std::ofstream(pzl_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::string pzl_;
};

}  // namespace

TEST_F(PuzzlesCommandTest, ListsThePuzzlesWithTheUsersSolvedMarks) {
  // A "Done" value of 4 is expected to mark only the third puzzle.
  writeSetting("Done", "4");
  const cRun r = puzzles({"--fra", pzl_});
  EXPECT_EQ(r.code, kCliOk) << r.err;
  // Only the text before the summary line is compared; the summary names the settings path, which
  // differs between runs.
  EXPECT_EQ(r.out.substr(0, r.out.find("1 af")),
            " 1   Tænd lampen\n"
            " 2   Kim's tal\n"
            " 3 + Tre\n");
  EXPECT_NE(r.out.find("1 af 3 hovedbrud er løst"), std::string::npos);
}

TEST_F(PuzzlesCommandTest, ExtractWritesThePuzzlesImage) {
  const std::string out = (dir_ / "to.wgt").string();
  const cRun r = puzzles({"extract", "2", out, "--fra", pzl_});
  ASSERT_EQ(r.code, kCliOk) << r.err;
  std::ifstream in(out, std::ios::binary);
  // The extracted file must be puzzle 2's bytes exactly, with nothing added.
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), std::vector<uint8_t>(20, 2));
}

TEST_F(PuzzlesCommandTest, RefusesWhatItCannotDo) {
  const std::string out = (dir_ / "ud.wgt").string();
  struct {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{"--fra", (dir_ / "mangler.pzl").string()}, kCliFailed, "Kan ikke finde hovedbruddet"},
      {{"extract", "4", out, "--fra", pzl_}, kCliFailed, "findes ikke"},
      {{"extract", "0", out, "--fra", pzl_}, kCliFailed, "findes ikke"},
      {{"extract", "to", out, "--fra", pzl_}, kCliUsage, "brug:"},
      {{"extract", "1", "--fra", pzl_}, kCliUsage, "brug:"},
      {{"--fra"}, kCliUsage, "brug:"},
      {{"noget"}, kCliUsage, "brug:"},
  };
  for (const auto& c : cases) {
    const cRun r = puzzles(c.args);
    // Exit code and message are both checked per case; args[0] only labels a failure.
    EXPECT_EQ(r.code, c.code) << c.args[0];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // No case may create the output file, including the numbers 0 and 4 that fail after parsing.
  EXPECT_FALSE(fs::exists(out));
}
