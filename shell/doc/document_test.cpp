/*
 * Tests the document rules that need no window: the title base name and window title, the
 * file-name check and its message, the safe save, the menu state, and the fit arithmetic from
 * fit.h. The safe-save tests use the real file layer, or cFailingFiles, which wraps it, fails at
 * one chosen step and records the temporary path it made. Each SafeSave test works in its own
 * folder, named from the process id and the test name, which SetUp empties and TearDown removes,
 * so counting entries measures only what a save left behind.
 */
#include "shell/doc/document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "shell/doc/fit.h"

namespace {

namespace fs = std::filesystem;

TEST(DocumentTitle, BaseNameInLowerCaseWithoutFolderAndExtension) {
  struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/a/ROBOT.WGT", "robot"}, {"udennavn.wgt", "udennavn"}, {"/x/Min.Wgt", "min"},
      {"/x/y/robot_2-b.wgt", "robot_2-b"}, {"plain", "plain"}, {"/x/.skjult", ".skjult"},
  };
  // A leading dot is not taken as an extension (".skjult" stays ".skjult"), and a name with no dot
  // ("plain") comes back whole.
  for (const auto& c : cases) EXPECT_EQ(titleBaseName(c.path), c.title) << c.path;

  cFile file;
  EXPECT_EQ(windowTitle(file), "Zanbel - udennavn");
  file.path = "/home/b/ROBOT.WGT";
  // displayName falls back to the untitled name until hasFile is set, so a path alone does not
  // change the title.
  EXPECT_EQ(windowTitle(file), "Zanbel - udennavn") << "no file yet: the untitled name";
  file.hasFile = true;
  EXPECT_EQ(windowTitle(file), "Zanbel - robot");
  // An open puzzle wins over the file: "Hovedbrud" is lowered to "hovedbrud".
  file.puzzleOpen = true;
  EXPECT_EQ(windowTitle(file), "Zanbel - hovedbrud");
}

TEST(DocumentFileName, OnlyAsciiLettersDigitsUnderscoreAndHyphen) {
  struct {
    const char* path;
    bool ok;
  } cases[] = {
      {"/h/robot_2-b.wgt", true},  {"/h/min opfindelse.wgt", false}, {"/h/æble.wgt", false},
      {"/h/Robot.WGT", true},      {"/h/blå.wgt", false},            {"/h/a.b.wgt", false},
      {"/h/.wgt", false},          {"/h/robot", true},               {"/mit sted/robot.wgt", true},
      {"/h/100%.wgt", false},
  };
  // Only the base name is checked, so the space in the folder "/mit sted" passes, while "a.b.wgt"
  // fails because only the last extension is dropped and "a.b" keeps a dot.
  for (const auto& c : cases) EXPECT_EQ(isValidFileName(c.path), c.ok) << c.path;
  EXPECT_EQ(invalidFileNameText("/h/æble.wgt"), "/h/æble.wgt\nFilnavnet er ugyldigt");
}

// A file layer that fails at one step, as a full disk would.
class cFailingFiles : public cFileLayer {
 public:
  // none lets every step through to the real layer; any other value fails only that step.
  enum Step { none, createStep, writeStep, flushStep, renameStep } failAt = none;
  int createBeside(const std::string& beside, std::string& temp) override {
    // Nothing is created here, so made stays empty.
    if (failAt == createStep) return -1;
    const int fd = cFileLayer::createBeside(beside, temp);
    made = temp;
    return fd;
  }
  bool writeAll(int fd, std::span<const uint8_t> bytes) override {
    // Half the bytes get there before the disk is full.
    if (failAt == writeStep) return cFileLayer::writeAll(fd, bytes.first(bytes.size() / 2)) && false;
    return cFileLayer::writeAll(fd, bytes);
  }
  // The short-circuit means the real flush is never called on flushStep.
  bool flush(int fd) override { return failAt != flushStep && cFileLayer::flush(fd); }
  bool renameOver(const std::string& from, const std::string& to) override {
    // The rename is never attempted, so the temporary file still exists and must be removed by the
    // save.
    return failAt != renameStep && cFileLayer::renameOver(from, to);
  }
  std::string made;
};

