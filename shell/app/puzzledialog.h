// The list of puzzles (dialog 10000 "Vælg hovedbrud") in a window.
#pragma once

#include "shell/puzzle/puzzles.h"

class wxWindow;

class CPuzzleDialogChooser : public cPuzzleChooser {
 public:
  explicit CPuzzleDialogChooser(wxWindow* parent) : parent_(parent) {}
  // The chosen puzzle's number, or 0.
  int choose(cPuzzleChoice& choice) override;

 private:
  wxWindow* parent_;
};
