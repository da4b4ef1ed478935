/*
 * Tests the invention runner and its text helpers: the one-line format of a pin value, the parsing
 * of key names, and timed runs of a loaded invention under the fixture's virtual clock and
 * scripted input. A run test loads bytes from cImageBuilder or adds a gadget directly, fills a
 * cRunPlan with a length, a cycle time, and keys and clicks at given milliseconds, then runs it.
 * It checks the time run, whether the run stopped itself, and the values read back from the
 * worksheet afterwards. Writing the picture as PNG and refusing bytes that are not an invention
 * are checked too.
 */
#include "engine/runner.h"

#include <filesystem>
#include <limits>
#include <unistd.h>

#include "engine/engine_testing.h"
#include "engine/keyboard.h"

using namespace enginetest;

namespace {

class RunnerTest : public EngineTest {
 protected:
  // A source into an OR-like gate, and a stopper on the gate's output.
  std::vector<uint8_t> gateAndStopper() {
    // The stopper is left unwired here, so it never ends a run on its own; the escape test's
    // second case adds the wire from the gate's pin 2. The tests reach MiCo through
    // gadgets.head(), so the last gadget given to the builder ends up at the head of the
    // worksheet's list.
    return cImageBuilder()
        .gadget("Stop", 0xFF000003, 200, 300)
        .gadget("AndG", 0xFF000002, 100, 200)
        .gadget("MiCo", 0xFF000001, 100, 50)
        .wire(0xFF000001, 0, 0xFF000002, 0)
        .bytes();
  }
};

}  // namespace

