// The file commands driven through the headless platform: its message boxes
// and file dialogs answer from scripts, and every question is kept.
#include "shell/doc/filecommands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/disk_testing.h"
#include "base/resource_fixtures.h"
#include "engine/engine_testing.h"
#include "engine/memoryprobe.h"
#include "shell/core/alert.h"
#include "shell/core/settings.h"
#include "shell/doc/fit.h"

namespace {

namespace fs = std::filesystem;
using namespace enginetest;

// Plays the document's host for the tests. It keeps the last window title, counts gather questions
// and exit requests, and answers each question from fields that a test sets beforehand.
class cScriptedHost : public cDocumentHost {
 public:
  void titleChanged(const std::string& t) override { title = t; }
  cMessageResult askGatherForSave(bool& remember) override {
    ++gatherAsked;
    remember = rememberAnswer;
    return gatherAnswer;
  }
  // Keeps the index the document preselected in presetSize, so a test can check it, and hands back
  // chosenSize as the user's pick.
  cMessageResult askFitSize(int& index) override {
    presetSize = index;
    index = chosenSize;
    return fitAnswer;
  }
  void postExit() override { ++exits; }
  std::string title;
  int exits = 0;
  int gatherAsked = 0;
  bool rememberAnswer = false;
  cMessageResult gatherAnswer = cMessageResult::no;
  // presetSize starts at -1, so a value of -1 means the fit dialog was never shown.
  int presetSize = -1, chosenSize = 0;
  cMessageResult fitAnswer = cMessageResult::cancel;
};

// Writes only the first half of the bytes through the real layer and then reports failure. A save
// therefore meets a write that failed part of the way through.
class cDiskFullAfterHalf : public cFileLayer {
 public:
  bool writeAll(int fd, std::span<const uint8_t> bytes) override {
    cFileLayer::writeAll(fd, bytes.first(bytes.size() / 2));
    return false;
  }
};

// Each test gets its own temporary folder, named by process id and test name. The settings file
// lives in that folder and ZanbelHome points to it, so save dialogs start there.
class FileCommands : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = fs::temp_directory_path() /
          ("zbdoc-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left in the folder by an earlier run that stopped before TearDown.
    fs::remove_all(dir);
    fs::create_directories(dir);
    setSettingsPath((dir / "ZANBEL.INI").string());
    writeSetting("ZanbelHome", dir.c_str());
    // The document is built last, after the settings exist, over the engine's worksheet with the
    // scripted host and the real file layer.
    doc = std::make_unique<cDocument>(*ws, host, files);
  }
  void TearDown() override {
    // The document is released before the engine's teardown, because it refers to the worksheet.
    doc.reset();
    EngineTest::TearDown();
    fs::remove_all(dir);
  }
  cScriptedUserInterface& ui() { return hp.scriptedUi(); }
  std::string path(const char* name) { return (dir / name).string(); }
  // Three gadgets, the middle one with three wires.
  void buildInvention() {
    cTestKind* a = add(makeTypeCode("MiCo"), cPoint(100, 100));
    cTestKind* g = add(makeTypeCode("AndG"), cPoint(100, 300));
    cTestKind* c = add(makeTypeCode("Stop"), cPoint(100, 500));
    cTestKind* d = add(makeTypeCode("MiCo"), cPoint(300, 100));
    wire(a, 0, g, 0, {cPoint(60, 200)});
    wire(d, 0, g, 1);
    wire(g, 2, c, 0);
  }
  // Gathered: every gadget's position lies in the screen less the margin (their sizes stay as they were).
  bool gathered(int width, int height) {
    // Checks only positions, against the half-open target: a point on the right or bottom edge
    // counts as outside. An empty worksheet counts as gathered.
    const cRect target = fitTarget(width, height);
    for (auto* n = ws->gadgets.head(); n; n = n->next) {
      const cPoint p = n->data->position;
      if (p.h < target.left || p.h >= target.right || p.v < target.top || p.v >= target.bottom) return false;
    }
    return true;
  }
  // Reads the whole file as raw bytes. A file that does not exist gives an empty string.
  std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path dir;
  cScriptedHost host;
  cFileLayer files;
  std::unique_ptr<cDocument> doc;
};

