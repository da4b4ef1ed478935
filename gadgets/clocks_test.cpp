// The heart, the metronome, the clock, the stop watch and the judge, on the run clock.
#include "gadgets/clocks.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/cycle.h"
#include "gadgets/gadgets_testing.h"
#include "shell/core/puzzlehook.h"

using namespace gadgettest;

namespace {

class Clocks : public GadgetTest {
 protected:
  // The clock's time source and both hooks are process-wide, so each is put back here for the
  // tests that follow; a null time source restores local time.
  void TearDown() override {
    cDigitalClock::setTimeSource(nullptr);
    setPuzzleSolvedHook(nullptr);
    setVerdictHook(nullptr);
    GadgetTest::TearDown();
  }
  // Cycles of 5 ms until the run clock reaches `tick`.
  void runToTick(uint32_t tick) {
    // Starts a run when needed, and stops early if the run ends, as a judge's finale can make it
    // do.
    if (isEditing()) startRun();
    while (isRunning() && runTicks() < tick) cycle(5);
  }
  // Zero-fills the text first and copies at most kTextLength - 1 characters, so the text always
  // ends in a terminator.
  static void setText(cGadget& g, int i, const char* text) {
    std::memset(g.settings.text(i), 0, kTextLength);
    std::strncpy(g.settings.text(i), text, kTextLength - 1);
  }
};

// The time the fixed source returns; a test moves the clock by changing it.
cTimeOfDay gTime;
cTimeOfDay fixedTime() { return gTime; }

// Counts the calls of the puzzle-solved hook.
int gSolved = 0;
void countSolved() { ++gSolved; }
// Records, in order, each verdict the verdict hook receives.
std::vector<bool> gVerdicts;
void noteVerdict(bool won) { gVerdicts.push_back(won); }

}  // namespace

TEST_F(Clocks, HeartBeatsAtItsAnimalsRate) {
  const struct {
    int animal;
    uint32_t period, onTicks;
  } cases[] = {{3, 327, 82}, {0, 51, 13}, {7, 12, 4}, {4, 73, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animal);
    ws->removeEverything();
    const cRig r = rig("hart"_tc, {}, [&](cGadget& g) { g.settings.values[0] = c.animal; });
    ASSERT_TRUE(r);
    auto* heart = dynamic_cast<cHeart*>(r.gadget);
    // The ticks of the second beat on which the heart is on.
    std::set<uint32_t> on, seen;
    // Only the second beat, ticks period ... 2 * period - 1, is watched, so the start of the run
    // plays no part.
    runToTick(c.period);
    while (runTicks() < 2 * c.period) {
      seen.insert(runTicks());
      if (heart->boolOut) on.insert(runTicks());
      cycle(5);
    }
    // Every tick of the beat is seen, so 5 ms cycles are finer than a tick.
    EXPECT_EQ(seen.size(), c.period);
    EXPECT_EQ(on.size(), c.onTicks);
    EXPECT_EQ(*on.begin(), c.period) << "on from the start of each beat";
    // Two rising edges: the beats at tick 0 and at period.
    EXPECT_EQ(r.out->signals, 2) << "a signal at the start of each beat";
    // On at tick 0, off after the first quarter and on again at period make at least three sounds.
    EXPECT_GE(sounds->played(kHeartSound), 3) << "a sound at both edges";
    stop();
  }
}

TEST_F(Clocks, HeartOffersItsPulseOrItsWeight) {
  const struct {
    uint8_t output;
    int animal;
    double value;
  } cases[] = {{0, 0, 70}, {1, 4, 22}, {0, 7, 280}, {1, 3, 0.004}, {0, 99, 70}};
  for (const auto& c : cases) {
    ws->removeEverything();
    const cRig r = rig("hart"_tc, {}, [&](cGadget& g) {
      g.settings.bools[0] = c.output;
      g.settings.values[0] = c.animal;
    });
    runFor(20);
    EXPECT_TRUE(r.gadget->hasNumberOutput(0));
    EXPECT_FALSE(r.gadget->hasBoolOutput(0));
    EXPECT_EQ(r.out->value, c.value);
    stop();
  }
  EXPECT_EQ(place("hart"_tc)->settings.bools[0], cHeart::kBeatOutput) << "a new heart gives the beat";
}

