// The calculators: numbers in, a number out after a short animation.
//
//   kind                code    artwork  bounds frame  pins
//   cAdder              "Addr"  1020     5             0 in (3,36) x, 1 in (49,3) y, 2 out (93,36)
//   cSubtracter         "Subr"  1020     5             as cAdder
//   cMultiplier         "Mulr"  1020     5             as cAdder
//   cDivider            "Divr"  1020     5             as cAdder
//   cOneNumberCruncher  "1ncr"  1024     1             0 in (4,27), 1 out (100,27)
//   cConversion         "Conv"  1026     1             as cOneNumberCruncher
//   cAreaVolume         "ArVo"  1025     1             pin table 1024
//
// A change or a signal on an input starts the computation: the animation
// runs seven steps of more than 9 ticks each (about 1.2 seconds) with sound
// 1020, and only then are the inputs read and the result stored; it is
// signalled on the output when the start came with a signal. Every kind here
// starts fresh, so Run computes once from whatever is wired. A result that a
// double cannot hold, or an input outside the function's range, puts the
// gadget in its error state: the error marker, and 0 on the output.
#pragma once

#include <cstdint>

#include "engine/gadget.h"
#include "gadgets/kindshare.h"

inline constexpr uint16_t kCrunchSound = 1020;

// The four two-input calculators: x on the left input, y on the top one.
// They share one art; the kind's code says what they compute.
inline constexpr cKindArt kCalculatorArt{.artwork = 1020, .positionTable = 1020, .sound = kCrunchSound};
constexpr cKindPlan calculatorPlan(cTypeCode code) { return {.typeCode = code, .boundsFrame = 5, .startFresh = true}; }

class cNumberCruncher : public cGadget {
 public:
  enum : uint8_t { kAdd = 0, kSubtract = 1, kMultiply = 2, kDivide = 3 };

  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasNumberOutput(int pin) override;
  void step() override;

  // What the gadget computes, by its code.
  uint8_t operation() const;

  uint8_t signalResult = 0;

 protected:
  cNumberCruncher() = default;
  explicit cNumberCruncher(const cGadgetRecord& record) : cGadget(record) {}

 private:
  void compute(double x, double y);
};

class cAdder : public cKind<cNumberCruncher, kCalculatorArt, calculatorPlan("Addr"_tc)> {
 public:
  using cKind::cKind;
};

class cSubtracter : public cKind<cNumberCruncher, kCalculatorArt, calculatorPlan("Subr"_tc)> {
 public:
  using cKind::cKind;
};

class cMultiplier : public cKind<cNumberCruncher, kCalculatorArt, calculatorPlan("Mulr"_tc)> {
 public:
  using cKind::cKind;
};

class cDivider : public cKind<cNumberCruncher, kCalculatorArt, calculatorPlan("Divr"_tc)> {
 public:
  using cKind::cKind;
};

// The one-input machines: a change or a signal on pin 0 starts the
// animation, the result goes out on pin 1. What is computed goes by the
// kind's code.
class cOneInputCruncher : public cGadget {
 public:
  bool hasNumberOutput(int pin) override;
  void step() override;

  uint8_t signalResult = 0;

 protected:
  cOneInputCruncher() = default;
  explicit cOneInputCruncher(const cGadgetRecord& record) : cGadget(record) {}
};

// One input; values[0] chooses the function: 0 square root, 1 square,
// 2 factorial, 3 sine, 4 cosine, 5 tangent (of degrees), 6 integer part.
class cOneNumberCruncher
    : public cKind<cOneInputCruncher, cKindArt{.artwork = 1024, .positionTable = 1024, .sound = kCrunchSound},
                   cKindPlan{.typeCode = "1ncr"_tc, .startFresh = true}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
};

// One input; values[0] chooses the conversion: 0 Celsius to Fahrenheit,
// 1 back, 2 metres to feet, 3 back, 4 kilograms to pounds, 5 back.
class cConversion
    : public cKind<cOneInputCruncher, cKindArt{.artwork = 1026, .positionTable = 1026, .sound = kCrunchSound},
                   cKindPlan{.typeCode = "Conv"_tc, .startFresh = true}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
};

// One input; bools[0] chooses the shape: 0 area of a square of side x,
// 1 area of a circle of radius x, 2 volume of a cube, 3 volume of a sphere
// (a new gadget's).
class cAreaVolume
    : public cKind<cOneInputCruncher, cKindArt{.artwork = 1025, .positionTable = 1025, .sound = kCrunchSound},
                   cKindPlan{.typeCode = "ArVo"_tc, .startFresh = true}> {
 public:
  using cKind::cKind;
  explicit cAreaVolume(cPoint dropPoint) : cKind(dropPoint) { settings.bools[0] = 3; }
  void draw(CWinGDib& surface, const cRect& clip) override;
};