// Scripted names are used in order: the name with a space and the name with æ are both refused
// with the invalid-name message, and the third is saved. That makes three dialogs and two
// messages.
TEST_F(FileCommands, SaveAsRefusesBadNamesAndShowsTheDialogAgain) {
  buildInvention();
  doc->setModified();
  ui().chooseNext(path("min opfindelse.wgt"));
  ui().chooseNext(path("æble.wgt"));
  ui().chooseNext(path("robot_2-b.wgt"));
  ASSERT_TRUE(doc->saveAs());
  ASSERT_EQ(ui().dialogs().size(), 3u);
  ASSERT_EQ(ui().messages().size(), 2u);
  EXPECT_EQ(ui().messages()[0].request.text, path("min opfindelse.wgt") + "\nFilnavnet er ugyldigt");
  EXPECT_EQ(ui().messages()[1].request.text, path("æble.wgt") + "\nFilnavnet er ugyldigt");
  const cFileDialogRequest& first = ui().dialogs()[0];
  EXPECT_TRUE(first.save);
  EXPECT_EQ(first.title, "Gem opfindelse som");
  EXPECT_EQ(first.initialName, "udennavn.wgt");
  EXPECT_EQ(first.initialFolder, dir.string());
  EXPECT_EQ(first.defaultExtension, "wgt");
  ASSERT_EQ(first.filters.size(), 1u);
  EXPECT_EQ(first.filters[0].description, "Gemte opfindelser (*.wgt)");
  // After a refusal the dialog reopens with the rejected name already filled in.
  EXPECT_EQ(ui().dialogs()[1].initialName, "min opfindelse.wgt") << "what was typed comes back";

  EXPECT_TRUE(fs::exists(path("robot_2-b.wgt")));
  EXPECT_FALSE(fs::exists(path("min opfindelse.wgt")));
  EXPECT_EQ(host.title, "Zanbel - robot_2-b");
  EXPECT_FALSE(doc->file().modified);
  EXPECT_TRUE(doc->file().hasFile);
}

TEST_F(FileCommands, SavedInventionOpensAgainAsItWas) {
  buildInvention();
  // save() is the fixture's byte image of the worksheet. Comparing it after New and Open shows the
  // file round trip loses nothing.
  const std::vector<uint8_t> before = save();
  ui().chooseNext(path("robot.wgt"));
  ASSERT_TRUE(doc->saveAs());
  ASSERT_TRUE(doc->newDocument());
  EXPECT_EQ(countGadgets(), 0);
  EXPECT_EQ(host.title, "Zanbel - udennavn");
  ui().chooseNext(path("robot.wgt"));
  ASSERT_TRUE(doc->open());
  EXPECT_EQ(ui().dialogs().back().title, "Åbn opfindelse");
  EXPECT_FALSE(ui().dialogs().back().save);
  EXPECT_EQ(save(), before);
  EXPECT_EQ(host.title, "Zanbel - robot");
  EXPECT_FALSE(doc->file().modified);
  // Opening starts with no undo history, even though there were edits before New.
  EXPECT_FALSE(undoStore().canUndo());
}

