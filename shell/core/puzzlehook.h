// Where a won invention reports that the puzzle on the worksheet is solved.
// The puzzles put their routine in; until they do, a win marks nothing.
#pragma once

using cPuzzleSolvedHook = void (*)();

namespace puzzlehook_detail {
inline cPuzzleSolvedHook gSolved = nullptr;
}  // namespace puzzlehook_detail

// Sets the routine (null takes it out again); returns the one it replaces.
inline cPuzzleSolvedHook setPuzzleSolvedHook(cPuzzleSolvedHook hook) {
  const cPuzzleSolvedHook previous = puzzlehook_detail::gSolved;
  puzzlehook_detail::gSolved = hook;
  return previous;
}

// The judge's winner: marks the current puzzle solved, if anything listens.
inline void reportPuzzleSolved() {
  if (puzzlehook_detail::gSolved) puzzlehook_detail::gSolved();
}
