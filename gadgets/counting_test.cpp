// Counting, routing and chance in small inventions.
#include "gadgets/counting.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "gadgets/gadgets_testing.h"
#include "gadgets/gates.h"

using namespace gadgettest;

namespace {

class Counting : public GadgetTest {
 protected:
  // Clears the whole text, then copies at most kTextLength - 1 characters, so the text always ends
  // in a zero byte.
  static void setText(cGadget& g, int i, const char* text) {
    std::memset(g.settings.text(i), 0, kTextLength);
    std::strncpy(g.settings.text(i), text, kTextLength - 1);
  }
  // A totaliser showing ten characters.
  static cPose shows(const char* text) {
    // The pose marks the window as holding a value and pads the text with blanks to ten cells;
    // longer texts are cut at ten.
    return [=](cGadget& g) {
      auto& t = dynamic_cast<cTotaler&>(g);
      t.noValueYet = false;
      std::memset(t.shown, ' ', sizeof t.shown);
      std::memcpy(t.shown, text, std::min(sizeof t.shown, std::strlen(text)));
    };
  }
  // Cycles of `step` milliseconds until the probe has taken `signals` signals (or a limit).
  void runUntilSignals(cTestProbe* p, int signals, uint32_t step = 50) {
    // The cap keeps a gadget that never signals from hanging the test; the callers then check the
    // count with ASSERT_EQ.
    for (int i = 0; i < 200000 && p->signals < signals; ++i) cycle(step);
  }
};

}  // namespace

TEST_F(Counting, TheCounterCountsChangesOfNumbersButOnlyTheSignalsOfTrueFalse) {
  // A number source: every change of value counts, an unchanged value does not.
  cRig r = rig("Cntr"_tc, {3.0});
  ASSERT_TRUE(r);
  // Run with the source at 3 gives no count, since the starting value is not a change.
  runFor(20);
  EXPECT_EQ(r.gadget->integerValue, 0) << "the value at Run is no change";
  // Three settings of 4 change the input only once, from 3 to 4.
  for (double x : {4.0, 4.0, 4.0}) {
    r.in[0]->set(x);
    runFor(20);
  }
  EXPECT_EQ(r.gadget->integerValue, 1) << "3, 4, 4 is one change";
  EXPECT_EQ(r.out->value, 1.0);
  // Long enough for the 6 ticks of signalling to pass.
  runFor(200);
  EXPECT_EQ(r.out->signals, 1) << "the count is signalled once it has been shown for 6 ticks";
  // emit signals without changing the value 4.
  r.in[0]->emit();
  runFor(20);
  EXPECT_EQ(r.gadget->integerValue, 2) << "a signal counts whatever the value";
  // This change comes just after the previous count, inside its signalling time, so the one signal
  // checked below reports both.
  r.in[0]->set(5.0);
  runFor(20);
  EXPECT_EQ(r.gadget->integerValue, 3);
  runFor(200);
  EXPECT_EQ(r.out->value, 3.0);
  EXPECT_EQ(r.out->signals, 2) << "counts in quick succession are signalled together";
  stop();
  EXPECT_EQ(r.gadget->integerValue, 0) << "Stop starts again from 0";

  // A true/false source (a not-gate on a number): its changes of value do not count, its signals do.
  ws->removeEverything();
  cTestSource* s = source(0.0);
  auto* gate = place<cNotGate>("NotG"_tc);
  auto* counter = place<cCounter>("Cntr"_tc);
  cTestProbe* p = probe();
  wire(s, 0, gate, 0);
  wire(gate, 1, counter, 0);
  wire(counter, 1, p, 0);
  reload(s, gate, counter, p);
  runFor(20);
  s->set(1.0);  // the gate turns false without a signal
  runFor(20);
  // Back to 0 turns the gate true again, still without a signal, so the count stays 0.
  s->set(0.0);
  runFor(20);
  EXPECT_EQ(counter->integerValue, 0);
  // The source's signal passes through the gate and is counted.
  s->emit();
  runFor(20);
  EXPECT_EQ(counter->integerValue, 1);
}