TEST_F(Clocks, MetronomePulsesForAQuarterSecondEachBeat) {
  const struct {
    int tempo;
    uint32_t interval, runUntil;
    int signals;
  } cases[] = {{6, 30, 300, 10}, {0, 3600, 7200, 2}, {4, 120, 1200, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tempo);
    ws->removeEverything();
    const cRig r = rig("Metr"_tc, {}, [&](cGadget& g) { g.settings.values[0] = c.tempo; });
    auto* m = dynamic_cast<cMetronome*>(r.gadget);
    std::set<uint32_t> on;
    runFor(5);
    while (runTicks() < c.runUntil) {
      // Only the on ticks of the first beat are counted.
      if (m->boolOut && runTicks() < c.interval) on.insert(runTicks());
      cycle(5);
    }
    EXPECT_EQ(m->interval, c.interval);
    EXPECT_EQ(on.size(), cMetronome::kPulseTicks) << "15 ticks on in each beat";
    EXPECT_EQ(r.out->signals, c.signals) << "one signal a beat";
    stop();
  }
  EXPECT_EQ(place("Metr"_tc)->settings.values[0], 4);
}

TEST_F(Clocks, MetronomeSwingsItsArmAndTicksOnEachBeat) {
  // Tempo 6 beats every 30 ticks, so 60 ticks make one whole swing.
  const cRig r = rig("Metr"_tc, {}, [](cGadget& g) { g.settings.values[0] = 6; });  // 30 ticks
  sounds->forget();
  std::vector<uint8_t> phases;
  while (isEditing() || runTicks() < 60) {
    runFor(5);
    if (phases.empty() || phases.back() != r.gadget->animationStep) phases.push_back(r.gadget->animationStep);
  }
  // Phases 0 to 3 and back to 0 at tick 60; the two sounds come from phase 2 at tick 30 and from
  // the return to phase 0.
  EXPECT_EQ(phases, (std::vector<uint8_t>{0, 1, 2, 3, 0}));
  EXPECT_EQ(sounds->played(kMetronomeSound), 2) << "on the two even phases after the start";
}

