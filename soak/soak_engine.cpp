// zanbel-soak: runs an invention for a long stretch of virtual time and
// watches the program-wide count of live objects and the process's memory,
// which must both stay flat. The test suite runs a short stretch; the long
// run is by hand:
//
//   zanbel-soak [FIL.wgt | --every-kind] [--hours 24] [--cycle-ms 20]
//               [--seed N] [--write FIL.wgt]
//
// Without a file it runs the example invention; --every-kind builds one with
// a gadget of each kind, wired in a ring, and --write saves the invention
// that would run and stops there. Every virtual hour it prints the count and
// the resident memory. It ends with exit code 1 when the count moved, when a
// saved invention did not read back, or when the memory grew after the first
// hour by more than what the allocator keeps in hand.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/resfile.h"
#include "engine/invention.h"
#include "engine/runner.h"
#include "gadgets/registry.h"
#include "graphics/wingdib.h"
#include "platform/headless/headless.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "soak/soak.h"

int main(int argc, char** argv) {
  std::string file, writeTo;
  double hours = 24;
  uint32_t cycleMs = 20;
  uint32_t seed = 1;
  bool everyKind = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--hours" && i + 1 < argc) hours = std::atof(argv[++i]);
    else if (a == "--cycle-ms" && i + 1 < argc) cycleMs = uint32_t(std::max(1, std::atoi(argv[++i])));
    else if (a == "--seed" && i + 1 < argc) seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--write" && i + 1 < argc) writeTo = argv[++i];
    else if (a == "--every-kind") everyKind = true;
    else if (a[0] != '-' && file.empty()) file = a;
    else {
      std::fprintf(stderr,
                   "brug: zanbel-soak [FIL.wgt | --every-kind] [--hours 24] [--cycle-ms 20] [--seed N] "
                   "[--write FIL.wgt]\n");
      return 2;
    }
  }
  cHeadlessPlatform hp;
  hp.scriptedUi().echoTo(nullptr);
  openResourceLibraries();
  installGadgetKinds();
  CWinGInfo display;

  std::vector<uint8_t> image;
  if (everyKind) {
    cInventionRunner builder(hp.virtualClock(), hp.scriptedInput());
    buildEveryKind(builder.worksheet());
    image = writeInvention(builder.worksheet());
  } else if (file.empty()) {
    const std::span<const uint8_t> example = lockResource(findOwnResource(1023, 1));
    image.assign(example.begin(), example.end());
  } else {
    std::string error;
    if (!loadFileBytes(file, image, error)) {
      std::fprintf(stderr, "zanbel-soak: %s\n", error.c_str());
      return 1;
    }
  }

  if (!writeTo.empty()) {
    cInventionRunner reader(hp.virtualClock(), hp.scriptedInput());
    cReadReport report;
    std::string error;
    if (!reader.load(image, &report)) {
      std::fprintf(stderr, "zanbel-soak: Denne fil er ikke gemt i Zanbel\n");
      return 1;
    }
    if (!saveFileBytes(writeTo, image, error)) {
      std::fprintf(stderr, "zanbel-soak: %s\n", error.c_str());
      return 1;
    }
    std::printf("%d dimser, %d ledninger gemt i %s\n", report.gadgets, report.wires, writeTo.c_str());
    return 0;
  }

  cSoakPlan plan;
  plan.hours = hours;
  plan.cycleMs = cycleMs;
  plan.seed = seed;
  std::printf("%.1f timer i skridt af %u ms; frø %u\n", hours, cycleMs, seed);
  const cSoakResult result = runSoak(hp, image, plan, stdout);
  if (!result.loaded) {
    std::fprintf(stderr, "zanbel-soak: Denne fil er ikke gemt i Zanbel\n");
    return 1;
  }
  const cSoakSample& first = result.samples.front();
  std::printf("%d dimser, %d ledninger; levende objekter ved start %lld; hukommelse %ld kB ved start, "
              "%ld kB til sidst, voksede %ld kB efter første prøve\n",
              result.gadgets, result.wires, static_cast<long long>(first.liveObjects), first.residentKilobytes,
              result.residentAtEnd, result.memoryGrowthKilobytes());
  bool good = true;
  if (!result.liveObjectsFlat()) {
    std::printf("Antallet af levende objekter flyttede sig.\n");
    good = false;
  }
  if (result.readBackFailed) {
    std::printf("En gemt opfindelse kunne ikke læses igen med alle dimser og ledninger.\n");
    good = false;
  }
  // What the allocator keeps in hand, not what a leak of one object per
  // cycle would add up to over a day.
  constexpr long kSlackKilobytes = 2048;
  if (result.memoryGrowthKilobytes() > kSlackKilobytes) {
    std::printf("Hukommelsen voksede for meget.\n");
    good = false;
  }
  if (good) std::printf("Fladt: intet hobede sig op.\n");
  return good ? 0 : 1;
}