TEST_F(Counting, TheCounterAbove999ShowsTheErrorAndCountsOn) {
  cRig r = rig("Cntr"_tc, {0.0});
  ASSERT_TRUE(r);
  runFor(20);
  // Set after Run, so the three signals that follow cross 999.
  r.gadget->integerValue = 998;
  for (int i = 0; i < 3; ++i) {
    r.in[0]->emit();
    runFor(200);
  }
  EXPECT_EQ(r.gadget->integerValue, 1001);
  EXPECT_EQ(r.out->value, 1001.0);
  EXPECT_EQ(r.out->signals, 3);
  // The first row is the counter at rest with 7, 42, 999 and 1000, where 1000 is the first count
  // the digits cannot show; the second is signalling with 5, then in error.
  EXPECT_TRUE(sheetMatches("counting_Cntr", "Cntr"_tc,
                           {{kAtRest, value(7), value(42), value(999), value(1000)},
                            {[](cGadget& g) {
                               g.animationStep = cCounter::kSignalling;
                               g.integerValue = 5;
                             },
                             kInError}}));
}

TEST_F(Counting, TheTotalerGivesSumAverageMaximumOrMinimum) {
  const struct {
    uint8_t result;
    double want;
  } cases[] = {{cTotaler::kSum, 15}, {cTotaler::kAverage, 5}, {cTotaler::kMaximum, 9}, {cTotaler::kMinimum, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.result));
    ws->removeEverything();
    // The result is chosen before the rig is built and run.
    cRig r = rig("Ttlr"_tc, {0.0}, [&](cGadget& g) { g.settings.bools[0] = c.result; });
    ASSERT_TRUE(r);
    auto* t = dynamic_cast<cTotaler*>(r.gadget);
    runFor(20);
    EXPECT_TRUE(t->noValueYet) << "no value before the first";
    // 2, 4, 9 give sum 15, average 5, maximum 9, minimum 2, as the cases expect.
    for (double x : {2.0, 4.0, 9.0}) {
      r.in[0]->set(x);
      runFor(20);
    }
    EXPECT_FALSE(t->noValueYet);
    EXPECT_EQ(r.out->value, c.want);
    EXPECT_EQ(r.out->signals, 0) << "changes of value are taken without a signal";
    // The signal brings the unchanged 9 as a fourth value, so the count reaches 4.
    r.in[0]->emit();
    runFor(20);
    EXPECT_EQ(r.out->signals, 1) << "a signal brings a value and is passed on";
    EXPECT_EQ(t->integerValue, 4);
    stop();
  }
  // The second row covers the window: digits after blanks, a negative fraction, an exponent, and "
  // 12.x" whose unknown character shows the error marker.
  EXPECT_TRUE(sheetMatches("counting_Ttlr", "Ttlr"_tc,
                           {{kAtRest,
                             [](cGadget& g) { g.settings.bools[0] = cTotaler::kMinimum; },
                             [](cGadget& g) { g.settings.bools[0] = cTotaler::kMaximum; },
                             [](cGadget& g) { g.settings.bools[0] = cTotaler::kAverage; }},
                            {shows("        15"), shows("-0.3333333"), shows("  1.5e+300"), shows(" 12.x"), kInError}}));
}

