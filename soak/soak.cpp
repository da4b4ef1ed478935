/*
 * Runs a loaded invention through many short cycles of virtual time while a seeded random input
 * source moves the mouse and taps keys over its gadgets, and records samples of the live-object
 * count and resident memory at fixed virtual intervals. At each sample the invention is saved, the
 * bytes are read into a separate worksheet and compared by gadget and wire counts, and an undo
 * snapshot is taken and undone before the run continues. buildEveryKind makes a test invention
 * with one gadget of each kind wired in a ring. cSoakResult then judges the samples.
 */
#include "soak/soak.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "base/liveobjects.h"
#include "engine/connection.h"
#include "engine/cycle.h"
#include "engine/factory.h"
#include "engine/invention.h"
#include "engine/kinds.h"
#include "engine/runner.h"
#include "engine/undo.h"
#include "engine/worksheet.h"
#include "graphics/wingdib.h"
#include "platform/headless/headless.h"

// Reads the second field of statm, the resident page count, and scales it by kilobytes per page;
// with 4096-byte pages, 1000 resident pages give 4000 kB.
long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = -1;
  if (!(statm >> pages >> resident)) return -1;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void buildEveryKind(cWorksheetPane& ws) {
  std::vector<cGadget*> made;
  // Rows are rounded up, so a last, partly filled row still gets a grid cell.
  const int columns = 8, rows = (kKindCount + columns - 1) / columns;
  for (int n = 1; n <= kKindCount; ++n) {
    const int c = (n - 1) % columns, r = (n - 1) / columns;
    // Drops each gadget at the centre of its grid cell; column 0 of 8 lands at width/16.
    const cPoint drop(int16_t((2 * c + 1) * kWorksheetWidth / (2 * columns)),
                      int16_t((2 * r + 1) * kWorksheetHeight / (2 * rows)));
    std::unique_ptr<cGadget> g = mNewGadget(&ws, kindByNumber(n)->typeCode, drop, {}, false);
    // Kinds that make no gadget are skipped, so made can be shorter than kKindCount.
    if (!g) continue;
    made.push_back(g.get());
    ws.addGadget(std::move(g));
  }
  // Returns the first pin of the given direction with no wire attached, or -1.
  auto freePin = [](cGadget* g, int direction) {
    for (int p = 0; p < g->pinCount; ++p)
      if (g->pins[size_t(p)].direction == direction && !g->wireAt(p)) return p;
    return -1;
  };
  auto connect = [&](cGadget* a, int pa, cGadget* b, int pb) {
    auto w = std::make_unique<cConnection>(a, uint16_t(pa), b, uint16_t(pb));
    w->attachEnds();
    ws.addWire(std::move(w));
  };
  const size_t count = made.size();
  // Ring pass: each gadget's first free output goes to the nearest later gadget, wrapping round,
  // that still has a free input; step stops below count, so a gadget is never wired to itself.
  for (size_t i = 0; i < count; ++i) {
    cGadget* a = made[i];
    const int out = freePin(a, kPinOutput);
    if (out < 0) continue;
    for (size_t step = 1; step < count; ++step) {
      cGadget* b = made[(i + step) % count];
      const int in = freePin(b, kPinInput);
      if (in < 0) continue;
      connect(a, out, b, in);
      break;
    }
  }
  // Second pass: keeps wiring the gadget's free outputs to inputs chosen at strides of seven, so
  // they reach further round the ring. Each connection uses up one output, and the break ends the
  // loop when no input is found for it.
  for (size_t i = 0; i < count; ++i)
    for (int out = freePin(made[i], kPinOutput); out >= 0; out = freePin(made[i], kPinOutput)) {
      bool wired = false;
      for (size_t step = 2; step < count && !wired; ++step) {
        cGadget* b = made[(i + step * 7) % count];
        const int in = freePin(b, kPinInput);
        // A stride of step*7 can be a multiple of count and land back on the same gadget, hence
        // this check.
        if (in >= 0 && b != made[i]) {
          connect(made[i], out, b, in);
          wired = true;
        }
      }
      if (!wired) break;
    }
}

bool cSoakResult::liveObjectsFlat() const {
  // Compares every sample with the first; with no samples nothing is compared and the result is
  // true.
  return std::all_of(samples.begin(), samples.end(),
                     [&](const cSoakSample& s) { return s.liveObjects == samples.front().liveObjects; });
}

long cSoakResult::memoryGrowthKilobytes() const {
  if (samples.size() < 2) return 0;
  // The time-0 sample is left out, because memory is still settling before the second one. For
  // samples of 1000, 3000, 3100 and 3050 kB with 3050 at the end, growth is 3100 - 3000 = 100.
  const long settled = samples[1].residentKilobytes;
  long highest = settled;
  for (size_t i = 1; i < samples.size(); ++i) highest = std::max(highest, samples[i].residentKilobytes);
  return std::max(highest, residentAtEnd) - settled;
}

