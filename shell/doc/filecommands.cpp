/*
 * Implements cDocument's file commands on top of the worksheet, the undo store, the invention
 * reader and writer, and the platform's message boxes and file dialogs. The constructor makes the
 * document the one theDocument() returns, and takes its home folder from the "ZanbelHome" setting
 * or the current folder. Loads go through replaceInvention, which keeps a serialised copy of the
 * old invention to put back if the new one cannot be read. Saves run fitForSave, then writeTo,
 * then afterSave; writeTo may drop the undo step to make room and set memoryShort_, which
 * afterSave turns into an exit. The modified flag in file_ decides whether askToSave,
 * saveIfModified and revert act, and each change is followed by host_ calls that refresh the
 * commands, the title and the view.
 */
#include "shell/doc/filecommands.h"

#include <unistd.h>

#include <filesystem>
#include <new>
#include <vector>

#include "engine/invention.h"
#include "engine/memoryprobe.h"
#include "engine/undo.h"
#include "engine/worksheet.h"
#include "export/standalone.h"
#include "platform/platform.h"
#include "shell/core/alert.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/settings.h"
#include "shell/doc/fit.h"

namespace {

// Set by each cDocument constructor, so it points at the most recently built document.
cDocument* gDocument = nullptr;

constexpr const char* kInventionFilter = "Gemte opfindelser (*.wgt)";
constexpr const char* kInventionPattern = "*.wgt";
constexpr const char* kProgramFilter = "Selvstændige opfindelser (*.exe)";
// A program made on Linux has no extension: the filter shows every file.
constexpr const char* kProgramPattern = "*";

void tell(const std::string& text) {
  cMessageRequest box;
  box.text = text;
  box.icon = cMessageIcon::warning;
  platform().ui().messageBox(box);
}

// The error_code overload turns a bad path into false instead of an exception; a folder also gives
// false.
bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

cDocument* theDocument() { return gDocument; }

cDocument::cDocument(cWorksheetPane& worksheet, cDocumentHost& host, cFileLayer& files)
    : worksheet_(worksheet), host_(host), files_(files) {
  std::string home = settings().read("ZanbelHome", "");
  if (home.empty()) {
    std::error_code error;
    // When this fails too, the error is dropped and home stays empty.
    home = std::filesystem::current_path(error).string();
  }
  setHomeFolder(home);
  gDocument = this;
}

void cDocument::setHomeFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  home_ = std::move(folder);
}

void cDocument::rememberFolderOf(const std::string& path) {
  const std::string folder = folderPart(path);
  // A bare file name has no folder and leaves the home folder as it was.
  if (!folder.empty()) setHomeFolder(folder);
}

void cDocument::setModified() {
  // Repeated edits return here, so the menu state is updated only on the first change;
  // clearModified updates every time.
  if (file_.modified) return;
  file_.modified = true;
  host_.updateCommands();
}

void cDocument::clearModified() {
  file_.modified = false;
  host_.updateCommands();
}

void cDocument::updateTitle() {
  host_.titleChanged(windowTitle(file_));
}

bool cDocument::askToSave() {
  // Nothing changed, or a puzzle is open: the command goes on without asking.
  if (!file_.modified || file_.puzzleOpen) return true;
  // Yes goes on only if the save succeeds, No goes on without saving, and any other answer ends
  // the command.
  switch (cAlert().askSave(fileNamePart(file_.displayName()))) {
    case cMessageResult::yes:
      return save();
    case cMessageResult::no:
      return true;
    default:
      return false;
  }
}

bool cDocument::newDocument() {
  if (!askToSave()) return false;
  file_.hasFile = false;
  file_.imported = false;
  file_.path = file_.untitledName;
  // The undo steps refer to the old invention, so they are cleared before it is removed.
  undoStore().clear();
  worksheet_.removeEverything();
  worksheet_.limits.clear();
  worksheet_.redrawAll();
  host_.closePuzzle();
  file_.puzzleOpen = false;
  clearModified();
  host_.refresh();
  updateTitle();
  return true;
}

std::optional<std::string> cDocument::openDialog(const std::string& filter, const std::string& pattern,
                                                 const std::string& title, const std::string& extension) {
  cFileDialogRequest request;
  request.save = false;
  request.title = title;
  request.initialFolder = home_;
  request.filters = {{filter, {pattern}}};
  request.defaultExtension = extension;
  std::optional<std::string> chosen = platform().ui().fileDialog(request);
  // The chosen folder becomes the next dialog's start, even if opening the file then fails.
  if (chosen) rememberFolderOf(*chosen);
  host_.refresh();
  return chosen;
}

