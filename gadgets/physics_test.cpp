// The physics toys in small inventions: a source on the input, a probe on the output.
#include "gadgets/physics.h"

#include <cmath>
#include <cstring>

#include "gadgets/gadgets_testing.h"
#include "graphics/frameset.h"

using namespace gadgettest;

namespace {

class Physics : public GadgetTest {
 protected:
  // The whole field is zeroed and at most kTextLength-1 bytes are copied, so the text always ends
  // in a zero. Setting bools[0] makes the kinds read this text instead of their list.
  static void type(cGadget& g, const char* text) {
    std::memset(g.settings.text(0), 0, kTextLength);
    std::strncpy(g.settings.text(0), text, kTextLength - 1);
    g.settings.bools[0] = 1;
  }
  // Seconds on the run clock from `start` to the probe's signal n.
  static double secondsToSignal(const cRig& r, uint32_t start, size_t n) {
    // -1 marks a missing signal, far from every expected time, so the EXPECT_NEAR calls that use
    // it fail.
    return n < r.out->signalTicks.size() ? (r.out->signalTicks[n] - start) * kSecondsPerTick : -1.0;
  }
};

}  // namespace

// List index 5 is 1.8 m and index 4 is 6 m; gravity 3 is the Moon and 1 is Jupiter. 2.6915 is
// 2π·sqrt(1.8/9.81).
TEST_F(Physics, ThePendulumSwingsWithTheRealPeriod) {
  const struct {
    const char* what;
    int length, gravity;
    const char* typed;
    double period;
  } cases[] = {
      {"1.8 m on the Earth", 5, kEarth, nullptr, 2.6915},
      {"6 m on the Moon", 4, 3, nullptr, 2 * M_PI * std::sqrt(6 / 1.6677)},
      {"2.5 m typed in, on Jupiter", 0, 1, "2.5", 2 * M_PI * std::sqrt(2.5 / 23.1516)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ws->removeEverything();
    // A source of 1.0 releases the pendulum at once.
    cRig r = rig("Pend"_tc, {1.0}, [&](cGadget& g) {
      g.settings.values[0] = c.length;
      g.settings.values[1] = c.gravity;
      g.settings.bools[1] = 0;  // the period
      if (c.typed) type(g, c.typed);
    });
    ASSERT_TRUE(r);
    runFor(500);
    EXPECT_NEAR(r.out->value, c.period, 1e-4);
    EXPECT_EQ(r.out->signals, 0) << "the period goes out without signals";
    stop();
  }
}

TEST_F(Physics, ThePendulumPulsesAQuarterPeriodAfterReleaseThenEveryHalfPeriod) {
  // At 1.8 m on Earth in pulse mode, T = 2.6915 s: the first pulse comes at T/4 = 0.673 s and the
  // rest every T/2 = 1.346 s.
  cRig r = rig("Pend"_tc, {1.0}, [](cGadget& g) { g.settings.values[0] = 5; });
  ASSERT_TRUE(r);
  auto* p = dynamic_cast<cPendulum*>(r.gadget);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->hasBoolOutput(1));
  EXPECT_FALSE(p->hasNumberOutput(1));
  runFor(6000);
  ASSERT_NE(p->startTime, 0u);
  ASSERT_GE(r.out->signals, 4);
  // Steps come every 7 ticks, so a crossing is seen up to 0.12 s late.
  EXPECT_NEAR(secondsToSignal(r, p->startTime, 0), 0.673, 0.12);
  for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(secondsToSignal(r, p->startTime, i) - secondsToSignal(r, p->startTime, i - 1), 1.346, 0.12);
  EXPECT_GE(sounds->played(kPendulumSound), 1);
  // Released, it swings on when its input goes off.
  r.in[0]->set(0);
  const int before = r.out->signals;
  runFor(3000);
  EXPECT_GE(r.out->signals, before + 2);
  stop();
  // stop runs reset, which returns the latch and phase to rest.
  EXPECT_EQ(p->startTime, 0u);
  EXPECT_EQ(p->phase, cPendulum::kRestPhase);
}

