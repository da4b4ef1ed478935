// zanbel-cli run [FIL] [--seconds N] [--png UD.png] [--values] [--key T@S] [--click X,Y@S]
//                [--drag X1,Y1-X2,Y2@S]
//
// Runs an invention without a window on the virtual clock, as fast as the
// machine allows: the built-in example when no file is given. When a judge
// ends the invention, its verdict is told, and the picture is the worksheet
// as it stood when the judge stopped it, its displays still showing.
#include <cstdlib>
#include <ostream>

#include "cli/commands.h"
#include "cli/inventionfiles.h"
#include "engine/runner.h"
#include "graphics/wingdib.h"
#include "platform/headless/headless.h"
#include "shell/core/puzzlehook.h"

namespace {

// Seconds written with a decimal point or comma ("2.5", "2,5").
bool parseSeconds(std::string text, double& seconds) {
  for (char& c : text)
    if (c == ',') c = '.';
  char* end = nullptr;
  seconds = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && seconds >= 0 && seconds <= 4.0e6;
}

uint32_t toMs(double seconds) { return static_cast<uint32_t>(seconds * 1000.0 + 0.5); }

// "X,Y" as a worksheet point.
bool parsePoint(const std::string& what, cPoint& point) {
  const size_t comma = what.find(',');
  if (comma == std::string::npos) return false;
  char* e1 = nullptr;
  char* e2 = nullptr;
  const long x = std::strtol(what.c_str(), &e1, 10);
  const long y = std::strtol(what.c_str() + comma + 1, &e2, 10);
  if (e1 != what.c_str() + comma || e2 == what.c_str() + comma + 1 || *e2 != '\0' || x < -32768 || x > 32767 ||
      y < -32768 || y > 32767)
    return false;
  point = cPoint(int(y), int(x));
  return true;
}

// A drag: the button pressed on `from`, the pointer carried in a straight
// line to `to` in steps of 20 ms, and let go there half a second after the press.
constexpr uint32_t kDragMs = 500, kDragStepMs = 20;
void addDrag(cRunPlan& plan, cPoint from, cPoint to, uint32_t atMs) {
  // The pointer is there a moment before the button goes down, as a hand would put it.
  if (atMs >= kDragStepMs) plan.moves.push_back({from, atMs - kDragStepMs});
  plan.clicks.push_back({from, atMs, kDragMs});
  for (uint32_t t = kDragStepMs; t <= kDragMs - kDragStepMs; t += kDragStepMs) {
    const double f = double(t) / double(kDragMs - kDragStepMs);
    plan.moves.push_back({cPoint(int(from.v + (to.v - from.v) * f + (to.v >= from.v ? 0.5 : -0.5)),
                                 int(from.h + (to.h - from.h) * f + (to.h >= from.h ? 0.5 : -0.5))),
                          atMs + t});
  }
}

// The judge's verdict in this run, and the picture taken at that moment.
struct cJudged {
  cInventionRunner* runner = nullptr;
  std::string png;
  bool given = false, won = false;
  bool pictureTaken = false;
  std::string pictureError;
};
cJudged* gJudged = nullptr;

void noteVerdict(bool won) {
  if (!gJudged) return;
  gJudged->given = true;
  gJudged->won = won;
  if (gJudged->png.empty() || !gJudged->runner) return;
  gJudged->pictureTaken = true;
  if (!gJudged->runner->writePng(gJudged->png, gJudged->pictureError)) gJudged->pictureTaken = false;
}

}  // namespace