class SafeSave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zbsave-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left from an earlier run that stopped before TearDown.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  int filesIn() { return int(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
  fs::path dir;
};

TEST_F(SafeSave, ReplacesTheOldFileWhole) {
  const fs::path target = dir / "robot.wgt";
  std::ofstream(target) << "gammel";
  // A mode other than the default for new files, so the check below proves the save carries the
  // old file's permissions over to its replacement.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string text = "ny opfindelse";
  ASSERT_TRUE(saveFileSafely(target.string(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  EXPECT_EQ(contents(target), text);
  EXPECT_EQ(filesIn(), 1) << "nothing is left beside it";
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SafeSave, AnyFailingStepLeavesTheOldFileAndNoPartialOne) {
  const fs::path target = dir / "robot.wgt";
  const std::string text(100000, 'x');
  // 100000 bytes, so a write that fails halfway still leaves 50000 bytes in the temporary file.
  for (auto step : {cFailingFiles::createStep, cFailingFiles::writeStep, cFailingFiles::flushStep, cFailingFiles::renameStep}) {
    std::ofstream(target) << "gammel";
    cFailingFiles files;
    files.failAt = step;
    EXPECT_FALSE(saveFileSafely(target.string(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                                files))
        << step;
    EXPECT_EQ(contents(target), "gammel") << step;
    // One entry means the temporary file was removed and only the old file remains.
    EXPECT_EQ(filesIn(), 1) << step;
  }
  // No old file: none is made.
  fs::remove(target);
  cFailingFiles files;
  files.failAt = cFailingFiles::writeStep;
  EXPECT_FALSE(saveFileSafely(target.string(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), files));
  // Zero entries: the failed write left neither a partial target nor a temporary file.
  EXPECT_EQ(filesIn(), 0);
}

TEST_F(SafeSave, AFolderThatIsNotThereFails) {
  const std::string text = "x";
  // The missing folder makes the first step, creating the file beside the target, fail.
  EXPECT_FALSE(saveFileSafely((dir / "mangler" / "a.wgt").string(),
                              std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
}

bool enabled(const cMenuState& s, uint16_t id) {
  for (const auto& [command, on] : s.enabled)
    if (command == id) return on;
  // A command missing from the list fails the test, and false is returned so the caller can carry
  // on.
  ADD_FAILURE() << "no state for " << id;
  return false;
}

TEST(MenuState, RunningTurnsTheEditorsCommandsOff) {
  cMenuInputs in;
  in.running = true;
  in.canUndo = in.modified = in.hasFile = true;
  const cMenuState s = menuState(in);
  for (const auto& [id, on] : s.enabled) EXPECT_FALSE(on) << id;
  // All 17 enabled entries are off while running, even with undo, changes and a file.
  EXPECT_EQ(s.enabled.size(), 17u);
}

TEST(MenuState, EditingFollowsUndoModifiedAndFile) {
  struct {
    bool canUndo, modified, hasFile, puzzle;
    bool undo, save, revert;
  } cases[] = {
      {false, false, false, false, false, false, false},
      {true, false, false, false, true, false, false},
      {false, true, false, false, false, true, false},   // modified, but nothing to go back to
      {false, true, true, false, false, true, true},
      {false, true, false, true, false, true, true},     // a puzzle can be reverted
      {false, false, true, true, false, false, false},   // nothing changed: nothing to revert
  };
  for (const auto& c : cases) {
    cMenuInputs in;
    in.canUndo = c.canUndo;
    in.modified = c.modified;
    in.hasFile = c.hasFile;
    in.puzzleOpen = c.puzzle;
    const cMenuState s = menuState(in);
    EXPECT_EQ(enabled(s, kCmdUndo), c.undo);
    EXPECT_EQ(enabled(s, kCmdSave), c.save);
    EXPECT_EQ(enabled(s, kCmdRevert), c.revert);
    for (uint16_t id : {kCmdNew, kCmdOpen, kCmdSaveAs, kCmdExport, kCmdImport, kCmdPrint, kCmdFit, kCmdRemoveAll, kCmdAbout})
      EXPECT_TRUE(enabled(s, id)) << id;
  }
}

TEST(MenuState, OneCheckOnTheCurrentBackground) {
  struct {
    uint16_t background, command;
  } cases[] = {{0, kCmdBackgroundNone}, {700, kCmdBackgroundSand}, {701, kCmdBackgroundWaves}, {702, kCmdBackgroundSteel}};
  for (const auto& c : cases) {
    cMenuInputs in;
    in.background = c.background;
    const cMenuState s = menuState(in);
    ASSERT_EQ(s.checked.size(), 4u);
    for (const auto& [id, on] : s.checked) EXPECT_EQ(on, id == c.command) << c.background << " " << id;
    EXPECT_EQ(backgroundOfCommand(c.command), c.background);
  }
}

TEST(FitArithmetic, TheWindowsScreenAndItsEdges) {
  // The edges 15 and 625 pass, but moving one unit further out (14 or 626) fails.
  EXPECT_TRUE(alreadyFittedForWindows(cRect(15, 15, 465, 625)));
  EXPECT_FALSE(alreadyFittedForWindows(cRect(15, 15, 465, 626)));
  EXPECT_FALSE(alreadyFittedForWindows(cRect(14, 15, 465, 625)));
  EXPECT_TRUE(fitsPlayerScreen(cRect(15, 15, 465, 625)));
  EXPECT_FALSE(fitsPlayerScreen(cRect(14, 15, 465, 625)));
  // A 14-unit margin on each side: 720 x 540 gives top and left 14, bottom 540-14=526 and right
  // 720-14=706.
  EXPECT_EQ(fitTarget(720, 540), cRect(14, 14, 526, 706));
}

TEST(FitArithmetic, AxesScaleIndependently) {
  // 1000 x 300 into 640 x 480: x shrinks to 612/1000, y keeps its scale.
  const cFit f = computeFit(cRect(100, 20, 400, 1020), fitTarget(640, 480));
  ASSERT_TRUE(f.needed);
  EXPECT_DOUBLE_EQ(f.scaleH, 612.0 / 1000.0);
  EXPECT_DOUBLE_EQ(f.scaleV, 1.0);
  EXPECT_DOUBLE_EQ(f.offsetH, 14 - 20 * 612.0 / 1000.0);
  EXPECT_DOUBLE_EQ(f.offsetV, 0) << "the y extent already lies inside";
}

TEST(FitArithmetic, InsideNeedsNothingAndAShiftMovesOnly) {
  EXPECT_FALSE(computeFit(cRect(20, 20, 400, 600), fitTarget(640, 480)).needed);
  // An empty extent needs no fit at all.
  EXPECT_FALSE(computeFit(cRect(), fitTarget(640, 480)).needed);
  // Small enough but too far right: moved back to the margin, not scaled.
  const cFit f = computeFit(cRect(20, 700, 100, 900), fitTarget(640, 480));
  ASSERT_TRUE(f.needed);
  EXPECT_DOUBLE_EQ(f.scaleH, 1.0);
  // A width of 200 fits within 612, but the right edge 900 lies past it, so the invention only
  // moves: 700 shifts to the margin 14.
  EXPECT_DOUBLE_EQ(f.offsetH, 14 - 700);
  // Above the top edge: moved down.
  const cFit up = computeFit(cRect(-50, 20, 100, 200), fitTarget(640, 480));
  // The top edge -50 moves down to 14, an offset of 64.
  EXPECT_DOUBLE_EQ(up.offsetV, 14 + 50);
}

}  // namespace