TEST_F(FileCommands, AWriteErrorKeepsTheOldFileAndTheChanges) {
  buildInvention();
  ui().chooseNext(path("robot.wgt"));
  ASSERT_TRUE(doc->saveAs());
  const std::string old = contents(path("robot.wgt"));
  add(makeTypeCode("MiCo"), cPoint(400, 400));
  doc->setModified();

  // The size of the image lets the second case make the disk fill exactly half way through.
  const size_t size = save().size();
  cDiskFullAfterHalf half;
  // Three ways a save can fail: the layer itself fails, or a cDiskFillsAt is held at size/2 bytes
  // or at 0 bytes. The cDiskFillsAt exists only around the save call.
  const struct {
    const char* what;
    cFileLayer* layer;
    std::optional<uint64_t> diskFillsAt;
  } cases[] = {
      {"the file layer stops half way", &half, std::nullopt},
      {"the disk fills half way through", &files, size / 2},
      {"the disk is full", &files, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A second document over the same worksheet, given the failing layer, with the file state
    // copied. Save then goes straight to robot.wgt with no dialog.
    cDocument failing(*ws, host, *c.layer);
    failing.file() = doc->file();
    ui().forget();
    std::optional<cDiskFillsAt> full;
    if (c.diskFillsAt) full.emplace(*c.diskFillsAt);
    EXPECT_FALSE(failing.save());
    full.reset();
    ASSERT_EQ(ui().messages().size(), 1u);
    EXPECT_EQ(ui().messages()[0].request.text, cAlert::text(4));
    EXPECT_EQ(contents(path("robot.wgt")), old);
    EXPECT_TRUE(failing.file().modified);
    EXPECT_EQ(failing.file().path, path("robot.wgt"));
    // Only two entries in the folder means a failed save leaves no extra or temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "robot.wgt and ZANBEL.INI only";
  }
}

// Too little memory for the buffer of a save: the undo step goes to make
// room, the invention is saved, and the program says goodbye; with no room
// even then, alert 10, and nothing is written or lost.
TEST_F(FileCommands, ASaveWithLittleMemoryDropsTheUndoStepOrSaysSo) {
  buildInvention();
  ui().chooseNext(path("robot.wgt"));
  ASSERT_TRUE(doc->saveAs());
  const struct {
    const char* what;
    int64_t spareAfterImage;  // the budget less the buffer the save needs
    bool saved;
    const char* message;
  } cases[] = {
      {"room once the undo step is gone", 0, true,
       "Din opfindelse blev gemt, \nmen der er for lidt hukommelse til at fortsætte.\nPå gensyn!\n"},
      {"no room at all", -1, false, "Der er for lidt hukommelse til at udføre handlingen"},
  };
  // Each case places its new gadget 40 points further along (440, then 480), so the two images
  // differ.
  int16_t row = 400;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string old = contents(path("robot.wgt"));
    // Takes an undo snapshot first, so there is an undo step the save can drop to make room.
    undoStore().snapshot(*ws);
    add(makeTypeCode("MiCo"), cPoint(row += 40, 400));
    doc->setModified();
    const std::vector<uint8_t> image = save();
    ui().forget();
    host.exits = 0;
    // The budget is the image size plus spare. At 0 spare the buffer fits exactly once the undo
    // step is gone. At -1 it is one byte short, so the save fails.
    setMemoryProbeLimit({.budget = int64_t(image.size()) + c.spareAfterImage});
    EXPECT_EQ(doc->save(), c.saved);
    setMemoryProbeLimit({});
    ASSERT_EQ(ui().messages().size(), 1u);
    EXPECT_EQ(ui().messages()[0].request.text, c.message);
    // Holds in both cases: the undo step is dropped before the save knows whether the room is
    // enough.
    EXPECT_FALSE(undoStore().canUndo()) << "the undo step made room";
    // Only a save that succeeded under low memory asks the host to exit.
    EXPECT_EQ(host.exits, c.saved ? 1 : 0);
    EXPECT_EQ(doc->file().modified, !c.saved);
    EXPECT_EQ(contents(path("robot.wgt")), c.saved ? std::string(image.begin(), image.end()) : old);
    EXPECT_EQ(save(), image) << "the invention on the worksheet is as it was";
  }
}

