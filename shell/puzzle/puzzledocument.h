// A puzzle as the editor's document: "Hent hovedbrud..." and Revert while a
// puzzle is open. The document's own rules (Save asking for a new name,
// Save As unlocking the pieces) live with the document; here the puzzle is
// chosen, put on the worksheet and loaded again.
#pragma once

#include <span>

#include "shell/doc/filecommands.h"
#include "shell/puzzle/puzzles.h"

class cWorksheetPane;

// Asks to save unsaved work (unless a puzzle is open), shows the list and
// puts the chosen puzzle on the worksheet under the name "Hovedbrud". False
// when nothing was opened: cancelled, the file missing, or a number without
// its puzzle (the worksheet is then left as it was).
bool openPuzzleCommand(cDocument& doc, cWorksheetPane& worksheet, cDocumentHost& host, cPuzzleChooser& chooser,
                       cPuzzle& puzzle = thePuzzle());

// Revert of an open puzzle: the current puzzle's invention on an empty
// worksheet again. False (the worksheet untouched) when it cannot be read.
bool reloadPuzzleInto(cWorksheetPane& worksheet, cPuzzle& puzzle = thePuzzle());