TEST_F(Physics, APendulumOfNoLengthOrWithoutInputStaysAtRest) {
  // "0" makes the period 0, and "-3" makes the square root NaN, which is turned into 0. Whatever
  // "abc" parses to, the pendulum must stay at rest.
  for (const char* typed : {"0", "abc", "-3"}) {
    SCOPED_TRACE(typed);
    ws->removeEverything();
    cRig r = rig("Pend"_tc, {1.0}, [&](cGadget& g) { type(g, typed); });
    runFor(3000);
    EXPECT_EQ(r.out->signals, 0);
    EXPECT_EQ(dynamic_cast<cPendulum*>(r.gadget)->phase, cPendulum::kRestPhase);
    stop();
  }
  // With a source of 0.0, startTime never leaves 0.
  cRig idle = rig("Pend"_tc, {0.0});
  runFor(3000);
  EXPECT_EQ(dynamic_cast<cPendulum*>(idle.gadget)->startTime, 0u);
  EXPECT_EQ(idle.out->signals, 0);
}

// Index 0 is the feather, 1 the elephant and 2 the ball. 9.557 = sqrt(2·448/9.81) and 23.18 =
// sqrt(896/1.6677); a typed 0 m lands at once.
TEST_F(Physics, TheDropLandsAfterTheRealFallTime) {
  const struct {
    const char* what;
    int gravity, height, object;
    const char* typed;
    double seconds;
  } cases[] = {
      {"448 m on the Earth, an elephant", kEarth, kSkyscraper, 1, nullptr, 9.557},
      {"448 m on the Moon, a feather", 3, kSkyscraper, 0, nullptr, 23.18},
      {"6 m on the Sun, a ball", 0, 4, 2, nullptr, std::sqrt(2 * 6 / 274.68)},
      {"20 m typed in, on the Earth", kEarth, 0, 2, "20", std::sqrt(40 / 9.81)},
      {"0 m typed in lands at once", kEarth, 0, 1, "0", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ws->removeEverything();
    sounds->forget();
    cRig r = rig("Drop"_tc, {1.0}, [&](cGadget& g) {
      g.settings.values[0] = c.gravity;
      g.settings.values[1] = c.height;
      g.settings.values[2] = c.object;
      if (c.typed) type(g, c.typed);
    });
    ASSERT_TRUE(r);
    auto* d = dynamic_cast<cDropChamber*>(r.gadget);
    // Cleared again after rigging, so the one trap-door sound counted comes from this run.
    sounds->forget();
    runFor(500);
    EXPECT_GE(d->animationStep, cDropChamber::kFalling) << "the doors open in three steps";
    EXPECT_EQ(sounds->played(kTrapDoorSound), 1);
    // A fall time of 0 may already have landed within the first 500, so the not-yet-landed checks
    // apply only to real falls.
    if (c.seconds > 0) {
      EXPECT_FALSE(r.out->value);
      EXPECT_EQ(sounds->played(kLandingSound), 0);
    }
    runFor(static_cast<uint32_t>(c.seconds * 1000) + 300);
    ASSERT_EQ(r.out->signals, 1);
    // 0.03 s is about two ticks of 1/60 s. The time is measured from startTime, which is set when
    // the doors are fully open.
    EXPECT_NEAR(secondsToSignal(r, d->startTime, 0), c.seconds, 0.03);
    EXPECT_EQ(r.out->value, 1.0);
    EXPECT_EQ(d->animationStep, cDropChamber::kLanded);
    EXPECT_EQ(d->drawnPixels, uint32_t(cDropChamber::kObjects[size_t(c.object)].fallPixels));
    EXPECT_GE(sounds->played(kLandingSound), 1);
    stop();
    // stop's reset must bring the chamber back to waiting with the output false.
    EXPECT_EQ(d->animationStep, cDropChamber::kWaiting);
    EXPECT_FALSE(d->boolOutput(1));
  }
}

TEST_F(Physics, TheCannonBallFliesAlongTheRealPath) {
  // This is the same fall time the cannon computes in readInputs for 448 m on Earth.
  const double T = std::sqrt(2 * 448 / 9.81);  // 9.557 s
  const double v = 27.77777777777778;
  const struct {
    const char* what;
    int speed, output;
    double during;  // at T / 2
    double end;
  } cases[] = {
      {"ball throw, distance", kBallThrow, cPhysicsCanon::kDistance, v * T / 2, 265.47},
      {"ball throw, height", kBallThrow, cPhysicsCanon::kHeight, 448 - 448 / 4.0, 0},
      {"ball throw, speed", kBallThrow, cPhysicsCanon::kSpeed, std::hypot(v, 9.81 * T / 2) * 3.6,
       std::hypot(v, 9.81 * T) * 3.6},
      {"no speed, distance", 4, cPhysicsCanon::kDistance, 0, 0},
      {"a bullet, impact", 1, cPhysicsCanon::kImpact, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ws->removeEverything();
    sounds->forget();
    cRig r = rig("Cano"_tc, {1.0}, [&](cGadget& g) {
      g.settings.values[0] = c.speed;
      g.settings.bools[1] = static_cast<uint8_t>(c.output);
    });
    ASSERT_TRUE(r);
    auto* k = dynamic_cast<cPhysicsCanon*>(r.gadget);
    sounds->forget();
    EXPECT_EQ(k->hasBoolOutput(1), c.output == cPhysicsCanon::kImpact);
    // This short run is enough for readInputs, which sets the height output before any flight.
    runFor(5);
    if (c.output == cPhysicsCanon::kHeight) {
      EXPECT_NEAR(r.out->value, 448.0, 1e-9) << "the height as it fires";
    }
    // T × 500 is half of T × 1000, the scale this file uses to turn seconds into runFor's
    // argument, so the values checked here are the mid-flight ones.
    runFor(static_cast<uint32_t>(T * 500));
    const uint32_t launched = k->launchTime;
    ASSERT_NE(launched, 0u);
    // The tolerance is 2 % of the expected value, or 1 when that is larger, because steps land a
    // few ticks away from T/2.
    EXPECT_NEAR(r.out->value, c.during, std::max(1.0, std::fabs(c.during) * 0.02));
    EXPECT_EQ(r.out->signals, 0);
    EXPECT_EQ(sounds->played(kImpactSound), 0);
    runFor(static_cast<uint32_t>(T * 500) + 300);
    ASSERT_EQ(r.out->signals, 1) << "one impact";
    EXPECT_NEAR(secondsToSignal(r, launched, 0), T, 0.03);
    EXPECT_NEAR(r.out->value, c.end, std::max(1e-9, c.end * 1e-3));
    EXPECT_EQ(k->travelPixels, cPhysicsCanon::kTravelPixels);
    EXPECT_EQ(k->dropPixels, cPhysicsCanon::kDropPixels);
    EXPECT_GE(sounds->played(kImpactSound), 1);
    // Running on well past the impact must add no second signal, since firstStep stays false.
    runFor(2000);
    EXPECT_EQ(r.out->signals, 1) << "it fires once a run";
    stop();
  }
}

TEST_F(Physics, ThePlanetsTableInTheDialogsOrder) {
  const struct {
    int planet, quantity;
    double value;
  } cases[] = {{4, 6, 2.53},   {2, 0, 12755}, {2, 1, 24},  {2, 2, 365.26}, {3, 3, 228},  {4, 4, 1920},
               {5, 5, 0.7},    {8, 7, 17.06}, {0, 0, 4880}, {8, 4, 0.0132}, {2, 8, 0.0}, {2, -1, 0.0},
               {9, 0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "planet " << c.planet << " quantity " << c.quantity);
    ws->removeEverything();
    cRig r = rig("Plnt"_tc, {}, [&](cGadget& g) {
      g.settings.values[0] = c.planet;
      g.settings.values[1] = c.quantity;
    });
    ASSERT_TRUE(r);
    runFor(20);
    // An exact comparison works because the output is a table value, copied with no arithmetic.
    EXPECT_EQ(r.out->value, c.value);
    stop();
  }
}

TEST_F(Physics, AnInventionOfAllFourToys) {
  checkInvention({"physics_toys", 10500, {},
                  {{4, 1, 1.0}, {5, 1, 265.47, false, 1e-3}, {6, 0, 2.53}}});
  runner->stop();
}

TEST_F(Physics, GoldenPictures) {
  EXPECT_TRUE(sheetMatches("physics_Pend", "Pend"_tc,
                           {{kAtRest,
                             [](cGadget& g) { dynamic_cast<cPendulum&>(g).phase = cPendulum::kRestPhase + M_PI; },
                             [](cGadget& g) { dynamic_cast<cPendulum&>(g).phase = 0; }, kInError}}));
  std::vector<cPose> drops;
  // 3 objects × 6 steps give 18 poses; only the falling step has pixels fallen.
  for (int object = 0; object < 3; ++object)
    for (int phase = 0; phase <= 5; ++phase)
      drops.push_back([=](cGadget& g) {
        auto& d = dynamic_cast<cDropChamber&>(g);
        d.settings.values[2] = object;
        d.animationStep = static_cast<uint8_t>(phase);
        d.drawnPixels = phase == 4 ? 30 : 0;
      });
  EXPECT_TRUE(sheetMatches("physics_Drop", "Drop"_tc, {drops}));
  std::vector<cPose> flight;
  for (int step = 0; step <= 4; ++step)
    flight.push_back([=](cGadget& g) {
      auto& k = dynamic_cast<cPhysicsCanon&>(g);
      // Travel grows linearly and drop quadratically with step, tracing the parabola. At step 2,
      // travel is 79 and drop is 16.
      k.travelPixels = step * cPhysicsCanon::kTravelPixels / 4;
      k.dropPixels = step * step * cPhysicsCanon::kDropPixels / 16;
    });
  EXPECT_TRUE(sheetMatches("physics_Cano", "Cano"_tc, {flight}));
  std::vector<cPose> planets;
  // Planets 0 to 8, each drawn with its own frame and name.
  for (int p = 0; p < 9; ++p) planets.push_back([=](cGadget& g) { g.settings.values[0] = p; });
  EXPECT_TRUE(sheetMatches("physics_Plnt", "Plnt"_tc, {planets}));
}

TEST_F(Physics, NewAndLoadedGadgetsKeepTheirKindsGeometryAndDefaults) {
  struct cPinWant {
    int x, y, direction;
  };
  const struct {
    cTypeCode code;
    uint16_t artwork;
    int boundsFrame;
    int16_t text;
    std::vector<cPinWant> pins;
    bool boolOutput;  // with the new gadget's settings; else a number
    int32_t values[3];
    uint8_t bools[2];
  } kinds[] = {
      {"Pend"_tc, 1000, 1, 1000, {{4, 81, 0}, {161, 81, 1}}, true, {kSkyscraper, kEarth, 0}, {0, 1}},
      {"Drop"_tc, 1001, 1, 1001, {{4, 30, 0}, {195, 33, 1}}, true, {kEarth, kSkyscraper, 1}, {0, 0}},
      {"Cano"_tc, 1002, 1, 1002, {{4, 42, 0}, {195, 43, 1}}, true, {kBallThrow, kEarth, kSkyscraper}, {0, 2}},
      {"Plnt"_tc, 1022, 14, 2000, {{112, 54, 1}}, false, {kEarth, 0, 0}, {0, 0}},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(typeCodeText(k.code));
    ws->removeEverything();
    cGadget* g = place(k.code);
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g->settings.values[i], k.values[i]) << "values[" << i << "]";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(g->settings.bools[i], k.bools[i]) << "bools[" << i << "]";
    // The second pass repeats the checks on the gadget returned by reload, so the record
    // constructor must produce the same geometry as a new gadget.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass ? "loaded" : "new");
      EXPECT_EQ(g->bounds, cFrameSet(k.artwork).frameRect(k.boundsFrame));
      EXPECT_EQ(g->textNumber, k.text);
      ASSERT_EQ(g->pinCount, k.pins.size());
      for (size_t i = 0; i < k.pins.size(); ++i) {
        // cPoint takes v first, so the expected offset is (y, x).
        EXPECT_EQ(g->pins[i].offset, cPoint(k.pins[i].y, k.pins[i].x)) << "pin " << i;
        EXPECT_EQ(g->pins[i].direction, k.pins[i].direction) << "pin " << i;
        if (k.pins[i].direction != kPinOutput) continue;
        EXPECT_EQ(g->hasBoolOutput(int(i)), k.boolOutput);
        EXPECT_EQ(g->hasNumberOutput(int(i)), !k.boolOutput);
        EXPECT_FALSE(g->hasSoundOutput(int(i)));
      }
      reload(g);
      ASSERT_NE(g, nullptr);
    }
  }
}