// In 12-hour format 0:30 shows 12:30, and 12:30 keeps the morning frame 3 because the afternoon
// frame 4 starts at 13; 23:59:59 shows 11:59:59. The 24-hour cases have no indicator.
TEST_F(Clocks, ClockFaceInTwelveAndTwentyFourHours) {
  const struct {
    cTimeOfDay time;
    bool twelve;
    int indicator;
    int digits[6];
  } cases[] = {
      {{0, 30, 0}, true, 3, {1, 2, 3, 0, 0, 0}},  {{12, 30, 0}, true, 3, {1, 2, 3, 0, 0, 0}},
      {{13, 5, 7}, true, 4, {0, 1, 0, 5, 0, 7}},  {{23, 59, 59}, true, 4, {1, 1, 5, 9, 5, 9}},
      {{13, 5, 7}, false, 0, {1, 3, 0, 5, 0, 7}}, {{0, 0, 0}, false, 0, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const cClockFace face = clockFace(c.time, c.twelve);
    EXPECT_EQ(face.indicator, c.indicator) << c.time.hours << ":" << c.time.minutes;
    EXPECT_EQ(std::vector<int>(face.digits, face.digits + 6), std::vector<int>(c.digits, c.digits + 6))
        << c.time.hours << ":" << c.time.minutes;
  }
}

TEST_F(Clocks, ClockOffersSecondsMinutesOrHoursAndSignalsEachChange) {
  cDigitalClock::setTimeSource(fixedTime);
  gTime = {13, 5, 7};
  // At 13:05:07 the outputs are 7 seconds, 5 minutes and 13 hours.
  const double want[3] = {7, 5, 13};
  for (uint8_t output = 0; output < 3; ++output) {
    ws->removeEverything();
    const cRig r = rig("DClk"_tc, {}, [&](cGadget& g) { g.settings.bools[1] = output; });
    runFor(20);
    EXPECT_EQ(r.out->value, want[output]);
    const int signals = r.out->signals;
    // The signal at Run comes from readInputs.
    EXPECT_GE(signals, 1) << "Run signals it";
    runFor(20);
    EXPECT_EQ(r.out->signals, signals) << "no change, no signal";
    // When 7 becomes 8 only the seconds output changes, so only it signals.
    gTime.seconds = 8;
    runFor(20);
    EXPECT_EQ(r.out->signals, output == 0 ? signals + 1 : signals) << "a change of the output signals it";
    // gTime is shared by the rounds, so each one ends back at 13:05:07.
    gTime.seconds = 7;
    stop();
  }
}

// start, halt and clear are levels, each held for a few ticks and then dropped.
TEST_F(Clocks, StopWatchCountsOnlyTheTimeItRuns) {
  auto* watch = place<cStopWatch>("Wtch"_tc);
  cTestSource* start = source(0);
  cTestSource* halt = source(0);
  cTestSource* clear = source(0);
  cTestProbe* out = probe();
  wire(start, 0, watch, 0);
  wire(halt, 0, watch, 1);
  wire(clear, 0, watch, 2);
  wire(watch, 3, out, 0);
  reload(watch, start, halt, clear, out);

  start->value = 1;
  // The start level needs only one step to start the watch.
  runToTick(1);
  start->value = 0;
  runToTick(300);  // 5 s
  halt->value = 1;
  runToTick(302);
  halt->value = 0;
  runToTick(480);  // 8 s
  // Stopped at 300 ticks, the watch still shows 5 seconds at 480.
  EXPECT_EQ(out->value, 5);
  start->value = 1;
  runToTick(482);
  start->value = 0;
  runToTick(602);  // 10 s
  // Started again at 480, offset takes the 180 stopped ticks, and 602 - 180 = 422 ticks make 7
  // whole seconds.
  EXPECT_EQ(watch->numberOutput(3), 7);
  EXPECT_EQ(out->value, 7);

  clear->value = 1;
  // While clear is held the watch stays reset and never started.
  runToTick(605);
  EXPECT_EQ(watch->numberOutput(3), 0);
  EXPECT_EQ(watch->runState, cStopWatch::kNeverStarted);
  clear->value = 0;
  runToTick(700);
  // With start back at 0, nothing starts the watch again.
  EXPECT_EQ(watch->numberOutput(3), 0) << "a reset watch waits for its start";
}

TEST_F(Clocks, StopWatchOutputsMinutesOrWhetherItRuns) {
  // Fed 1.0, the watch runs; 3700 ticks are 1 whole minute, and the one signal is the change from
  // 0 to 1.
  const cRig minutes = rig("Wtch"_tc, {1.0}, [](cGadget& g) { g.settings.bools[0] = 1; });
  runToTick(3700);
  EXPECT_EQ(minutes.out->value, 1);
  EXPECT_EQ(minutes.out->signals, 1) << "a signal when the minute changes";
  stop();

  ws->removeEverything();
  const cRig running = rig("Wtch"_tc, {1.0}, [](cGadget& g) { g.settings.bools[0] = cStopWatch::kRunningOutput; });
  EXPECT_TRUE(running.gadget->hasBoolOutput(3));
  EXPECT_FALSE(running.gadget->hasNumberOutput(3));
  runToTick(10);
  // Running from the first step, the bool output is 1, with the one signal of its rise.
  EXPECT_EQ(running.out->value, 1);
  EXPECT_EQ(running.out->signals, 1);
}

// Comparisons take the number from texts[0], and "abc" reads as 0, so it equals an input of 0. In
// the truth cases, 2 is true and meets the test when true wins (bools[1] 0), while 0 or NaN meet
// it when false wins.
TEST_F(Clocks, JudgeTestsItsInput) {
  const struct {
    uint8_t test, truth, relation;
    const char* number;
    double input;
    bool met;
  } cases[] = {
      {1, 0, 2, "10", 10, false}, {1, 0, 2, "10", 10.5, true},  // "større end" 10
      {1, 0, 0, "1", 1, true},    {1, 0, 1, "1", 1, false},    {1, 0, 3, "-2", -2.5, true},
      {1, 0, 4, "3", 3, true},    {1, 0, 5, "3", 3.01, false}, {1, 0, 0, "abc", 0, true},
      {0, 0, 0, "", 2, true},     {0, 0, 0, "", 0, false},     {0, 1, 0, "", 0, true},
      {0, 1, 0, "", NAN, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.test) + " " + std::to_string(c.relation) + " " + c.number + " " +
                 std::to_string(c.input));
    ws->removeEverything();
    sounds->forget();
    auto* judge = place<cStopper>("Stop"_tc);
    cTestSource* in = source(c.input);
    wire(in, 0, judge, 0);
    judge->settings.bools[0] = c.test;
    judge->settings.bools[1] = c.truth;
    judge->settings.bools[2] = c.relation;
    setText(*judge, 0, c.number);
    reload(judge);
    // Sounds are forgotten again after reload, so only the judge's trigger is counted.
    sounds->forget();
    runFor(20);
    EXPECT_EQ(judge->triggered, c.met);
    EXPECT_EQ(sounds->played(kWinnerSound), c.met ? 1 : 0);
    stop();
  }
}

