// zanbel-cli puzzles: the puzzles of a puzzle file with the user's solved
// marks, and one puzzle written out as an invention file.
#include <ostream>

#include "base/resfile.h"
#include "cli/commands.h"
#include "shell/core/settings.h"
#include "shell/puzzle/puzzles.h"

namespace {

// Takes "--fra FIL" out of the arguments; false when it lacks its file.
bool takeFileOption(std::vector<std::string>& args, std::string& path) {
  // The loop restarts after each removal through the recursive call, so every "--fra" pair is
  // taken out and the last one wins. For example, {"--fra", "a", "--fra", "b"} leaves path "b" and
  // args empty. A trailing "--fra" with no file returns false.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--fra") continue;
    if (i + 1 >= args.size()) return false;
    path = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    return takeFileOption(args, path);
  }
  return true;
}

bool parseNumber(const std::string& text, int& n) {
  // At most six digits, so std::stoi cannot overflow, and signs, spaces and empty text are
  // refused. "0" passes here but matches no puzzle later.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::stoi(text);
  return true;
}

}  // namespace

int cmdPuzzles(cCliContext& c) {
  const cCliCommand& self = *findCliCommand("puzzles");
  std::vector<std::string> args = c.args;
  // The puzzle file's default location, replaced only when "--fra" is given.
  std::string path = cPuzzle().path();
  if (!takeFileOption(args, path)) return cliUsage(self, c.err);
  const bool extract = !args.empty() && args[0] == "extract";
  int number = 0;
  // Extracting needs exactly "extract N OUT". Listing accepts no words beyond the file option.
  if (extract ? args.size() != 3 || !parseNumber(args[1], number) : !args.empty()) return cliUsage(self, c.err);

  ResourceMap map;
  if (!map.loadMap(path)) {
    c.err << "Kan ikke finde hovedbruddet " << path
          << ". Det skal ligge i samme mappe som Zanbel og skal hedde ZANBEL.PZL.\n";
    return kCliFailed;
  }
  // The same count bounds the listing and is quoted when an extract number is missing.
  const int count = map.countOf(kPuzzleKey);
  if (extract) {
    // An empty result (number 0 or above count) is refused before anything is written.
    const auto image = map.getData(kPuzzleKey, uint32_t(number));
    if (!image) {
      c.err << "Hovedbrud nummer " << number << " findes ikke i " << path << " (der er " << count << ").\n";
      return kCliFailed;
    }
    std::string error;
    if (!saveFileBytes(args[2], *image, error)) {
      c.err << error << '\n';
      return kCliFailed;
    }
    c.out << "Hovedbrud " << number << " (" << puzzleTitle(map.getName(kPuzzleKey, uint32_t(number)).value_or(""))
          << ") er gemt i " << args[2] << ".\n";
    return kCliOk;
  }

  // The flags can be shorter than count; puzzles past their end are listed as unsolved.
  const std::vector<bool> solved = solvedFlags(map);
  int solvedCount = 0;
  for (int n = 1; n <= count; ++n) {
    const bool done = size_t(n - 1) < solved.size() && solved[size_t(n - 1)];
    solvedCount += done;
    // A leading space for numbers below 10 keeps the names in one column up to puzzle 99.
    c.out << (n < 10 ? " " : "") << n << ' '
          << puzzleListLine(map.getName(kPuzzleKey, uint32_t(n)).value_or(""), done) << '\n';
  }
  // Names the settings file the marks came from, since they are the user's and not the puzzle
  // file's.
  c.out << solvedCount << " af " << count << " hovedbrud er løst (+), ifølge " << settings().path() << ".\n";
  return kCliOk;
}
