// Puzzles written as text, and the puzzle file made from them.
//
// A puzzle is an invention text (tools/invention/inventiontext.h) with two
// lines of its own:
//
//   titel "..."        the title in the list of puzzles (at most 63 bytes)
//   limit resten N     every part of the tray not given a limit of its own
//                      gets N (a puzzle usually offers nothing else: 0)
//
// A solution adds the pieces a child would add (gadgets and wires that may
// name the puzzle's gadgets) and says how the child works the invention:
//
//   kør SEKUNDER       how long the invention runs
//   tast NAVN@SEKUND   a key pressed (held 0.1 s); names as zanbel-cli run
//   hold NAVN@FRA-TIL  a key held from one moment to another
//   klik X,Y@SEKUND    a click on the worksheet
//   træk X,Y-X,Y@SEKUND  a drag on the worksheet, half a second long
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/runner.h"

struct cPuzzleText {
  std::string title;              // UTF-8
  std::string inventionSource;    // the text for the invention compiler
  std::map<std::string, int> limits;  // type code -> parts offered, after "resten"
  std::string error;              // Danish, "linje N: ..."; empty on success
  bool ok() const { return error.empty(); }
};

// Takes the puzzle's own lines out of the source (line numbers stay as they were).
cPuzzleText readPuzzleText(const std::string& source);

struct cSolutionText {
  std::string additions;  // the added gadgets and wires
  cRunPlan plan;
  std::string error;
  bool ok() const { return error.empty(); }
};
cSolutionText readSolutionText(const std::string& source);

struct cPuzzleSetResult {
  std::vector<uint8_t> file;  // the puzzle file
  std::string error;          // "FIL: linje N: ..."
  bool ok() const { return error.empty(); }
};

struct cPuzzleSource {
  std::string name;  // for messages
  std::string text;
};
// The puzzles in this order as records ("Puzl", 1), ("Puzl", 2), ..., then
// ("Done", 1) with no puzzle solved.
cPuzzleSetResult buildPuzzleFile(const std::vector<cPuzzleSource>& sources);