TEST_F(Clocks, JudgeWithoutAWireNeverTriggers) {
  auto* judge = place<cStopper>("Stop"_tc);
  EXPECT_STREQ(judge->settings.text(0), "1") << "a new judge looks for 1";
  judge->settings.bools[0] = 0;
  judge->settings.bools[1] = 1;  // wins on false, and an open input reads 0
  // 5000 ms of run with no wire leave the judge untriggered and the invention running.
  runFor(5000);
  EXPECT_FALSE(judge->triggered);
  EXPECT_TRUE(isRunning());
}

TEST_F(Clocks, JudgesFinalePlaysWhileTheInventionRunsThenStopsIt) {
  // bools[3] 0 gives the winner's sound, 1 the loser's.
  for (uint8_t loser : {0, 1}) {
    SCOPED_TRACE(loser ? "taber" : "vinder");
    ws->removeEverything();
    sounds->forget();
    gSolved = 0;
    gVerdicts.clear();
    setPuzzleSolvedHook(countSolved);
    setVerdictHook(noteVerdict);
    auto* judge = place<cStopper>("Stop"_tc);
    judge->settings.bools[3] = loser;
    wire(source(1), 0, judge, 0);
    cGadget* watch = place("Wtch"_tc);
    // A stop watch started by its own source runs alongside, to show that the rest of the
    // invention keeps stepping during the finale.
    wire(source(1), 0, watch, 0);
    reload(judge, watch);
    sounds->forget();

    runFor(10);
    ASSERT_TRUE(judge->triggered);
    EXPECT_EQ(sounds->played(loser ? kLoserSound : kWinnerSound), 1);
    const uint32_t triggeredAt = judge->triggerTime;
    std::vector<uint8_t> frames;
    int32_t watched = 0;
    // The loop ends when the finale stops the run or after 400 ticks, so a finale that never ends
    // cannot hang the test.
    while (isRunning() && nowTicks() - triggeredAt < 400) {
      if (frames.empty() || frames.back() != judge->animationStep) frames.push_back(judge->animationStep);
      watched = watch->integerValue;
      cycle(5);
    }
    // Each frame is seen on its own, so none is skipped.
    EXPECT_EQ(frames, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8})) << "eight frames, one step at a time";
    EXPECT_TRUE(isEditing()) << "then the invention stops";
    // The run stops just after 200 ticks: eight frames of 25 ticks, ended at the first step past
    // them.
    EXPECT_GT(nowTicks() - triggeredAt, 200u);
    EXPECT_LE(nowTicks() - triggeredAt, 202u);
    // The watch counted more than 190 ticks while the finale played.
    EXPECT_GT(watched, 190) << "other gadgets run on during the finale";
    EXPECT_EQ(sounds->played(kFinaleEndSound), 1);
    EXPECT_EQ(gSolved, loser ? 0 : 1) << "only a winner marks the puzzle solved";
    // A winner's verdict of true also marks the puzzle solved, once; a loser's false does not.
    EXPECT_EQ(gVerdicts, std::vector<bool>{!loser}) << "the verdict is told once";
  }
}

TEST_F(Clocks, StopDuringTheFinaleEndsItAtOnce) {
  gSolved = 0;
  setPuzzleSolvedHook(countSolved);
  auto* judge = place<cStopper>("Stop"_tc);
  wire(source(1), 0, judge, 0);
  // 1000 ms is 60 ticks, well inside the 200-tick finale.
  runFor(1000);
  ASSERT_TRUE(judge->triggered);
  // Stop resets the judge before its finale ends.
  stop();
  EXPECT_FALSE(judge->triggered);
  EXPECT_EQ(judge->animationStep, 0);
  EXPECT_EQ(gSolved, 0);
  EXPECT_EQ(sounds->played(kFinaleEndSound), 0);
  // A new run starts watching again.
  runFor(20);
  // With gFinale released, the judge triggers again in the new run.
  EXPECT_TRUE(judge->triggered);
}

TEST_F(Clocks, OnlyOneFinalePlaysAtATime) {
  auto* winner = place<cStopper>("Stop"_tc);
  auto* loser = place<cStopper>("Stop"_tc);
  loser->settings.bools[3] = 1;
  wire(source(1), 0, winner, 0);
  wire(source(1), 0, loser, 0);
  sounds->forget();
  // Both tests are met in the same cycle; whichever judge steps first claims gFinale, and the
  // other stops testing.
  runFor(100);
  EXPECT_NE(winner->triggered, loser->triggered) << "the first to see its test met plays";
  EXPECT_EQ(sounds->played(kWinnerSound) + sounds->played(kLoserSound), 1);
}