// Each answerNext is used up by the one save question that the following command asks.
TEST_F(FileCommands, AskToSaveBeforeNewAndOpen) {
  buildInvention();
  doc->setModified();
  // Cancel: nothing happens.
  ui().answerNext(cMessageResult::cancel);
  EXPECT_FALSE(doc->newDocument());
  EXPECT_EQ(countGadgets(), 4);
  EXPECT_EQ(ui().messages().back().request.text, "Gem ændringerne i udennavn.wgt?");
  // Yes, then the save dialog cancelled: New ends too.
  ui().answerNext(cMessageResult::yes);
  // A nullopt choice cancels the save dialog, so the Yes answer saves nothing and New stops.
  ui().chooseNext(std::nullopt);
  EXPECT_FALSE(doc->newDocument());
  EXPECT_EQ(countGadgets(), 4);
  // No: the changes go.
  ui().answerNext(cMessageResult::no);
  EXPECT_TRUE(doc->newDocument());
  EXPECT_EQ(countGadgets(), 0);
  // Not modified: no question.
  ui().forget();
  EXPECT_TRUE(doc->newDocument());
  EXPECT_TRUE(ui().messages().empty());
}

TEST_F(FileCommands, ClosingAsksOnlyWithChanges) {
  // An untouched empty document returns true without asking.
  EXPECT_TRUE(doc->saveIfModified());
  EXPECT_TRUE(ui().messages().empty());
  buildInvention();
  doc->setModified();
  ui().answerNext(cMessageResult::cancel);
  EXPECT_FALSE(doc->saveIfModified());
  ui().answerNext(cMessageResult::yes);
  ui().chooseNext(path("slut.wgt"));
  EXPECT_TRUE(doc->saveIfModified());
  EXPECT_TRUE(fs::exists(path("slut.wgt")));
}

// A missing file shows alert 3 and leaves the invention. A file that is not an invention clears
// hasFile, so a later Save must ask for a name instead of overwriting it.
TEST_F(FileCommands, ReadErrorAndForeignFilesLeaveNothingToOverwrite) {
  buildInvention();
  ui().chooseNext(path("findes-ikke.wgt"));
  EXPECT_FALSE(doc->open());
  EXPECT_EQ(ui().messages().back().request.text, cAlert::text(3));
  EXPECT_EQ(countGadgets(), 4) << "a read error changes nothing";

  std::ofstream(path("brev.wgt")) << "Kære mormor";
  ui().chooseNext(path("brev.wgt"));
  EXPECT_FALSE(doc->open());
  EXPECT_FALSE(doc->file().hasFile) << "Save must not write over a file that is not an invention";
  EXPECT_EQ(contents(path("brev.wgt")), "Kære mormor");
  // A dropped file that is not there: nothing, no message.
  ui().forget();
  // Opening by path, as a dropped file does, shows nothing when the file is missing.
  EXPECT_FALSE(doc->open(path("væk.wgt")));
  EXPECT_TRUE(ui().messages().empty());
}

