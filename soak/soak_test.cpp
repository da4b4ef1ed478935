// A short soak of an invention with every kind, and the pieces of the long
// run that could hide a fault: the built invention, the read-back check and
// the memory arithmetic.
#include "soak/soak.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/connection.h"
#include "engine/invention.h"
#include "engine/kinds.h"
#include "engine/runner.h"
#include "gadgets/registry.h"
#include "graphics/wingdib.h"
#include "platform/headless/headless.h"
#include "shell/core/resourcemodule.h"

namespace {

class Soak : public ::testing::Test {
 protected:
  // The platform and display are created once for the whole suite and never deleted, so every test
  // shares them.
  static void SetUpTestSuite() {
    static cHeadlessPlatform* platform = new cHeadlessPlatform;
    platform->scriptedUi().echoTo(nullptr);
    openResourceLibraries({cResourceStartMode::editor, std::string(ZANBEL_BIN_DIR) + "/zanbel-cli", ""});
    installGadgetKinds();
    static CWinGInfo* display = new CWinGInfo;
    (void)display;
    hp = platform;
  }

  // Builds a fresh every-kind invention through a temporary runner and returns its saved bytes.
  std::vector<uint8_t> everyKind() {
    cInventionRunner builder(hp->virtualClock(), hp->scriptedInput());
    buildEveryKind(builder.worksheet());
    return writeInvention(builder.worksheet());
  }

  static inline cHeadlessPlatform* hp = nullptr;
};

TEST_F(Soak, EveryKindInventionHasOneOfEachKindWiredInARing) {
  cInventionRunner runner(hp->virtualClock(), hp->scriptedInput());
  cReadReport report;
  ASSERT_TRUE(runner.load(everyKind(), &report));
  EXPECT_EQ(report.gadgets, kKindCount);
  std::set<uint32_t> codes;
  int wiredIn = 0;
  for (auto* n = runner.worksheet().gadgets.head(); n; n = n->next) {
    codes.insert(n->data->typeCode);
    // Counts gadgets with at least one wired input; the break keeps each gadget to one count.
    for (int p = 0; p < n->data->pinCount; ++p)
      if (n->data->pins[size_t(p)].direction == kPinInput && n->data->wireAt(p)) {
        ++wiredIn;
        break;
      }
  }
  EXPECT_EQ(codes.size(), size_t(kKindCount)) << "every kind once";
  // The ring reaches most kinds: values flow through them while it runs.
  EXPECT_GE(wiredIn, kKindCount / 2);
  // Each counted gadget has its own wired input, so there are at least as many wires.
  EXPECT_GE(report.wires, wiredIn);
}

TEST_F(Soak, TwentyMinutesOfEveryKindLeaveNothingBehind) {
  cSoakPlan plan;
  // 1,200,000 ms sampled every 300,000 ms gives samples at 0, 5, 10, 15 and 20 minutes.
  plan.hours = 1.0 / 3;
  plan.sampleEveryMs = 5 * 60 * 1000;
  const cSoakResult result = runSoak(*hp, everyKind(), plan);
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(result.gadgets, kKindCount);
  ASSERT_EQ(result.samples.size(), 5u) << "time 0 and every five minutes";
  EXPECT_TRUE(result.liveObjectsFlat());
  EXPECT_FALSE(result.readBackFailed);
  for (const cSoakSample& s : result.samples) EXPECT_GT(s.liveObjects, kKindCount);
  EXPECT_GT(result.samples.back().savedBytes, 0u);
}

TEST_F(Soak, NoInventionIsNotRun) {
  // Twelve bytes that do not load as an invention; runSoak returns before any cycle runs.
  const std::vector<uint8_t> junk = {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'J', 'u', 'n', 'k'};
  EXPECT_FALSE(runSoak(*hp, junk, cSoakPlan{}).loaded);
}

TEST(SoakResult, MemoryGrowthCountsFromTheFirstSampleAfterTheStart) {
  cSoakResult r;
  // A default result has no samples, so growth is 0.
  EXPECT_EQ(r.memoryGrowthKilobytes(), 0);
  r.samples = {{0, 5, 1000, 0}, {1, 5, 3000, 0}, {2, 5, 3100, 0}, {3, 5, 3050, 0}};
  r.residentAtEnd = 3050;
  EXPECT_EQ(r.memoryGrowthKilobytes(), 100) << "the settling-in of the first stretch is not growth";
  r.residentAtEnd = 5000;
  // Growth is now max(3100, 5000) - 3000.
  EXPECT_EQ(r.memoryGrowthKilobytes(), 2000) << "the end counts too";
  EXPECT_TRUE(r.liveObjectsFlat());
  r.samples[2].liveObjects = 6;
  EXPECT_FALSE(r.liveObjectsFlat());
}

}  // namespace