TEST_F(Clocks, PuzzleHookDoesNothingUntilSet) {
  reportPuzzleSolved();  // no routine: nothing happens
  reportVerdict(true);
  gSolved = 0;
  // setPuzzleSolvedHook returns the hook it replaces, null at first.
  EXPECT_EQ(setPuzzleSolvedHook(countSolved), nullptr);
  reportPuzzleSolved();
  EXPECT_EQ(gSolved, 1);
  EXPECT_EQ(setPuzzleSolvedHook(nullptr), &countSolved);
  reportPuzzleSolved();
  EXPECT_EQ(gSolved, 1);
  // A verdict: a win marks the puzzle solved, a loss does not.
  setPuzzleSolvedHook(countSolved);
  gVerdicts.clear();
  setVerdictHook(noteVerdict);
  // reportVerdict passes each verdict to its hook, and a win also calls the puzzle-solved hook.
  reportVerdict(false);
  reportVerdict(true);
  EXPECT_EQ(gSolved, 2);
  EXPECT_EQ(gVerdicts, (std::vector<bool>{false, true}));
}

namespace {

// Holds the mode at running while the looks are drawn, since the clock draws its face only during
// a run, and returns to editing at the end of the scope.
struct cDrawnRunning {
  cDrawnRunning() { setMode(cMode::running); }
  ~cDrawnRunning() { setMode(cMode::editing); }
};

// A pose of the clock showing t, in 12-hour (bools[0] 0) or 24-hour format.
cPose at(cTimeOfDay t, bool twelve) {
  return [=](cGadget& g) {
    dynamic_cast<cDigitalClock&>(g).shown = t;
    g.settings.bools[0] = twelve ? 0 : 1;
  };
}
// A pose of a triggered judge at the given step of its finale.
cPose finale(uint8_t step) {
  return [=](cGadget& g) {
    dynamic_cast<cStopper&>(g).triggered = true;
    g.animationStep = step;
  };
}

}  // namespace

TEST_F(Clocks, GoldenEveryLook) {
  const cDrawnRunning running;
  // The heart drawn on.
  EXPECT_TRUE(sheetMatches("clocks_hart", "hart"_tc, {{kAtRest, [](cGadget& g) { g.boolOut = true; }}}));
  std::vector<cPose> arm;
  for (uint8_t phase = 0; phase < 4; ++phase) arm.push_back([=](cGadget& g) { g.animationStep = phase; });
  EXPECT_TRUE(sheetMatches("clocks_Metr", "Metr"_tc, {arm}));
  EXPECT_TRUE(sheetMatches("clocks_DClk", "DClk"_tc,
                           {{at({0, 30, 0}, true), at({12, 30, 0}, true), at({13, 5, 7}, true)},
                            {at({13, 5, 7}, false), at({23, 59, 59}, false), at({0, 0, 0}, false)}}));
  // The values are ticks: 7 * 60 shows 00:07 and 65 * 60 + 59 shows 01:05, the third value is the
  // largest shown, 99:59, and 100 * 3600 draws the error marker.
  EXPECT_TRUE(sheetMatches("clocks_Wtch", "Wtch"_tc,
                           {{value(0), value(7 * 60), value(65 * 60 + 59), value(99 * 3600 + 59 * 60 + 59)},
                            {value(100 * 3600)}}));
  // The judge at rest, then each of the eight finale steps.
  std::vector<cPose> steps{kAtRest};
  for (uint8_t s = 1; s <= 8; ++s) steps.push_back(finale(s));
  EXPECT_TRUE(sheetMatches("clocks_Stop", "Stop"_tc, {steps}));
}

TEST_F(Clocks, AnInventionThatTheJudgeEnds) {
  // testdata/gadgets/ure.txt: the judge wins when the stop watch passes 3.
  setPuzzleSolvedHook(countSolved);
  gSolved = 0;
  checkInvention({"ure", 12000, {}, {{2, 3, 7}, {4, 0, 120}}});
  // The judge's own stop ended the run, not the time limit.
  EXPECT_TRUE(runner->stoppedByItself());
  EXPECT_GE(runner->ranMs(), 7300u);
  EXPECT_LE(runner->ranMs(), 7400u);
  EXPECT_EQ(sounds->played(kWinnerSound), 1);
  EXPECT_EQ(sounds->played(kLoserSound), 0);
  // The winning verdict marks the puzzle solved exactly once.
  EXPECT_EQ(gSolved, 1);
}