std::optional<std::string> cDocument::saveDialog(const std::string& proposed, const std::string& filter,
                                                 const std::string& pattern, const std::string& title,
                                                 const std::string& extension) {
  cFileDialogRequest request;
  request.save = true;
  request.title = title;
  request.initialFolder = home_;
  request.initialName = proposed;
  request.filters = {{filter, {pattern}}};
  request.defaultExtension = extension;
  request.askOverwrite = true;
  // Repeats until a valid name is chosen or the dialog is cancelled.
  for (;;) {
    std::optional<std::string> chosen = platform().ui().fileDialog(request);
    if (!chosen) return std::nullopt;
    if (!isValidFileName(*chosen)) {
      tell(invalidFileNameText(*chosen));
      // Shown again where the user was, with what was typed.
      const std::string folder = folderPart(*chosen);
      if (!folder.empty()) request.initialFolder = folder;
      request.initialName = fileNamePart(*chosen);
      continue;
    }
    rememberFolderOf(*chosen);
    host_.refresh();
    return chosen;
  }
}

bool cDocument::open(const std::optional<std::string>& path) {
  if (!askToSave()) return false;
  if (path) {
    // A path that is not an existing regular file ends quietly, after the save question has
    // already been asked.
    if (!exists(*path)) return false;
    return openFile(*path);
  }
  const auto chosen = openDialog(kInventionFilter, kInventionPattern, "Åbn opfindelse", "wgt");
  return chosen && openFile(*chosen);
}

bool cDocument::openFile(const std::string& path) {
  // The undo history is cleared before the read, so it is gone even when the load fails.
  undoStore().clear();
  host_.updateCommands();
  const auto bytes = readWholeFile(path);
  if (!bytes) {
    cAlert().show(3);
    return false;
  }
  if (!replaceInvention(*bytes)) {
    // Not an invention, or no memory to read it (the reader said which): the
    // document stays as it was, and Save cannot write over that file.
    host_.refresh();
    return false;
  }
  // The file record changes only after the invention was read.
  host_.closePuzzle();
  file_.puzzleOpen = false;
  file_.imported = false;
  file_.path = path;
  file_.hasFile = true;
  updateTitle();
  clearModified();
  host_.refresh();
  return true;
}

bool cDocument::replaceInvention(std::span<const uint8_t> image) {
  std::optional<std::vector<uint8_t>> before;
  try {
    // The current invention as bytes, to put back if the new image cannot be read.
    before = writeInvention(worksheet_);
  } catch (const std::bad_alloc&) {
    // Too little memory even to keep a copy: the load goes ahead without one.
  }
  worksheet_.removeEverything();
  worksheet_.limits.clear();
  // A positive count from readInvention counts as a successful read.
  const bool read = readInvention(worksheet_, image, false) > 0;
  if (!read && before) {
    worksheet_.removeEverything();
    worksheet_.limits.clear();
    const cMemoryProbeSkipped putBack;
    readInvention(worksheet_, *before, true);
  }
  // Redrawn in both cases, since the worksheet was emptied either way.
  worksheet_.redrawAll();
  return read;
}

bool cDocument::fitForSave() {
  const cRect extent = inventionExtent(worksheet_);
  const cRect target = fitTarget(720, 540);
  // An empty invention, or one already inside the 720 x 540 target, saves without asking.
  if (extent.isEmpty() || fitsInside(extent, target)) return true;
  // "Fit" holds 0 to ask, 1 for a remembered No, or 2 for a remembered Yes.
  int32_t fit = readSettingNumber("Fit", 0);
  bool gather = false;
  if (fit == 0) {
    bool remember = false;
    const cMessageResult answer = host_.askGatherForSave(remember);
    if (answer == cMessageResult::cancel) {
      // Cancel is never remembered: the value is written back unchanged, still 0.
      writeSettingNumber("Fit", fit);
      return false;
    }
    gather = answer == cMessageResult::yes;
    // With "remember" checked, Yes stores 2 and No stores 1; without it, 0 is kept and the
    // question comes again next time.
    if (remember) fit = gather ? 2 : 1;
    writeSettingNumber("Fit", fit);
  } else {
    gather = fit == 2;
  }
  if (gather) {
    // The snapshot comes before the fit, so Undo can give back the unfitted invention.
    undoStore().snapshot(worksheet_);
    setModified();
    applyFit(worksheet_, computeFit(extent, target));
    host_.refresh();
  }
  return true;
}

