// zanbel-puzzles: makes the puzzle file from the puzzles written as text.
//
//   zanbel-puzzles UD.pzl KILDE.txt...
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/resfile.h"
#include "tools/puzzles/puzzletext.h"

// The output path comes first, and every later argument is a puzzle source. Each source is read
// whole and paired with its path so errors can name the file. Any unreadable file or build error
// exits 1 before the output is written.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "brug: zanbel-puzzles UD.pzl KILDE.txt...\n";
    return 2;
  }
  std::vector<cPuzzleSource> sources;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << "zanbel-puzzles: kan ikke læse " << argv[i] << "\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Puzzles are numbered in argument order, starting from 1.
    sources.push_back({argv[i], text.str()});
  }
  const cPuzzleSetResult r = buildPuzzleFile(sources);
  if (!r.ok()) {
    std::cerr << r.error << "\n";
    return 1;
  }
  std::string error;
  if (!saveFileBytes(argv[1], r.file, error)) {
    std::cerr << "zanbel-puzzles: " << error << "\n";
    return 1;
  }
  return 0;
}