TEST(PinValueFormat, OneLinePerPinAsScriptsReadIt) {
  cPinValue v;
  v.index = 3;
  v.code = "Addr"_tc;
  v.key = 0xFF000002;
  v.pin = 2;
  v.kind = cPinValue::number;
  // The expected texts show the shortest form that reads back the same double: 0.1 stays "0.1",
  // 1/3 needs 16 digits, 1e300 takes an exponent, and 123456789012345678 prints as the nearest
  // double, 123456789012345680, with no exponent.
  struct { double value; const char* text; } numbers[] = {
      {12, "12"}, {-0.5, "-0.5"}, {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"}, {1e300, "1e+300"},
      {123456789012345678.0, "123456789012345680"},
  };
  for (const auto& n : numbers) {
    v.value = n.value;
    // The line is the index, the four-letter code, the key in lowercase hex without a prefix,
    // "pin=" and the pin, the kind word, and then the value.
    EXPECT_EQ(formatPinValue(v), std::string("3 Addr ff000002 pin=2 number ") + n.text);
  }
  v.kind = cPinValue::boolean;
  v.flag = true;
  EXPECT_EQ(formatPinValue(v), "3 Addr ff000002 pin=2 bool true");
  v.kind = cPinValue::sound;
  v.hasSound = false;
  EXPECT_EQ(formatPinValue(v), "3 Addr ff000002 pin=2 sound none");
  v.hasSound = true;
  v.sampleCount = 11025;
  // A sound prints its sample count, or "none" when it has no sound.
  EXPECT_EQ(formatPinValue(v), "3 Addr ff000002 pin=2 sound 11025");
  v.kind = cPinValue::none;
  EXPECT_EQ(formatPinValue(v), "3 Addr ff000002 pin=2 none -");
}

TEST(KeyNames, LettersNamesAndNumbers) {
  // Letters map to their uppercase code whatever their case, names match without regard to case,
  // F-keys count up from vk::f1, and a bare decimal number is taken as the key code. Unknown
  // names, empty text, f13 and 300 all give -1.
  struct { const char* name; int key; } cases[] = {
      {"a", 'A'}, {"Q", 'Q'}, {"7", '7'}, {"Enter", vk::return_}, {"esc", vk::escape},
      {"mellemrum", vk::space}, {"venstre", vk::left}, {"F5", vk::f1 + 4}, {"65", 65},
      {"f13", -1}, {"hop", -1}, {"", -1}, {"300", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(parseKeyName(c.name), c.key) << c.name;
}

TEST_F(RunnerTest, RunsForTheInventionTimeAndKeepsTheValuesOfTheEnd) {
  cInventionRunner runner(hp.virtualClock(), hp.scriptedInput());
  cReadReport report;
  ASSERT_TRUE(runner.load(cImageBuilder().gadget("AndG", 0xFF000002, 100, 200).gadget("MiCo", 0xFF000001, 100, 50)
                              .wire(0xFF000001, 0, 0xFF000002, 0).bytes(),
                          &report));
  EXPECT_EQ(report.gadgets, 2);
  cRunPlan plan;
  // 2000 ms at 4 ms a cycle is 500 cycles, which is what the gate's seen list counts; the same
  // 2000 ms come to about 120 ticks, that is 60 ticks a second.
  plan.milliseconds = 2000;
  plan.cycleMs = 4;
  runner.run(plan);
  EXPECT_FALSE(runner.stoppedByItself());
  EXPECT_EQ(runner.ranMs(), 2000u);
  EXPECT_NEAR(double(runTicks()), 120.0, 1.0);
  // With this image the tail of the list is the AndG gadget, whose test kind records one entry in
  // seen for each step.
  auto* gate = static_cast<cTestKind*>(runner.worksheet().gadgets.tail()->data);
  EXPECT_EQ(gate->seen.size(), 500u) << "one step a cycle";

  const auto values = runner.values();
  ASSERT_EQ(values.size(), 2u);
  // Nothing set the source's numberOut, so the source reads 0 and the gate's output pin 2 reads
  // false.
  EXPECT_EQ(formatPinValue(values[0]), "0 MiCo ff000001 pin=0 number 0");
  EXPECT_EQ(formatPinValue(values[1]), "1 AndG ff000002 pin=2 bool false");
}

TEST_F(RunnerTest, KeysAndClicksArriveAtTheirTimes) {
  struct cPressed : cTestKindOf<'A', 'n', 'd', 'G'> {
    using cTestKindOf::cTestKindOf;
    // Records the tick and the point of each mouse-down, so the test can see when and where a
    // click arrived.
    void mouseDown(cPoint p, uint16_t, bool) override { at.push_back({runTicks(), p}); }
    void step() override {
      if (cKeyboard::isDown('A')) aDown = true;
      if (cKeyboard::mouseStillDown()) buttonSeen = true;
    }
    std::vector<std::pair<uint32_t, cPoint>> at;
    bool aDown = false, buttonSeen = false;
  };
  cInventionRunner runner(hp.virtualClock(), hp.scriptedInput());
  auto g = std::make_unique<cPressed>(cPoint(100, 100));
  cPressed* pressed = g.get();
  runner.worksheet().addGadget(std::move(g));
  const cPoint inside = pressed->position + cPoint(10, 10);

  cRunPlan plan;
  plan.milliseconds = 3000;
  plan.keys.push_back({'A', 1000});
  // A click at 2000 ms arrives near tick 120; the click at (500, 700) hits no gadget, so only one
  // press is recorded.
  plan.clicks.push_back({inside, 2000});
  plan.clicks.push_back({{500, 700}, 2500});  // on nothing
  runner.run(plan);
  ASSERT_EQ(pressed->at.size(), 1u);
  EXPECT_NEAR(double(pressed->at[0].first), 120.0, 1.0);
  EXPECT_EQ(pressed->at[0].second, inside);
  // The A key pressed at 1000 ms is seen by a later step through cKeyboard::isDown, and the held
  // button through mouseStillDown.
  EXPECT_TRUE(pressed->aDown);
  EXPECT_TRUE(pressed->buttonSeen);
}

TEST_F(RunnerTest, EscapeOrAStopperEndsTheRunAndTheValuesAreThoseBeforeTheStop) {
  {
    cInventionRunner runner(hp.virtualClock(), hp.scriptedInput());
    ASSERT_TRUE(runner.load(gateAndStopper()));
    // The head is the MiCo source; a number of 5 on it makes the gate's output true.
    static_cast<cTestKind*>(runner.worksheet().gadgets.head()->data)->numberOut = 5;  // the source
    cRunPlan plan;
    plan.milliseconds = 5000;
    // Escape at 1500 ms ends the 5000 ms plan early, so the run stopped itself and ranMs is
    // exactly 1500.
    plan.keys.push_back({vk::escape, 1500});
    runner.run(plan);
    EXPECT_TRUE(runner.stoppedByItself());
    EXPECT_EQ(runner.ranMs(), 1500u);
    const auto values = runner.values();
    EXPECT_EQ(formatPinValue(values[0]), "0 MiCo ff000001 pin=0 number 5") << "not the reset 0";
    EXPECT_EQ(formatPinValue(values[1]), "1 AndG ff000002 pin=2 bool true");
  }
  {
    // The stopper sees the gate's true output and ends the run in the first cycles.
    cInventionRunner runner(hp.virtualClock(), hp.scriptedInput());
    // Same three gadgets, plus a wire from the gate's output pin 2 into the stopper's pin 0.
    auto more = cImageBuilder().gadget("Stop", 0xFF000003, 200, 300).gadget("AndG", 0xFF000002, 100, 200)
                    .gadget("MiCo", 0xFF000001, 100, 50).wire(0xFF000001, 0, 0xFF000002, 0)
                    .wire(0xFF000002, 2, 0xFF000003, 0).bytes();
    ASSERT_TRUE(runner.load(more));
    // A source of 1 makes the gate true at once, so the stopper ends the run within the first
    // cycles, under 10 ms.
    static_cast<cTestKind*>(runner.worksheet().gadgets.head()->data)->numberOut = 1;
    cRunPlan plan;
    plan.milliseconds = 5000;
    runner.run(plan);
    EXPECT_TRUE(runner.stoppedByItself());
    EXPECT_LT(runner.ranMs(), 10u);
    // After a stop the engine is back in editing mode.
    EXPECT_TRUE(isEditing());
  }
}

TEST_F(RunnerTest, WritesThePictureAsPng) {
  cInventionRunner runner(hp.virtualClock(), hp.scriptedInput());
  ASSERT_TRUE(runner.load(gateAndStopper()));
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zanbel-runner-" + std::to_string(::getpid()) + ".png")).string();
  std::string error;
  ASSERT_TRUE(runner.writePng(path, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);
  // A path in a folder that does not exist makes writePng return false and fill in the error text.
  EXPECT_FALSE(runner.writePng("/nonexistent-folder/x.png", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(RunnerTest, RefusesWhatIsNotAnInvention) {
  cInventionRunner runner(hp.virtualClock(), hp.scriptedInput());
  // Forty bytes of 'x' do not load.
  EXPECT_FALSE(runner.load(std::vector<uint8_t>(40, 'x')));
}
