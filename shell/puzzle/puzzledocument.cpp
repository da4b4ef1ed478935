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

bool openPuzzleCommand(cDocument& doc, cWorksheetPane& worksheet, cDocumentHost& host, cPuzzleChooser& chooser,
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
  cFile& file = doc.file();
  file.puzzleOpen = true;
  file.puzzleName = kPuzzleDisplayName;
  host.titleChanged(windowTitle(file));
  putOnWorksheet(worksheet, image);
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
