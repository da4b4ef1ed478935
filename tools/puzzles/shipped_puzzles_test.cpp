// Every puzzle that ships: the puzzle file holds it as its text says, its
// pieces are locked and its tray limited, its solution keeps to the limits
// and makes the judge mark it solved, and left alone it is not solved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runner.h"
#include "gadgets/registry.h"
#include "platform/headless/headless.h"
#include "shell/core/puzzlehook.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "shell/core/settings.h"
#include "shell/puzzle/puzzles.h"
#include "tools/invention/inventiontext.h"
#include "tools/puzzles/puzzletext.h"

namespace fs = std::filesystem;

namespace {

// Filled by the verdict hook during one run. markedSolved clears it first, so it holds the
// verdicts of the latest run only.
std::vector<bool> gVerdicts;
void noteVerdict(bool won) { gVerdicts.push_back(won); }

// Sorted file names decide the puzzle numbers: the k-th name in order is record k of the puzzle
// file. Example: with "01-a.txt" and "02-b.txt", the second is puzzle 2.
std::vector<std::string> puzzleNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(ZANBEL_SOURCE_DIR) / "resources" / "puzzles"))
    if (e.path().extension() == ".txt") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Drops everything from the first '#', splits the rest on whitespace, and keeps the word lists
// whose first word is `word`. Index 0 is that word and index 1 the next, for example the gadget's
// type code.
std::vector<std::vector<std::string>> linesStartingWith(const std::string& text, const std::string& word) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream ws(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string x; ws >> x;) w.push_back(x);
    if (!w.empty() && w[0] == word) out.push_back(w);
  }
  return out;
}

class ShippedPuzzle : public ::testing::TestWithParam<std::string> {
 protected:
  // Runs once before the whole suite. Settings go to a fresh folder named by the process id, so
  // runs side by side do not share it. The resource libraries are opened from the build's bin
  // folder, and solved puzzles are reported through listenForSolvedPuzzles.
  static void SetUpTestSuite() {
    platform_ = new cHeadlessPlatform;
    dir_ = fs::temp_directory_path() / ("zanbel-shipped-puzzles-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    setSettingsPath((dir_ / "ZANBEL.INI").string());
    setCommandLine({"zanbel"});
    cResourceStartup startup;
    startup.programPath = std::string(ZANBEL_BIN_DIR) + "/zanbel-cli";
    startup.libraryFolder = ZANBEL_BIN_DIR;
    openResourceLibraries(startup);
    installGadgetKinds();
    thePuzzle().setPath(ZANBEL_PUZZLE_FILE);
    listenForSolvedPuzzles();
  }
  static void TearDownTestSuite() {
    // Undoes the setup: the solved hook, the libraries, the temporary folder and the platform.
    setPuzzleSolvedHook(nullptr);
    resourceLibraries().release();
    fs::remove_all(dir_);
    delete platform_;
  }

  // Position of this test's file among the sorted names, plus one. The parameters come from
  // puzzleNames, so the name is always found.
  int number() const {
    const auto names = puzzleNames();
    return int(std::find(names.begin(), names.end(), GetParam()) - names.begin()) + 1;
  }
  // The puzzle is read from the source tree and its solution, under the same file name, from the
  // test data folder.
  cPuzzleText puzzle() const { return readPuzzleText(readText(fs::path(ZANBEL_SOURCE_DIR) / "resources/puzzles" / GetParam())); }
  cSolutionText solution() const {
    return readSolutionText(readText(fs::path(ZANBEL_TESTDATA_DIR) / "puzzles" / GetParam()));
  }
  // Runs the image as puzzle n with the plan; true when the judge marked it solved.
  bool markedSolved(const std::vector<uint8_t>& image, const cRunPlan& plan, uint32_t* ranMs = nullptr) {
    // Each run starts with the "Done" setting removed and no verdicts noted, so nothing left by an
    // earlier test counts.
    removeSetting("Done");
    gVerdicts.clear();
    setVerdictHook(noteVerdict);
    EXPECT_TRUE(thePuzzle().openNumber(number()));
    // Time and input come from the headless platform, so the plan's milliseconds and key presses
    // are replayed the same way on every run.
    cInventionRunner runner(platform_->virtualClock(), platform_->scriptedInput());
    cReadReport report;
    EXPECT_TRUE(runner.load(image, &report));
    // Any note the loader makes about the image fails the test, even when the load succeeds.
    for (const cReadNote& n : report.notes) ADD_FAILURE() << describeReadNote(n);
    runner.run(plan);
    setVerdictHook(nullptr);
    if (ranMs) *ranMs = runner.ranMs();
    // The puzzle is closed before its file is read again from disk. The answer is the solved flag
    // at index number() − 1.
    thePuzzle().close();
    ResourceMap map;
    EXPECT_TRUE(map.loadMap(ZANBEL_PUZZLE_FILE));
    const std::vector<bool> flags = solvedFlags(map);
    // Guards against a flag list shorter than the puzzle number, which counts as not solved.
    return size_t(number()) <= flags.size() && flags[size_t(number() - 1)];
  }

  static cHeadlessPlatform* platform_;
  static fs::path dir_;
};

cHeadlessPlatform* ShippedPuzzle::platform_ = nullptr;
fs::path ShippedPuzzle::dir_;

}  // namespace

