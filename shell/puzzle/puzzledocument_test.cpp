/*
 * Runs openPuzzleCommand and Revert through a real cDocument, against a puzzle file that the
 * fixture compiles from text. The host sends reload and close requests to reloadPuzzleInto and the
 * shared puzzle, and a scripted chooser returns a set puzzle number. The tests check locks, tray
 * limits, titles and the Done setting. They also check that any failed or cancelled open leaves
 * the child's invention and the document's file state unchanged.
 */
#include "shell/puzzle/puzzledocument.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/engine_testing.h"
#include "engine/kinds.h"
#include "engine/memoryprobe.h"
#include "export/standalone.h"
#include "shell/core/alert.h"
#include "shell/core/puzzlehook.h"
#include "shell/core/settings.h"
#include "tools/invention/inventiontext.h"

namespace fs = std::filesystem;
using namespace enginetest;

namespace {

// Puzzle 1: a locked number and a locked stopper with a locked wire between;
// puzzle 2: a lone locked number and one AND gate in the tray.
const char* kPuzzles[] = {
    "gadget MiCo en x 50 y 50 locked\n"
    "gadget Stop dommer x 300 y 50 locked\n"
    "wire en.0 -> dommer.0 locked\n",
    "gadget MiCo to x 80 y 80 locked\n"
    "limit AndG 1\n",
};

// Keeps a reference to the fixture's worksheet pointer, not the worksheet, because the host is
// built before SetUp fills in wsPointer.
class cPuzzleHost : public cDocumentHost {
 public:
  cPuzzleHost(cWorksheetPane*& ws, cPuzzle& puzzle) : ws_(ws), puzzle_(puzzle) {}
  void titleChanged(const std::string& title) override { titles.push_back(title); }
  bool reloadPuzzle() override { return reloadPuzzleInto(*ws_, puzzle_); }
  void closePuzzle() override { puzzle_.close(); }
  std::vector<std::string> titles;