TEST_F(Counting, TheMultiplexerPassesTheChosenTrackWithItsKindOfValue) {
  cTestSource* selector = source(0.0);
  cTestSource* upper = source(7.0);
  auto* mux = place<cMultiplexer>("Mplx"_tc);
  cTestProbe* p = probe();
  wire(selector, 0, mux, cMultiplexer::kSelector);
  wire(upper, 0, mux, cMultiplexer::kUpper);
  wire(mux, cMultiplexer::kOut, p, 0);
  reload(selector, upper, mux, p);
  // Sounds are counted from here so only this run's track sounds count.
  const int soundsBefore = sounds->played(kTrackSound);
  runFor(20);
  EXPECT_TRUE(mux->hasNumberOutput(cMultiplexer::kOut)) << "the upper track carries a number";
  EXPECT_FALSE(mux->hasBoolOutput(cMultiplexer::kOut));
  EXPECT_EQ(p->value, 7.0);
  upper->emit();
  runFor(20);
  EXPECT_EQ(p->signals, 1) << "a signal on the chosen track goes through";

  // Selector 1 switches to the lower track, which has no wire.
  selector->set(1.0);
  runFor(20);
  EXPECT_EQ(sounds->played(kTrackSound) - soundsBefore, 1);
  EXPECT_EQ(mux->selectedInput, cMultiplexer::kLower);
  EXPECT_TRUE(mux->hasBoolOutput(cMultiplexer::kOut)) << "the lower track has no wire: false, as true/false";
  EXPECT_FALSE(mux->hasNumberOutput(cMultiplexer::kOut));
  EXPECT_FALSE(mux->boolOutput(cMultiplexer::kOut));
  EXPECT_EQ(p->value, 0.0);
  upper->emit();
  runFor(20);
  EXPECT_EQ(p->signals, 1) << "the other track's signals stay out";
  // 2.5 is non-zero too, so the choice stays lower and no sound plays.
  selector->set(2.5);
  runFor(20);
  EXPECT_EQ(sounds->played(kTrackSound) - soundsBefore, 1) << "no sound while the choice stays";
  // Long enough for the track animation to run out.
  runFor(1500);
  EXPECT_EQ(mux->animationStep, 0) << "the track animation ends";
  stop();
  EXPECT_EQ(mux->selectedInput, cMultiplexer::kUpper);
  EXPECT_TRUE(sheetMatches("counting_Mplx", "Mplx"_tc,
                           {animation([](cGadget&) {}), animation([](cGadget& g) {
                              dynamic_cast<cMultiplexer&>(g).selectedInput = cMultiplexer::kLower;
                            })}));
}