// An invention that cannot be read whole, from a file or out of a
// stand-alone program: memory runs out part of the way (alert 10), or it is
// no invention (alert 7). Nothing half-read stays on the worksheet, the
// invention that was there comes back with its changes, and the document
// still names its own file, so that Save writes where it did before.
TEST_F(FileCommands, AnInventionThatCannotBeReadLeavesTheOneThatWasThere) {
  // A three-gadget invention, different from buildInvention's, saved as andet.wgt. It is the file
  // whose reading runs out of memory.
  add(makeTypeCode("MiCo"), cPoint(100, 100));
  add(makeTypeCode("AndG"), cPoint(100, 300));
  add(makeTypeCode("MiCo"), cPoint(300, 100));
  const std::vector<uint8_t> other = save();
  std::ofstream(path("andet.wgt"), std::ios::binary).write(reinterpret_cast<const char*>(other.data()),
                                                            std::streamsize(other.size()));
  const std::vector<uint8_t> notAnInvention = {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'};
  std::ofstream(path("lyd.wgt"), std::ios::binary) << std::string(notAnInvention.begin(), notAnInvention.end());
  // Wraps an invention's bytes in an ELF built by the fixtures, so that importStandAlone can look
  // for the invention inside a program.
  auto program = [&](const char* name, const std::vector<uint8_t>& invention) {
    const std::vector<uint8_t> elf = fixtures::buildElf(fixtures::buildTree({{1023, 1, 0, invention}}, 0));
    std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(elf.data()),
                                                      std::streamsize(elf.size()));
    return path(name);
  };
  const std::string otherProgram = program("andet", other), soundProgram = program("lyd", notAnInvention);

  struct cCase {
    const char* what;
    std::function<bool()> command;
    bool memoryRunsOut;
    int alert;
  } cases[] = {
      {"opening, memory runs out", [&] { ui().chooseNext(path("andet.wgt")); return doc->open(); }, true, 10},
      {"opening something else", [&] { ui().chooseNext(path("lyd.wgt")); return doc->open(); }, false, 7},
      {"importing, memory runs out", [&] { ui().chooseNext(otherProgram); return doc->importStandAlone(); }, true, 10},
      {"importing something else", [&] { ui().chooseNext(soundProgram); return doc->importStandAlone(); }, false, 7},
  };
  // Every case starts the same way: a fresh invention saved to robot.wgt, then an added Stop and
  // the modified flag, so there are unsaved changes that the failure must keep.
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    ws->removeEverything();
    buildInvention();
    ui().chooseNext(path("robot.wgt"));
    ASSERT_TRUE(doc->saveAs());
    add(makeTypeCode("Stop"), cPoint(400, 400));
    doc->setModified();
    const std::vector<uint8_t> before = save();
    const std::string title = host.title;
    ui().forget();
    // Hence two messages: the save question first, then the alert from the failed read.
    ui().answerNext(cMessageResult::no);  // the changes are not saved first
    if (c.memoryRunsOut) setMemoryProbeLimit({.failAfter = 2});  // the third chunk's check fails
    EXPECT_FALSE(c.command());
    setMemoryProbeLimit({});
    ASSERT_EQ(ui().messages().size(), 2u);
    EXPECT_EQ(ui().messages()[1].request.text, cAlert::text(c.alert));
    EXPECT_EQ(save(), before) << "the invention that was there, whole";
    EXPECT_EQ(doc->file().path, path("robot.wgt"));
    EXPECT_TRUE(doc->file().hasFile);
    EXPECT_FALSE(doc->file().imported);
    EXPECT_TRUE(doc->file().modified);
    EXPECT_EQ(host.title, title);
    // Save still goes to the invention's own file.
    ASSERT_TRUE(doc->save());
    EXPECT_EQ(contents(path("robot.wgt")), std::string(before.begin(), before.end()));
    EXPECT_EQ(contents(path("andet.wgt")), std::string(other.begin(), other.end()));
  }
  // With memory enough, the same commands read it.
  ui().chooseNext(otherProgram);
  EXPECT_TRUE(doc->importStandAlone());
  EXPECT_EQ(save(), other);
}

// Revert with no changes returns false without a question. With changes, Cancel keeps the fifth
// gadget and OK reloads the saved four.
TEST_F(FileCommands, RevertOnlyWithChangesAndAfterTheQuestion) {
  buildInvention();
  ui().chooseNext(path("robot.wgt"));
  ASSERT_TRUE(doc->saveAs());
  ui().forget();
  EXPECT_FALSE(doc->revert());
  EXPECT_TRUE(ui().messages().empty());
  add(makeTypeCode("MiCo"), cPoint(400, 400));
  doc->setModified();
  ui().answerNext(cMessageResult::cancel);
  EXPECT_FALSE(doc->revert());
  EXPECT_EQ(countGadgets(), 5);
  ui().answerNext(cMessageResult::ok);
  EXPECT_TRUE(doc->revert());
  EXPECT_EQ(countGadgets(), 4);
  EXPECT_FALSE(doc->file().modified);
}