bool cDocument::writeTo(const std::string& path) {
  auto serialise = [&] {
    // A size check that fails throws the same bad_alloc as a failed allocation, so both take the
    // retry below.
    if (!bufferFits(inventionSize(worksheet_))) throw std::bad_alloc();
    return writeInvention(worksheet_);
  };
  std::vector<uint8_t> image;
  try {
    image = serialise();
  } catch (const std::bad_alloc&) {
    // Room made by dropping the undo step; the program ends after saving.
    undoStore().clear();
    host_.updateCommands();
    try {
      image = serialise();
      memoryShort_ = true;
    } catch (const std::bad_alloc&) {
      cAlert().show(10);
      return false;
    }
  }
  // The write goes through files_, so a test's layer can make any step fail.
  if (!saveFileSafely(path, image, files_)) {
    // The earlier file is still there and the document keeps its changes.
    cAlert().show(4);
    // Reset so that a later successful save does not end the program.
    memoryShort_ = false;
    return false;
  }
  return true;
}

void cDocument::afterSave(const std::string& path) {
  host_.closePuzzle();
  file_.puzzleOpen = false;
  file_.path = path;
  file_.hasFile = true;
  file_.imported = false;
  clearModified();
  updateTitle();
  // Set only by writeTo's retry after a successful save: the user is told, then the host ends the
  // program.
  if (memoryShort_) {
    memoryShort_ = false;
    tell("Din opfindelse blev gemt, \nmen der er for lidt hukommelse til at fortsætte.\nPå gensyn!\n");
    host_.postExit();
  }
}

bool cDocument::save() {
  // With no file yet, or an open puzzle, Save asks for a name through Save As.
  if (!file_.hasFile || file_.puzzleOpen) return saveAs();
  if (!fitForSave()) return false;
  // An imported invention is saved beside its program, under the ".WGT" name it got.
  if (!writeTo(file_.path)) return false;
  afterSave(file_.path);
  return true;
}

bool cDocument::saveAs() {
  if (!fitForSave()) return false;
  const std::string proposed =
      file_.puzzleOpen ? file_.puzzleName + ".wgt" : fileNamePart(file_.hasFile ? file_.path : file_.untitledName);
  const auto chosen = saveDialog(proposed, kInventionFilter, kInventionPattern, "Gem opfindelse som", "wgt");
  if (!chosen) return false;
  // The locks come off the worksheet itself before writing, unless Shift is held or lockEdit is
  // set.
  if (file_.puzzleOpen && !host_.shiftHeld() && !worksheet_.lockEdit) {
    // The puzzle's locks are not saved into the user's own file.
    for (auto* n = worksheet_.gadgets.head(); n; n = n->next) n->data->locked = false;
    for (auto* n = worksheet_.wires.head(); n; n = n->next) n->data->locked = false;
    worksheet_.limits.clear();
    worksheet_.redrawAll();
  }
  if (!writeTo(*chosen)) return false;
  afterSave(*chosen);
  return true;
}

bool cDocument::readProgramAgain() {
  // The program path is derived from the document path that the import gave it.
  const std::string program = importedProgramPath(file_.path);
  cImportResult result = readStandAloneInvention(program);
  // Any outcome other than a read gives false, with no message from this method.
  if (result.outcome != cImportOutcome::read) return false;
  if (!replaceInvention(result.invention)) {
    host_.refresh();
    return false;
  }
  // The path and the imported flag stay, so a later Save writes beside the program again.
  file_.hasFile = true;
  host_.closePuzzle();
  file_.puzzleOpen = false;
  clearModified();
  updateTitle();
  host_.refresh();
  return true;
}

bool cDocument::revert() {
  if (!file_.modified) return false;
  // Alert 2 is asked for a puzzle and alert 1 otherwise; only OK goes on.
  if (cAlert().ask(file_.puzzleOpen ? 2 : 1) != cMessageResult::ok) return false;
  if (file_.puzzleOpen) {
    // The default host cannot reload a puzzle, so the revert ends here with false.
    if (!host_.reloadPuzzle()) return false;
    clearModified();
    host_.refresh();
    return true;
  }
  if (file_.imported) return readProgramAgain();
  // Re-reading the saved file also clears the undo history, as any openFile does.
  return openFile(file_.path);
}

bool cDocument::saveIfModified() {
  // Unlike askToSave, an open puzzle is also offered a save here, and a running invention is
  // stopped before saving.
  if (!file_.modified) return true;
  switch (cAlert().askSave(fileNamePart(file_.displayName()))) {
    case cMessageResult::yes:
      host_.stopRunning();
      return save();
    case cMessageResult::no:
      return true;
    default:
      return false;
  }
}