 private:
  cWorksheetPane*& ws_;
  cPuzzle& puzzle_;
};

// Returns the scripted puzzle number, where 0 stands for Annuller, and counts how often the list
// was shown.
class cPick : public cPuzzleChooser {
 public:
  int number = 0;
  int shown = 0;
  int choose(cPuzzleChoice&) override {
    ++shown;
    return number;
  }
};

class PuzzleDocument : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = fs::temp_directory_path() / ("zbpuzzledoc-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    setSettingsPath((dir / "ZANBEL.INI").string());
    writeSetting("ZanbelHome", dir.c_str());
    puzzle.setPath((dir / "zanbel.pzl").string());
    // wsPointer must be set before any reload can reach the host.
    wsPointer = ws.get();
    doc = std::make_unique<cDocument>(*ws, host);
  }
  void TearDown() override {
    // Clears the solved hook set on opening and closes the shared puzzle, so the next test does
    // not start with a puzzle open or a hook in place.
    setPuzzleSolvedHook(nullptr);
    puzzle.close();
    doc.reset();
    EngineTest::TearDown();
    fs::remove_all(dir);
  }
  // Compiles each text source and writes it as a record numbered from 1 under kPuzzleKey. A final
  // done record marks both puzzles unsolved.
  void writePuzzleFile() {
    std::vector<uint8_t> bytes;
    uint32_t n = 0;
    for (const char* source : kPuzzles) {
      const cInventionTextResult r = compileInventionText(source);
      // A failed ASSERT here returns only from this helper. The test continues without a complete
      // file.
      ASSERT_TRUE(r.ok()) << r.error;
      const auto record = puzzleRecord(kPuzzleKey, ++n, "Hovedbrud", r.image);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    const auto done = puzzleRecord(kDoneKey, 1, "", doneRecordData({false, false}));
    bytes.insert(bytes.end(), done.begin(), done.end());
    std::ofstream(puzzle.path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  bool open(int n) {
    pick.number = n;
    return openPuzzleCommand(*doc, *ws, host, pick, puzzle);
  }
  cScriptedUserInterface& ui() { return hp.scriptedUi(); }
  // Four gadgets of the child's own.
  void buildInvention() {
    // Four MiCo gadgets 60 points apart, all unlocked.
    for (int i = 0; i < 4; ++i) add(makeTypeCode("MiCo"), cPoint(int16_t(100 + 60 * i), 100));
  }

  fs::path dir;
  cPuzzle& puzzle = thePuzzle();
  cWorksheetPane* wsPointer = nullptr;
  cPuzzleHost host{wsPointer, puzzle};
  cPick pick;
  std::unique_ptr<cDocument> doc;
};

}  // namespace

TEST_F(PuzzleDocument, ThePuzzleOpensUnderItsOwnNameWithItsLocksAndLimits) {
  writePuzzleFile();
  ASSERT_TRUE(open(1));
  const cFile& file = doc->file();
  EXPECT_TRUE(file.puzzleOpen);
  EXPECT_TRUE(puzzle.isOpen());
  EXPECT_EQ(file.displayName(), "Hovedbrud");
  ASSERT_FALSE(host.titles.empty());
  EXPECT_EQ(host.titles.back(), "Zanbel - hovedbrud");
  EXPECT_TRUE(file.hasFile);
  EXPECT_FALSE(file.modified);
  ASSERT_EQ(countGadgets(), 2);
  // Every gadget and the wire come from the puzzle locked, and puzzle 1 sets no tray limits.
  for (cGadget* g : ws->gadgets) EXPECT_TRUE(g->locked);
  ASSERT_EQ(ws->wires.count(), 1);
  EXPECT_EQ(ws->limits.limitCount(), 0);

  // A second puzzle replaces the first, without asking: a puzzle is never saved by itself.
  doc->setModified();
  // The document is marked modified, yet no question comes, because a puzzle is open.
  ASSERT_TRUE(open(2));
  EXPECT_TRUE(ui().messages().empty());
  EXPECT_EQ(countGadgets(), 1);
  EXPECT_EQ(ws->wires.count(), 0);
  EXPECT_EQ(puzzle.current(), 2);
  EXPECT_EQ(ws->limits.limit(kindByCode("AndG"_tc)->number), 1) << "the tray offers what the puzzle allows";
  EXPECT_EQ(ws->limits.limitCount(), 1);
}

TEST_F(PuzzleDocument, UnsavedWorkIsOfferedForSavingFirst) {
  writePuzzleFile();
  buildInvention();
  doc->setModified();
  ui().answerNext(cMessageResult::cancel);
  EXPECT_FALSE(open(1));
  // Cancel from the save question ends the command before the chooser is shown.
  EXPECT_EQ(pick.shown, 0) << "Annuller ends the command before the list";
  EXPECT_EQ(countGadgets(), 4);
  ASSERT_EQ(ui().messages().size(), 1u);
  EXPECT_EQ(ui().messages()[0].request.text, "Gem ændringerne i udennavn.wgt?");

  ui().answerNext(cMessageResult::no);
  EXPECT_TRUE(open(1));
  EXPECT_EQ(countGadgets(), 2);
}

TEST_F(PuzzleDocument, NothingChangesWhenNothingIsOpened) {
  buildInvention();
  // With no puzzle file there is one alert and no list, and the worksheet keeps its four gadgets.
  EXPECT_FALSE(open(1)) << "no puzzle file";
  EXPECT_EQ(pick.shown, 0);
  EXPECT_EQ(ui().messages().size(), 1u) << "alert 5";
  writePuzzleFile();
  EXPECT_FALSE(open(0)) << "Annuller";
  EXPECT_EQ(countGadgets(), 4);
  EXPECT_FALSE(doc->file().puzzleOpen);
  EXPECT_FALSE(puzzle.isOpen());
}

TEST_F(PuzzleDocument, APuzzleThatCannotBeReadLeavesTheChildsInvention) {
  writePuzzleFile();
  buildInvention();
  const std::vector<uint8_t> before = save();
  // failAfter 1 makes the read fail partway, after an earlier memory check passed.
  setMemoryProbeLimit({.failAfter = 1});  // memory runs out part of the way through the puzzle
  EXPECT_FALSE(open(1));
  setMemoryProbeLimit({});
  EXPECT_EQ(save(), before) << "the child's own invention, whole";
  EXPECT_FALSE(doc->file().puzzleOpen);
  // The puzzle is closed, so a win reported now marks nothing.
  EXPECT_FALSE(puzzle.isOpen()) << "a win now would mark nothing";
  EXPECT_EQ(doc->file().displayName(), "udennavn.wgt");
  ASSERT_FALSE(ui().messages().empty());
  EXPECT_EQ(ui().messages().back().request.text, cAlert::text(10));

  ASSERT_TRUE(open(1)) << "with memory enough it opens";
  EXPECT_EQ(countGadgets(), 2);
}

TEST_F(PuzzleDocument, SaveFromAPuzzleAsksForANameAndWritesItUnlocked) {
  writePuzzleFile();
  ASSERT_TRUE(open(1));
  doc->setModified();
  const std::string mine = (dir / "min.wgt").string();
  ui().chooseNext(mine);
  ASSERT_TRUE(doc->save());
  ASSERT_FALSE(ui().dialogs().empty());
  // The save dialog proposes the puzzle's name, and the saved copy is unlocked and no longer a
  // puzzle.
  EXPECT_EQ(ui().dialogs().back().initialName, "Hovedbrud.wgt");
  EXPECT_FALSE(doc->file().puzzleOpen);
  EXPECT_FALSE(puzzle.isOpen()) << "the puzzle is closed with the save";
  for (cGadget* g : ws->gadgets) EXPECT_FALSE(g->locked);

  // Winning now marks nothing: the invention is the child's own.
  reportPuzzleSolved();
  char done[16];
  // Done keeps the default "-" passed to readSetting, so no puzzle was marked.
  readSetting("Done", "-", done, sizeof done);
  EXPECT_STREQ(done, "-");
}

TEST_F(PuzzleDocument, RevertLoadsThePuzzleAgainAndAWinMarksIt) {
  writePuzzleFile();
  ASSERT_TRUE(open(1));
  // lockEdit is set around removeEverything to clear the puzzle's locked gadgets, which leaves a
  // modified worksheet for Revert to restore.
  ws->lockEdit = true;
  ws->removeEverything();
  ws->lockEdit = false;
  doc->setModified();
  ui().answerNext(cMessageResult::ok);
  ASSERT_TRUE(doc->revert());
  EXPECT_EQ(countGadgets(), 2);
  EXPECT_FALSE(doc->file().modified);
  EXPECT_TRUE(puzzle.isOpen());

  // The judge's winner reaches the open puzzle through the hook set on opening.
  reportPuzzleSolved();
  char done[16];
  readSetting("Done", "-", done, sizeof done);
  // "1" shows the hook from opening reached puzzle 1, which Revert kept open.
  EXPECT_STREQ(done, "1");
}

TEST_F(PuzzleDocument, ExportFromAPuzzleProposesTheNameHovedbrud) {
  writePuzzleFile();
  ASSERT_TRUE(open(1));
  const std::string templ = (dir / "ZANBEL.SLF").string();
  // The template text is no valid program, but the dialog is cancelled before the template is
  // used.
  std::ofstream(templ, std::ios::binary) << "skabelon";
  ui().chooseNext(std::nullopt);
  EXPECT_FALSE(doc->exportStandAlone(templ, (dir / "zanbel").string()));
  ASSERT_FALSE(ui().dialogs().empty());
  EXPECT_EQ(ui().dialogs().back().initialName, proposedProgramName("Hovedbrud"));
  EXPECT_EQ(ui().dialogs().back().initialName.substr(0, 9), "Hovedbrud");
  EXPECT_TRUE(doc->file().puzzleOpen) << "a cancelled export leaves the puzzle open";
}