TEST_F(FileCommands, SaveTimeFitFollowsTheSetting) {
  add(makeTypeCode("MiCo"), cPoint(100, 100));
  add(makeTypeCode("MiCo"), cPoint(100, 1000));  // far beyond 720
  // Read from the rows: Fit 1 never gathers and Fit 2 always gathers, neither asking. Fit 0 asks.
  // Yes with remember gathers and stores 2, No with remember stores 1, and No alone leaves 0.
  struct {
    int fit;
    cMessageResult answer;
    bool remember;
    bool asked, gathered;
    int fitAfter;
  } cases[] = {
      {1, cMessageResult::yes, false, false, false, 1},
      {2, cMessageResult::no, false, false, true, 2},
      {0, cMessageResult::no, false, true, false, 0},
      {0, cMessageResult::yes, true, true, true, 2},
      {0, cMessageResult::no, true, true, false, 1},
  };
  const std::vector<uint8_t> start = save();
  int n = 0;
  for (const auto& c : cases) {
    // Every row starts from the same worksheet and gets its own file name, so save writes directly
    // and earlier gathering does not carry over.
    load(start);
    writeSettingNumber("Fit", c.fit);
    host.gatherAsked = 0;
    host.gatherAnswer = c.answer;
    host.rememberAnswer = c.remember;
    doc->file().hasFile = true;
    doc->file().path = path(("f" + std::to_string(n++) + ".wgt").c_str());
    ASSERT_TRUE(doc->save());
    EXPECT_EQ(host.gatherAsked, c.asked ? 1 : 0) << n;
    // The check uses 720 x 540, the screen size the save-time gather is expected to use.
    EXPECT_EQ(gathered(720, 540), c.gathered) << n;
    EXPECT_EQ(readSettingNumber("Fit", -1), c.fitAfter) << n;
  }
  // Annuller ends the save.
  load(start);
  writeSettingNumber("Fit", 0);
  // Cancel from the gather question ends the save before any file is written.
  host.gatherAnswer = cMessageResult::cancel;
  doc->file().path = path("annuller.wgt");
  EXPECT_FALSE(doc->save());
  EXPECT_FALSE(fs::exists(path("annuller.wgt")));
}

TEST_F(FileCommands, FitCommandMessagesAndDialog) {
  // An empty worksheet gives "Intet at tilpasse". A single gadget at (100, 100) already counts as
  // fitted, so the second call only gives the other message.
  doc->fitCommand();
  EXPECT_EQ(ui().messages().back().request.text, "Intet at tilpasse");
  add(makeTypeCode("MiCo"), cPoint(100, 100));
  doc->fitCommand();
  EXPECT_EQ(ui().messages().back().request.text, "Skærmen er allerede tilpasset Windows");
  cTestKind* far = add(makeTypeCode("MiCo"), cPoint(200, 1100));
  const cPoint farBefore = far->position;
  // The expected fit uses the same helpers at 640 x 480, the size at index 0 that chosenSize
  // picks.
  const cFit expected = computeFit(inventionExtent(*ws), fitTarget(640, 480));
  ASSERT_LT(expected.scaleH, 1.0);
  writeSettingNumber("FitSize", 3);
  host.fitAnswer = cMessageResult::yes;
  host.chosenSize = 0;
  doc->fitCommand();
  // The dialog is preselected from the FitSize setting, and the size chosen (0) is written back to
  // it.
  EXPECT_EQ(host.presetSize, 3) << "FitSize 3 preselects 1024 x 768";
  EXPECT_EQ(readSettingNumber("FitSize", -1), 0);
  EXPECT_TRUE(gathered(640, 480));
  // Truncated like applyFit, so the expected and actual positions match exactly.
  EXPECT_EQ(far->position.h, int(expected.offsetH + expected.scaleH * farBefore.h));
  EXPECT_EQ(far->position.v, int(expected.offsetV + expected.scaleV * farBefore.v));
  EXPECT_TRUE(doc->file().modified);
  EXPECT_TRUE(undoStore().canUndo());
  // The undo step puts it back.
  undoStore().undo(*ws);
  EXPECT_FALSE(gathered(640, 480));
}