bool cDocument::importStandAlone() {
  if (!askToSave()) return false;
  const auto chosen = openDialog(kProgramFilter, kProgramPattern, "Importer selvstændig opfindelse", "exe");
  if (!chosen) return false;
  host_.busy(true, "Henter opfindelsen ...");
  cImportResult result = readStandAloneInvention(*chosen);
  bool done = false;
  // The undo history is cleared once the program was read, even if the worksheet then cannot take
  // the invention.
  if (result.outcome == cImportOutcome::read) undoStore().clear();
  if (result.outcome == cImportOutcome::read && replaceInvention(result.invention)) {
    file_.hasFile = true;
    file_.imported = true;
    // The document takes a path derived from the program's, which Save later writes to.
    file_.path = importedDocumentPath(*chosen);
    host_.closePuzzle();
    file_.puzzleOpen = false;
    clearModified();
    updateTitle();
    done = true;
  }
  // The busy cursor goes off on every path past the dialog.
  host_.busy(false);
  host_.refresh();
  return done;
}

bool cDocument::offerFit() {
  int index = readSettingNumber("FitSize", 0);
  // A stored index outside kFitSizes falls back to 0 before it presets the dialog.
  if (index < 0 || index >= int(kFitSizes.size())) index = 0;
  const cMessageResult answer = host_.askFitSize(index);
  if (answer == cMessageResult::cancel) return false;
  // No ends the command as completed, without fitting.
  if (answer != cMessageResult::yes) return true;
  // Checked again, since the host may have returned any index.
  if (index < 0 || index >= int(kFitSizes.size())) index = 0;
  writeSettingNumber("FitSize", index);
  const cFit fit = computeFit(inventionExtent(worksheet_), fitTarget(kFitSizes[size_t(index)].width,
                                                                     kFitSizes[size_t(index)].height));
  // An invention already inside the chosen size is not touched and not marked modified.
  if (!fit.needed) return true;
  undoStore().snapshot(worksheet_);
  setModified();
  applyFit(worksheet_, fit);
  host_.refresh();
  return true;
}

void cDocument::fitCommand() {
  const cRect extent = inventionExtent(worksheet_);
  if (extent.isEmpty()) {
    tell("Intet at tilpasse");
    return;
  }
  if (alreadyFittedForWindows(extent)) {
    tell("Skærmen er allerede tilpasset Windows");
    return;
  }
  offerFit();
}

bool cDocument::exportStandAlone(const std::string& templatePath, const std::string& runningProgram) {
  // An empty argument means the path of the program that is running now.
  const std::string program = runningProgram.empty() ? runningProgramPath() : runningProgram;
  std::string templ = templatePath;
  if (templ.empty()) {
    const auto found = findPlayerTemplate(program);
    if (found) templ = *found;
  }
  if (templ.empty() || !exists(templ)) {
    tell("Kan ikke finde filen: ZANBEL.SLF\nDen skal ligge i samme bibliotek som Zanbel\n");
    return false;
  }
  const cRect extent = inventionExtent(worksheet_);
  // Only a non-empty invention that does not fit the player screen is offered a fit; Cancel stops
  // the export, and No goes on without fitting.
  if (!extent.isEmpty() && !fitsPlayerScreen(extent) && !offerFit()) return false;
  const std::string name = file_.puzzleOpen ? file_.puzzleName : fileNamePart(file_.hasFile ? file_.path : file_.untitledName);
  const auto chosen = saveDialog(proposedProgramName(name), kProgramFilter, kProgramPattern,
                                 "Gem som selvstændig opfindelse", "");
  if (!chosen) return false;
  // The program would take the place of the invention it is made from (the
  // file chooser completes "robot" to an existing "robot.wgt").
  if (file_.hasFile && isSameFile(*chosen, file_.path)) {
    tell("Kunne ikke gemme selvstændig opfindelse med dette navn");
    return false;
  }
  host_.busy(true, "Gemmer den selvstændige opfindelse ...");
  cExportRequest request;
  request.templatePath = templ;
  request.targetPath = *chosen;
  request.runningProgram = program;
  // Forwards the exporter's progress to the host while the export runs.
  request.progress = [this](int done, int steps) { host_.progress(done, steps); };
  const cExportResult result = ::exportStandAlone(request, worksheet_);
  host_.busy(false);
  host_.refresh();
  // The busy state and the view are restored first, whatever the result.
  return result.ok();
}