int cmdRun(cCliContext& c) {
  const cCliCommand& self = *findCliCommand("run");
  std::string file, png;
  double seconds = 10;
  bool values = false;
  cRunPlan plan;
  for (size_t i = 0; i < c.args.size(); ++i) {
    const std::string& a = c.args[i];
    const bool more = i + 1 < c.args.size();
    if (a == "--seconds" && more) {
      if (!parseSeconds(c.args[++i], seconds)) {
        c.err << "zanbel-cli run: \"" << c.args[i] << "\" er ikke et antal sekunder\n";
        return kCliUsage;
      }
    } else if (a == "--png" && more) {
      png = c.args[++i];
    } else if (a == "--values") {
      values = true;
    } else if ((a == "--key" || a == "--click" || a == "--drag") && more) {
      const std::string& event = c.args[++i];
      const size_t at = event.rfind('@');
      double when = 0;
      if (at == std::string::npos || !parseSeconds(event.substr(at + 1), when)) {
        const char* form = a == "--key" ? " TAST@SEKUNDER" : a == "--click" ? " X,Y@SEKUNDER" : " X1,Y1-X2,Y2@SEKUNDER";
        const char* example = a == "--key" ? "A@2.5" : a == "--click" ? "120,80@3" : "40,60-140,60@3";
        c.err << "zanbel-cli run: skriv " << a << form << ", for eksempel " << example << "\n";
        return kCliUsage;
      }
      const std::string what = event.substr(0, at);
      if (a == "--key") {
        const int key = parseKeyName(what);
        if (key < 0) {
          c.err << "zanbel-cli run: kender ikke tasten \"" << what << "\"\n";
          return kCliUsage;
        }
        plan.keys.push_back({key, toMs(when)});
      } else if (a == "--click") {
        cPoint point;
        if (!parsePoint(what, point)) {
          c.err << "zanbel-cli run: \"" << what << "\" skal skrives X,Y\n";
          return kCliUsage;
        }
        plan.clicks.push_back({point, toMs(when)});
      } else {
        // The dash between the points is the first one after a digit, so that negative numbers read too.
        size_t dash = std::string::npos;
        for (size_t k = 1; k < what.size(); ++k)
          if (what[k] == '-' && what[k - 1] >= '0' && what[k - 1] <= '9') {
            dash = k;
            break;
          }
        cPoint from, to;
        if (dash == std::string::npos || !parsePoint(what.substr(0, dash), from) ||
            !parsePoint(what.substr(dash + 1), to)) {
          c.err << "zanbel-cli run: \"" << what << "\" skal skrives X1,Y1-X2,Y2\n";
          return kCliUsage;
        }
        addDrag(plan, from, to, toMs(when));
      }
    } else if (a[0] != '-' && file.empty()) {
      file = a;
    } else {
      return cliUsage(self, c.err);
    }
  }
  plan.milliseconds = toMs(seconds);

  std::vector<uint8_t> image;
  if (!loadInventionForCli(file, image, c.err)) return kCliFailed;
  cHeadlessPlatform& hp = cliPlatform();
  startEngineForCli();
  CWinGInfo display;
  cInventionRunner runner(hp.virtualClock(), hp.scriptedInput());
  cReadReport report;
  if (!runner.load(image, &report)) {
    c.err << "zanbel-cli run: " << (file.empty() ? "eksemplet" : file) << ": Denne fil er ikke gemt i Zanbel\n";
    return kCliFailed;
  }
  reportSkippedKinds(report, c.err);
  cJudged judged;
  judged.runner = &runner;
  judged.png = png;
  gJudged = &judged;
  const cVerdictHook listening = setVerdictHook(noteVerdict);
  runner.run(plan);
  setVerdictHook(listening);
  gJudged = nullptr;
  if (runner.stoppedByItself())
    c.err << "Opfindelsen stoppede efter " << runner.ranMs() / 1000.0 << (runner.ranMs() == 1000 ? " sekund" : " sekunder")
          << ".\n";
  if (judged.given) c.err << (judged.won ? "Dommeren gav vinderlyden.\n" : "Dommeren gav taberlyden.\n");
  if (values)
    for (const cPinValue& v : runner.values()) c.out << formatPinValue(v) << '\n';
  if (!png.empty() && !judged.pictureTaken) {
    std::string error = judged.pictureError;
    if (!error.empty() || !runner.writePng(png, error)) {
      c.err << "zanbel-cli run: " << error << "\n";
      return kCliFailed;
    }
  }
  if (!values && png.empty())
    c.out << "Kørte " << (file.empty() ? "eksemplet" : file) << " i " << runner.ranMs() / 1000.0
          << (runner.ranMs() == 1000 ? " sekund: " : " sekunder: ")
          << countOf(report.gadgets, "dims", "dimser") << ", " << countOf(report.wires, "ledning", "ledninger") << ".\n";
  runner.stop();
  return kCliOk;
}
