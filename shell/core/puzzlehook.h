// Where the judge tells what it decided. A win marks the puzzle on the
// worksheet solved: the puzzles put their routine in, and until they do a
// win marks nothing. Anyone else who wants to know the verdict (zanbel-cli
// run) listens with a verdict routine. Both are called while the invention
// still runs, just before the judge stops it.
#pragma once

using cPuzzleSolvedHook = void (*)();
using cVerdictHook = void (*)(bool won);

namespace puzzlehook_detail {
inline cPuzzleSolvedHook gSolved = nullptr;
inline cVerdictHook gVerdict = nullptr;
}  // namespace puzzlehook_detail

// Sets the routine (null takes it out again); returns the one it replaces.
inline cPuzzleSolvedHook setPuzzleSolvedHook(cPuzzleSolvedHook hook) {
  const cPuzzleSolvedHook previous = puzzlehook_detail::gSolved;
  puzzlehook_detail::gSolved = hook;
  return previous;
}
inline cVerdictHook setVerdictHook(cVerdictHook hook) {
  const cVerdictHook previous = puzzlehook_detail::gVerdict;
  puzzlehook_detail::gVerdict = hook;
  return previous;
}

// The judge's winner: marks the current puzzle solved, if anything listens.
inline void reportPuzzleSolved() {
  if (puzzlehook_detail::gSolved) puzzlehook_detail::gSolved();
}
// The judge's verdict: the winner's sound (won) or the loser's.
inline void reportVerdict(bool won) {
  if (puzzlehook_detail::gVerdict) puzzlehook_detail::gVerdict(won);
  if (won) reportPuzzleSolved();
}
