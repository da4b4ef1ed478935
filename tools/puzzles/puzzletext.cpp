/*
 * Turns puzzle sources into the puzzle file. readPuzzleText takes out the puzzle-only lines (titel
 * and limit resten), leaving a blank line for each so the invention compiler's line numbers still
 * match, and passes the rest on as invention text. readSolutionText similarly pulls timed input
 * lines into a run plan. buildPuzzleFile compiles each invention, wraps it with its number and
 * title into a record, and closes the file with a done record sized to the puzzle count.
 */
#include "tools/puzzles/puzzletext.h"

#include <cstdlib>
#include <sstream>

#include "base/text.h"
#include "base/types.h"
#include "engine/kinds.h"
#include "shell/puzzle/puzzles.h"
#include "tools/invention/inventiontext.h"

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The text between the first and the last double quote, or nothing.
bool quoted(const std::string& line, std::string& text) {
  // Works on the whole line, so inner quotes and a '#' inside the title stay as text: titel "a "b"
  // c" gives a "b" c. A lone quote makes b equal a and fails.
  const size_t a = line.find('"'), b = line.rfind('"');
  if (a == std::string::npos || b == a) return false;
  text = line.substr(a + 1, b - a - 1);
  return true;
}

std::string lineError(int n, const std::string& what) { return "linje " + std::to_string(n) + ": " + what; }

// Every kind that has a slot in the tray.
std::vector<std::string> trayCodes() {
  std::vector<std::string> codes;
  // Drawers are walked in order, and kind numbers without a kind entry are skipped. A kind found
  // in more than one drawer appears more than once; the later emplace ignores the repeats.
  for (int d = 0; d < kDrawerCount; ++d)
    for (int8_t k : drawerKinds(d))
      if (const cKindInfo* info = kindByNumber(k)) codes.push_back(typeCodeText(info->typeCode));
  return codes;
}

bool seconds(const std::string& text, double& s) {
  char* end = nullptr;
  s = std::strtod(text.c_str(), &end);
  // Fractions such as "1.5" are accepted. The whole text must parse, and the value must fall in
  // [0, 3600).
  return !text.empty() && *end == '\0' && s >= 0 && s < 3600;
}

// "X,Y" on the worksheet.
bool point(const std::string& text, cPoint& p) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  char* e1 = nullptr;
  char* e2 = nullptr;
  const long x = std::strtol(text.c_str(), &e1, 10), y = std::strtol(text.c_str() + comma + 1, &e2, 10);
  // x must end exactly at the comma, and both values must lie between 0 and 4000. cPoint takes y
  // first.
  if (e1 != text.c_str() + comma || *e2 != '\0' || x < 0 || y < 0 || x > 4000 || y > 4000) return false;
  p = cPoint(int16_t(y), int16_t(x));
  return true;
}

// A hand's drag: the pointer put on `from`, the button pressed, the pointer
// carried to `to` in steps of 20 ms and the button let go half a second later.
void addDrag(cRunPlan& plan, cPoint from, cPoint to, uint32_t atMs) {
  constexpr uint32_t kHoldMs = 500, kStepMs = 20;
  // Skipped when atMs is under 20, since the subtraction would wrap.
  if (atMs >= kStepMs) plan.moves.push_back({from, atMs - kStepMs});
  plan.clicks.push_back({from, atMs, kHoldMs});
  // (500 − 20) / 20 = 24 steps. For atMs 1000: a move at 980, a press at 1000, moves from 1020 to
  // 1480 ending exactly on `to`, and the release at 1500.
  const int steps = int((kHoldMs - kStepMs) / kStepMs);
  for (int i = 1; i <= steps; ++i)
    plan.moves.push_back({cPoint(int16_t(from.v + (to.v - from.v) * i / steps), int16_t(from.h + (to.h - from.h) * i / steps)),
                          atMs + uint32_t(i) * kStepMs});
}

}  // namespace

cPuzzleText readPuzzleText(const std::string& source) {
  cPuzzleText r;
  std::istringstream in(source);
  int n = 0;
  int rest = -1;
  for (std::string line; std::getline(in, line);) {
    ++n;
    const std::vector<std::string> w = words(line.substr(0, line.find('#')));
    // The title check needs a non-empty quoted text that, converted to Windows-1252, stays under
    // kPuzzleNameBytes bytes.
    if (!w.empty() && w[0] == "titel") {
      if (!quoted(line, r.title) || r.title.empty()) {
        r.error = lineError(n, "titel skal have en tekst i anførselstegn");
        return r;
      }
      if (utf8ToCp1252(r.title).size() >= kPuzzleNameBytes) {
        r.error = lineError(n, "titlen er for lang (højst 63 tegn)");
        return r;
      }
      r.inventionSource += "\n";
      continue;
    }
    // "limit resten N" gives N to every tray kind that has no limit line of its own. It is applied
    // after all lines are read, so explicit limits win wherever they stand.
    if (w.size() == 3 && w[0] == "limit" && w[1] == "resten") {
      char* end = nullptr;
      rest = int(std::strtol(w[2].c_str(), &end, 10));
      if (*end != '\0' || rest < 0 || rest > 999) {
        r.error = lineError(n, "limit resten skal have et tal fra 0 til 999");
        return r;
      }
      r.inventionSource += "\n";
      continue;
    }
    // Explicit limits are recorded here but also passed through unchanged; the invention compiler
    // is what checks their code and count.
    if (w.size() == 3 && w[0] == "limit") r.limits[w[1]] = std::atoi(w[2].c_str());
    r.inventionSource += line + "\n";
  }
  if (r.title.empty()) {
    r.error = "hovedbruddet har ingen titel";
    return r;
  }
  if (rest >= 0)
    for (const std::string& code : trayCodes())
      if (r.limits.emplace(code, rest).second) r.inventionSource += "limit " + code + " " + std::to_string(rest) + "\n";
  return r;
}

