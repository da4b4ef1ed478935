#include "shell/puzzle/puzzledocument.h"

#include "engine/invention.h"
#include "engine/undo.h"
#include "engine/worksheet.h"

namespace {

void putOnWorksheet(cWorksheetPane& worksheet, std::span<const uint8_t> image) {
  undoStore().clear();
  worksheet.removeEverything();
  worksheet.limits.clear();
  readInvention(worksheet, image, false);
  worksheet.redrawAll();
}

}  // namespace

bool openPuzzleCommand(cDocument& doc, cWorksheetPane& /*the document's own*/, cDocumentHost& host,
                       cPuzzleChooser& chooser,
                       cPuzzle& puzzle) {
  if (!doc.askToSave()) return false;
  // From now on a judge's win marks the open puzzle solved.
  listenForSolvedPuzzles();
  std::vector<uint8_t> image;
  if (puzzle.choosePuzzle(chooser, image) == 0) return false;
  if (image.empty()) {
    puzzle.close();
    return false;
  }
  // A puzzle that cannot be read (memory ran out part of the way) leaves the
  // invention that was there, and the document still its own.
  if (!doc.replaceInvention(image)) {
    puzzle.close();
    host.refresh();
    return false;
  }
  undoStore().clear();
  cFile& file = doc.file();
  file.puzzleOpen = true;
  file.puzzleName = kPuzzleDisplayName;
  host.titleChanged(windowTitle(file));
  file.hasFile = true;
  file.imported = false;
  doc.clearModified();
  host.refresh();
  return true;
}

bool reloadPuzzleInto(cWorksheetPane& worksheet, cPuzzle& puzzle) {
  const std::optional<std::vector<uint8_t>> image = puzzle.reloadCurrent();
  if (!image || image->empty()) return false;
  putOnWorksheet(worksheet, *image);
  return true;
}
