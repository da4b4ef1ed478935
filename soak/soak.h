// A long run of an invention in virtual time, watched for anything that
// piles up: the program-wide count of live objects and the resident memory
// of the process. Used by zanbel-soak (the long run, by hand) and by the
// test suite (a short run).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

class cHeadlessPlatform;
class cWorksheetPane;

// A gadget of each kind on a grid over the worksheet, each one's first free
// output wired to the next one's first free input, round to the first; then
// every output still free goes to a free input further on, so that numbers,
// signals and sounds flow between kinds that seldom meet.
void buildEveryKind(cWorksheetPane& worksheet);

struct cSoakPlan {
  double hours = 24;
  uint32_t cycleMs = 20;
  uint32_t seed = 1;
  // How often (virtual time) to sample, save and read back, undo.
  uint64_t sampleEveryMs = 3600ull * 1000;
};

struct cSoakSample {
  uint64_t atMs = 0;
  int64_t liveObjects = 0;
  long residentKilobytes = -1;
  size_t savedBytes = 0;
};

struct cSoakResult {
  bool loaded = false;
  int gadgets = 0, wires = 0;
  // A sample's saved invention that did not read back with its gadgets and wires.
  bool readBackFailed = false;
  std::vector<cSoakSample> samples;  // the first at time 0
  long residentAtEnd = -1;

  bool liveObjectsFlat() const;
  // The largest growth of resident memory after the first sample past time
  // 0: the allocator settles in before then.
  long memoryGrowthKilobytes() const;
};

// Resident memory of this process in kilobytes, or -1 where it cannot be read.
long residentKilobytes();

// Runs the invention under the plan: a pretend child presses keys and moves
// and clicks the mouse over the gadgets every few virtual seconds (the same
// each time for a given seed); an invention that stops itself is started
// again. At each sample the invention is saved, the saved bytes are read
// into a worksheet of their own, and an undo step is taken and undone while
// the invention runs on. Each sample is also printed to `log` when given.
cSoakResult runSoak(cHeadlessPlatform& platform, std::span<const uint8_t> image, const cSoakPlan& plan,
                    std::FILE* log = nullptr);