cSolutionText readSolutionText(const std::string& source) {
  cSolutionText r;
  // The run lasts 10 s unless a kør line says otherwise.
  r.plan.milliseconds = 10000;
  std::istringstream in(source);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    const std::vector<std::string> w = words(line.substr(0, line.find('#')));
    // Lines that are not plan lines, blank ones included, go into additions unchanged. Plan lines
    // leave a blank line behind to keep the numbering.
    if (w.empty() || (w[0] != "kør" && w[0] != "tast" && w[0] != "hold" && w[0] != "klik" && w[0] != "træk")) {
      r.additions += line + "\n";
      continue;
    }
    r.additions += "\n";
    // Every plan line is exactly two words, the second packed as KEY@S, KEY@S-U, X,Y@S or
    // X,Y-X,Y@S.
    const size_t at = w.size() == 2 ? w[1].find('@') : std::string::npos;
    double s = 0, until = 0;
    cPoint from, to;
    if (w[0] == "kør" && w.size() == 2 && seconds(w[1], s)) {
      r.plan.milliseconds = uint32_t(s * 1000);
    } else if (w[0] == "tast" && at != std::string::npos && parseKeyName(w[1].substr(0, at)) >= 0 &&
               seconds(w[1].substr(at + 1), s)) {
      r.plan.keys.push_back({parseKeyName(w[1].substr(0, at)), uint32_t(s * 1000)});
    } else if (w[0] == "hold" && at != std::string::npos && parseKeyName(w[1].substr(0, at)) >= 0 &&
               w[1].find('-', at) != std::string::npos &&
               seconds(w[1].substr(at + 1, w[1].find('-', at) - at - 1), s) &&
               seconds(w[1].substr(w[1].find('-', at) + 1), until) && until > s) {
      // "hold x@1-2.5" presses at 1000 ms for 1500 ms; the end must come after the start.
      r.plan.keys.push_back({parseKeyName(w[1].substr(0, at)), uint32_t(s * 1000), uint32_t((until - s) * 1000)});
    } else if (w[0] == "klik" && at != std::string::npos && w[1].find(',') < at &&
               seconds(w[1].substr(at + 1), s)) {
      // atoi stops at the first non-digit, so "10,20@1" yields x 10 and y 20.
      const int x = std::atoi(w[1].c_str()), y = std::atoi(w[1].c_str() + w[1].find(',') + 1);
      r.plan.clicks.push_back({cPoint(int16_t(y), int16_t(x)), uint32_t(s * 1000)});
    } else if (w[0] == "træk" && at != std::string::npos && point(w[1].substr(0, w[1].find('-')), from) &&
               w[1].find('-') < at && point(w[1].substr(w[1].find('-') + 1, at - w[1].find('-') - 1), to) &&
               seconds(w[1].substr(at + 1), s)) {
      // "10,20-30,40@2" drags from 10,20 to 30,40 starting at 2000 ms.
      addDrag(r.plan, from, to, uint32_t(s * 1000));
    } else {
      r.error = lineError(n, "forstår ikke \"" + line + "\"");
      return r;
    }
  }
  return r;
}

cPuzzleSetResult buildPuzzleFile(const std::vector<cPuzzleSource>& sources) {
  cPuzzleSetResult r;
  uint32_t number = 0;
  for (const cPuzzleSource& s : sources) {
    const cPuzzleText puzzle = readPuzzleText(s.text);
    if (!puzzle.ok()) {
      // The first failing source stops the build, and the error is prefixed with that source's
      // name.
      r.error = s.name + ": " + puzzle.error;
      return r;
    }
    const cInventionTextResult invention = compileInventionText(puzzle.inventionSource);
    if (!invention.ok()) {
      r.error = s.name + ": " + invention.error;
      return r;
    }
    const std::vector<uint8_t> record = puzzleRecord(kPuzzleKey, ++number, utf8ToCp1252(puzzle.title), invention.image);
    r.file.insert(r.file.end(), record.begin(), record.end());
  }
  // The done record carries one false per puzzle, after all the puzzle records.
  const std::vector<uint8_t> done = puzzleRecord(kDoneKey, 1, "", doneRecordData(std::vector<bool>(number, false)));
  r.file.insert(r.file.end(), done.begin(), done.end());
  return r;
}