// Every shipped puzzle text has a solution file of the same name. The built puzzle file holds
// exactly as many records, and none is marked solved.
TEST(ShippedPuzzles, ThereAreTwelveOrMoreEachWithItsSolution) {
  const auto names = puzzleNames();
  EXPECT_GE(names.size(), 12u);
  for (const std::string& n : names)
    EXPECT_TRUE(fs::exists(fs::path(ZANBEL_TESTDATA_DIR) / "puzzles" / n)) << n << " has no solution";
  ResourceMap map;
  ASSERT_TRUE(map.loadMap(ZANBEL_PUZZLE_FILE));
  EXPECT_EQ(map.countOf(kPuzzleKey), int(names.size()));
  EXPECT_EQ(shippedSolvedFlags(map), std::vector<bool>(names.size(), false));
}

TEST_P(ShippedPuzzle, IsInThePuzzleFileLockedAndLimited) {
  const cPuzzleText p = puzzle();
  ASSERT_TRUE(p.ok()) << p.error;
  const cInventionTextResult compiled = compileInventionText(p.inventionSource);
  ASSERT_TRUE(compiled.ok()) << compiled.error;
  ResourceMap map;
  ASSERT_TRUE(map.loadMap(ZANBEL_PUZZLE_FILE));
  // The record in the built file must be byte for byte what the current text compiles to, so a
  // stale puzzle file fails here.
  EXPECT_EQ(map.getData(kPuzzleKey, uint32_t(number())), compiled.image);
  EXPECT_EQ(puzzleTitle(map.getName(kPuzzleKey, uint32_t(number())).value_or("")), p.title);

  const std::string source = readText(fs::path(ZANBEL_SOURCE_DIR) / "resources/puzzles" / GetParam());
  for (const auto& w : linesStartingWith(source, "gadget"))
    EXPECT_EQ(w.back(), "locked") << w[2] << " is a piece of the puzzle and must stay put";
  for (const auto& w : linesStartingWith(source, "wire")) EXPECT_EQ(w.back(), "locked") << w[1];
  int judges = 0, labels = 0;
  for (const auto& w : linesStartingWith(source, "gadget")) {
    // A type code of "Stop" counts as the judge and "TxLb" as a label. Exactly one judge is
    // allowed.
    judges += w[1] == "Stop";
    labels += w[1] == "TxLb";
  }
  EXPECT_EQ(judges, 1);
  EXPECT_GE(labels, 2) << "a title and an explanation on the worksheet";
  EXPECT_FALSE(p.limits.empty());
}

TEST_P(ShippedPuzzle, SolutionKeepsToTheTrayAndIsJudgedSolved) {
  const cPuzzleText p = puzzle();
  const cSolutionText s = solution();
  ASSERT_TRUE(p.ok() && s.ok()) << p.error << s.error;
  std::map<std::string, int> used;
  // Counts the gadgets the solution adds, per type code, in its additions only. The puzzle's own
  // pieces are not counted.
  for (const auto& w : linesStartingWith(s.additions, "gadget")) ++used[w[1]];
  for (const auto& [code, n] : used) {
    const auto limit = p.limits.find(code);
    // A code with no entry in the limits is not checked. "limit resten" already gives every
    // unnamed code an entry.
    if (limit != p.limits.end()) {
      EXPECT_LE(n, limit->second) << code << ": more than the tray offers";
    }
  }
  // The puzzle text and the additions are compiled as one source, so the added wires can name the
  // puzzle's gadgets.
  const cInventionTextResult solved = compileInventionText(p.inventionSource + s.additions);
  ASSERT_TRUE(solved.ok()) << solved.error;
  uint32_t ran = 0;
  EXPECT_TRUE(markedSolved(solved.image, s.plan, &ran)) << "the judge did not mark the solution solved";
  // Exactly one verdict, and it is a win: a second verdict or a loss first fails even when the
  // puzzle ends up solved.
  EXPECT_EQ(gVerdicts, std::vector<bool>{true}) << "one verdict, with the winner's sound";
  // Stopping before the planned time shows the judge ended the run rather than the plan running
  // out.
  EXPECT_LT(ran, s.plan.milliseconds) << "the judge stops the invention";
}

TEST_P(ShippedPuzzle, LeftAloneItIsNotSolved) {
  const cSolutionText s = solution();
  ResourceMap map;
  ASSERT_TRUE(map.loadMap(ZANBEL_PUZZLE_FILE));
  const auto image = map.getData(kPuzzleKey, uint32_t(number()));
  ASSERT_TRUE(image);
  // The shipped image runs with the solution's input but without its added gadgets, so the input
  // alone must not solve the puzzle.
  EXPECT_FALSE(markedSolved(*image, s.plan)) << "the puzzle solved itself";
  EXPECT_TRUE(gVerdicts.empty()) << "the judge gave a verdict on the puzzle left alone";
}

namespace {
// "03-plus.txt" runs as Puzzles/ShippedPuzzle.X/03_plus.
std::string testName(const ::testing::TestParamInfo<std::string>& param) {
  // Cut at the first '.' and replace every character that is not a letter or digit. Test names
  // allow only letters, digits and underscores.
  std::string n = param.param.substr(0, param.param.find('.'));
  std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
  return n;
}
}  // namespace

// puzzleNames runs when the tests are registered, so a puzzle file added to the folder becomes a
// test case without further changes.
INSTANTIATE_TEST_SUITE_P(Puzzles, ShippedPuzzle, ::testing::ValuesIn(puzzleNames()), testName);