TEST_F(Counting, SplittersCopyNumbersAndSignalsToEveryOutput) {
  const struct {
    cTypeCode code;
    int outputs;
  } cases[] = {{"Spl2"_tc, 2}, {"Spl3"_tc, 3}, {"Spl4"_tc, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(typeCodeText(c.code));
    ws->removeEverything();
    cTestSource* s = source(0.0);
    cGadget* split = place(c.code);
    // One input pin plus one per output.
    ASSERT_EQ(split->pinCount, c.outputs + 1);
    wire(s, 0, split, 0);
    std::vector<cTestProbe*> probes;
    for (int i = 1; i <= c.outputs; ++i) {
      probes.push_back(probe());
      wire(split, i, probes.back(), 0);
    }
    const uint32_t sourceKey = s->id, splitKey = split->id;
    std::vector<uint32_t> probeKeys;
    for (cTestProbe* p : probes) probeKeys.push_back(p->id);
    // From here the gadgets are looked up again by id, and the reloaded invention is the one that
    // runs.
    reloadImage();
    s = dynamic_cast<cTestSource*>(ws->gadgetByKey(sourceKey));
    split = ws->gadgetByKey(splitKey);
    for (size_t i = 0; i < probes.size(); ++i) probes[i] = dynamic_cast<cTestProbe*>(ws->gadgetByKey(probeKeys[i]));
    runFor(20);
    // A change to 12.5, then a signal: each probe should see the value and exactly one signal.
    s->set(12.5);
    runFor(20);
    s->emit();
    runFor(20);
    for (int i = 0; i < c.outputs; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_TRUE(split->hasNumberOutput(i + 1)) << "a number comes out as a number";
      EXPECT_EQ(probes[size_t(i)]->value, 12.5) << "copied, not divided";
      EXPECT_EQ(probes[size_t(i)]->signals, 1);
    }
    stop();
  }
  EXPECT_TRUE(sheetMatches("counting_Spl", "Spl2"_tc, {{kAtRest, kInError}}));
  EXPECT_TRUE(sheetMatches("counting_Spl3", "Spl3"_tc, {{kAtRest, kInError}}));
  EXPECT_TRUE(sheetMatches("counting_Spl4", "Spl4"_tc, {{kAtRest, kInError}}));
}

TEST_F(Counting, ATypedRandomRangeGivesEveryWholeNumberBetweenItsEnds) {
  // Each case gives the typed ends, whether they are used, the list choice and the expected range;
  // the first two try both orders, the third a negative end and a leading blank, the last the 1-10
  // list.
  const struct {
    const char* from;
    const char* to;
    bool typed;
    int32_t list;
    int low, high;
  } cases[] = {
      {"10", "3", true, 0, 3, 10},
      {"3", "10", true, 0, 3, 10},
      {"-2", " 2", true, 0, -2, 2},
      {"", "", false, cRandomNumberGenerator::kOneToTen, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to);
    ws->removeEverything();
    // Input 1.0 keeps the generator drawing turn after turn.
    cRig r = rig("rand"_tc, {1.0}, [&](cGadget& g) {
      g.settings.bools[0] = c.typed ? cRandomNumberGenerator::kTyped : cRandomNumberGenerator::kFromList;
      g.settings.values[0] = c.list;
      setText(g, 0, c.from);
      setText(g, 1, c.to);
    });
    ASSERT_TRUE(r);
    runFor(5);
    std::set<double> seen;
    // 300 draws should cover each value of a range of at most 10 numbers; each value is read only
    // after its own signal.
    for (int draw = 1; draw <= 300; ++draw) {
      runUntilSignals(r.out, draw);
      ASSERT_EQ(r.out->signals, draw);
      const double x = r.gadget->numberOutput(1);
      ASSERT_EQ(x, double(int(x))) << "whole numbers only";
      ASSERT_GE(x, c.low);
      ASSERT_LE(x, c.high);
      seen.insert(x);
    }
    EXPECT_EQ(int(seen.size()), c.high - c.low + 1) << "every number of the range within 300 draws";
    // One drum sound per turn, so at least 300.
    EXPECT_GE(sounds->played(kDrumSound), 300);
    stop();
  }
  EXPECT_TRUE(sheetMatches("counting_rand", "rand"_tc, {animation([](cGadget&) {})}));
}

TEST_F(Counting, TheCoinGivesOnly0Or1WithASignalAfterEachToss) {
  cRig r = rig("Coin"_tc, {1.0});
  ASSERT_TRUE(r);
  runFor(5);
  std::set<double> seen;
  for (int toss = 1; toss <= 40; ++toss) {
    // 20 ms cycles, finer than the 50 used for the generator.
    runUntilSignals(r.out, toss, 20);
    ASSERT_EQ(r.out->signals, toss);
    const double x = r.gadget->numberOutput(1);
    ASSERT_TRUE(x == 0.0 || x == 1.0) << x;
    seen.insert(x);
  }
  EXPECT_EQ(seen.size(), 2u) << "both faces come up";
  EXPECT_GE(sounds->played(kCoinSound), 40);
  // Without a level on the input the coin rests.
  r.in[0]->set(0.0);
  runFor(1000);
  const int tossed = r.out->signals;
  runFor(2000);
  EXPECT_EQ(r.out->signals, tossed);
  EXPECT_TRUE(sheetMatches("counting_Coin", "Coin"_tc,
                           {animation([](cGadget&) {}), {[](cGadget& g) { g.numberOut = 1.0; }}}));
}

TEST_F(Counting, AnInventionCountsRoutesAndDraws) {
  // taelling.txt: a switch on at start, split three ways into a counter, a
  // multiplexer's selector and a random number generator.
  const cInventionCase cases[] = {
      {"taelling", 3000, {}, {{3, 1, 1.0}, {4, 3, 42.0}, {6, 1, 7.0}, {7, 1, 7.0}}},
      {"taelling", 3000, {click(27, 40, 1500)}, {{3, 1, 1.0}, {4, 3, 0.0}, {7, 1, 7.0}}},
  };
  // Each case is checked and then stopped, so the second, which adds a click, starts from a
  // stopped invention.
  for (const cInventionCase& c : cases) {
    checkInvention(c);
    runner->stop();
  }
}