namespace {

// The pretend child: every half second to four and a half virtual seconds a
// move to a random point of a random gadget and a tap of a key a child
// would press (or the mouse button), scheduled a little ahead of the clock.
class cPretendChild {
 public:
  cPretendChild(cScriptableInput& input, cWorksheetPane& worksheet, uint32_t seed) : input_(input), random_(seed) {
    // Target rectangles are taken once, from the gadgets present at construction.
    for (auto* n = worksheet.gadgets.head(); n; n = n->next) places_.push_back(n->data->worksheetRect());
  }

  void keepAhead(uint64_t now) {
    static constexpr int kKeys[] = {vk::space, vk::return_, vk::left,   vk::right,    vk::up,
                                    vk::down,  vk::keyA,    vk::keyA + 7, vk::keyZ,   vk::key0,
                                    vk::key0 + 5, vk::key9, vk::add,    vk::subtract, vk::lbutton};
    // Schedules events until the next one lies more than a second past now; gaps are 500 to 4499
    // ms, all drawn from the seeded generator, so a seed repeats the same input.
    while (next_ <= now + 1000) {
      next_ += 500 + random_() % 4000;
      if (!places_.empty()) {
        const cRect& r = places_[random_() % places_.size()];
        // Width and height are at least 1, so the modulo below never divides by zero.
        const unsigned w = unsigned(std::max(1, r.width())), h = unsigned(std::max(1, r.height()));
        input_.scheduleMove(uint32_t(next_), cPoint(int16_t(r.top + int(random_() % h)),
                                                    int16_t(r.left + int(random_() % w))));
      }
      // The tap comes 10 ms after the move, with a third argument of 20 to 419.
      input_.scheduleTap(uint32_t(next_ + 10), kKeys[random_() % std::size(kKeys)],
                         uint32_t(20 + random_() % 400));
    }
  }

 private:
  cScriptableInput& input_;
  std::mt19937 random_;
  std::vector<cRect> places_;
  uint64_t next_ = 0;
};

// The saved bytes read into a worksheet of their own: the same gadgets and wires?
bool readsBack(std::span<const uint8_t> saved, int gadgets, int wires) {
  // A surface and worksheet of its own, so reading back leaves the running worksheet untouched.
  CWinGDib surface(kWorksheetWidth, kWorksheetHeight, +1);
  cWorksheetPane worksheet(&surface);
  worksheet.setSize(kWorksheetWidth, kWorksheetHeight);
  cReadReport back;
  return readInvention(worksheet, saved, true, &back) != 0 && back.gadgets == gadgets && back.wires == wires;
}

}  // namespace

cSoakResult runSoak(cHeadlessPlatform& hp, std::span<const uint8_t> image, const cSoakPlan& plan, std::FILE* log) {
  cSoakResult result;
  cInventionRunner runner(hp.virtualClock(), hp.scriptedInput());
  cReadReport report;
  // On a failed load the result has loaded false and no samples.
  if (!runner.load(image, &report)) return result;
  result.loaded = true;
  result.gadgets = report.gadgets;
  result.wires = report.wires;
  cWorksheetPane& ws = runner.worksheet();
  cPretendChild child(hp.scriptedInput(), ws, plan.seed);

  auto sample = [&](uint64_t at, size_t savedBytes) {
    const cSoakSample s{at, liveObjectCount(), residentKilobytes(), savedBytes};
    result.samples.push_back(s);
    if (log) {
      std::fprintf(log, "%8.2f t: %lld levende objekter, %ld kB i hukommelsen, gemt %zu byte\n",
                   double(at) / 3600000.0, static_cast<long long>(s.liveObjects), s.residentKilobytes,
                   s.savedBytes);
      std::fflush(log);
    }
  };

  // Virtual run length; 1/3 hour gives 1,200,000 ms.
  const uint64_t totalMs = uint64_t(plan.hours * 3600.0 * 1000.0);
  startRun();
  runCycle();
  // The baseline sample, taken after the first cycle, so objects the running invention keeps are
  // already counted.
  sample(0, 0);
  uint64_t ran = 0;
  // nextSample advances by a fixed step, so a cycle length that does not divide the interval
  // delays a sample slightly without drifting later ones.
  for (uint64_t nextSample = plan.sampleEveryMs; ran < totalMs;) {
    // Input is scheduled before the clock moves, so events stay ahead of the time the cycle sees.
    child.keepAhead(ran);
    hp.virtualClock().advance(plan.cycleMs);
    ran += plan.cycleMs;
    if (!isRunning()) startRun();  // the invention may stop itself; it starts again
    runCycle();
    if (ran >= nextSample) {
      const std::vector<uint8_t> saved = writeInvention(ws);
      if (!readsBack(saved, result.gadgets, result.wires)) result.readBackFailed = true;
      // Takes an undo snapshot and immediately undoes it with the run stopped, then restarts and
      // runs a cycle before sampling.
      undoStore().snapshot(ws);
      stopRun();
      ws.undo();
      startRun();
      runCycle();
      sample(ran, saved.size());
      nextSample += plan.sampleEveryMs;
    }
  }
  // The final memory reading comes after the runner has stopped and the undo store has been
  // cleared.
  runner.stop();
  undoStore().clear();
  result.residentAtEnd = residentKilobytes();
  return result;
}