// An export that the disk cannot take leaves the document as it was: the
// same invention, name and changes.
TEST_F(FileCommands, AFailedExportLeavesTheDocumentAsItWas) {
  const std::string templ = path("ZANBEL.SLF");
  // A player template built by the fixtures, holding one 1024-byte resource. Its size sets where
  // the second case's disk fills.
  const std::vector<uint8_t> player = fixtures::buildElf(fixtures::buildTree({{1003, 101, 0, std::vector<uint8_t>(1024, 7)}}, 0));
  std::ofstream(templ, std::ios::binary).write(reinterpret_cast<const char*>(player.data()), std::streamsize(player.size()));
  // The artwork the export copies for the two kinds.
  auto* library = static_cast<cMemoryResourceModule*>(resourceLibraries().gadgetLibrary());
  // The export copies this artwork from the in-memory gadget library for the two kinds used.
  library->add(1004, 1063, frameSet({{cRect(0, 0, 20, 30), 20}}));
  library->add(1004, 1029, frameSet({{cRect(0, 0, 46, 80), 21}}));
  wire(add(makeTypeCode("MiCo"), cPoint(100, 100)), 0, add(makeTypeCode("AndG"), cPoint(100, 300)), 0);
  ws->setBackgroundQuietly(kBackgroundSand);
  ui().chooseNext(path("robot.wgt"));
  ASSERT_TRUE(doc->saveAs());
  ws->gadgets.head()->data->position = cPoint(150, 150);
  doc->setModified();
  const std::vector<uint8_t> before = save();
  const cFile file = doc->file();
  const std::string title = host.title;
  // Fills at byte 0, so nothing can be written, and at a few bytes past the template's size, so
  // the write fails after the template was copied.
  for (const uint64_t fillsAt : {uint64_t(0), uint64_t(player.size() + 4)}) {
    SCOPED_TRACE(fillsAt);
    ui().forget();
    ui().chooseNext(path("robot"));
    {
      const cDiskFillsAt full(fillsAt);
      EXPECT_FALSE(doc->exportStandAlone(templ, path("zanbel")));
    }
    ASSERT_FALSE(ui().messages().empty());
    EXPECT_EQ(ui().messages().back().request.text, cAlert::text(4));
    // No partial program file is left under the chosen name.
    EXPECT_FALSE(fs::exists(path("robot")));
    EXPECT_EQ(save(), before);
    EXPECT_EQ(doc->file().path, file.path);
    EXPECT_EQ(doc->file().modified, file.modified);
    EXPECT_EQ(doc->file().hasFile, file.hasFile);
    EXPECT_EQ(host.title, title);
  }
}

TEST_F(FileCommands, ExportRefusesTheInventionsOwnFile) {
  // A player template an export would succeed with.
  const std::string templ = path("ZANBEL.SLF");
  const std::vector<uint8_t> player = fixtures::buildElf(fixtures::buildTree({}, 0));
  std::ofstream(templ, std::ios::binary).write(reinterpret_cast<const char*>(player.data()), std::streamsize(player.size()));
  ui().chooseNext(path("robot.wgt"));
  ASSERT_TRUE(doc->saveAs());
  auto fileBytes = [&] {
    std::ifstream in(path("robot.wgt"), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  const std::vector<uint8_t> before = fileBytes();
  ASSERT_FALSE(before.empty());
  // The same file under another spelling of its path.
  ui().chooseNext((dir / "." / "robot.wgt").string());
  EXPECT_FALSE(doc->exportStandAlone(templ, path("zanbel")));
  ASSERT_FALSE(ui().messages().empty());
  EXPECT_EQ(ui().messages().back().request.text, "Kunne ikke gemme selvstændig opfindelse med dette navn");
  EXPECT_EQ(fileBytes(), before) << "the invention's file was replaced";
}

TEST_F(FileCommands, ExportWithoutTemplateSaysSo) {
  // With no template file the export fails at once with the missing-file message naming
  // ZANBEL.SLF.
  EXPECT_FALSE(doc->exportStandAlone((dir / "ZANBEL.SLF").string(), (dir / "zanbel").string()));
  EXPECT_EQ(ui().messages().back().request.text,
            "Kan ikke finde filen: ZANBEL.SLF\nDen skal ligge i samme bibliotek som Zanbel\n");
}

}  // namespace
