// Counting, routing and chance.
//
//   kind                     code    artwork  bounds frame  pins
//   cCounter                 "Cntr"  1041     2             0 in (4,33), 1 out (71,33)
//   cTotaler                 "Ttlr"  1005     1             0 in (89,4), 1 out (89,62)
//   cMultiplexer             "Mplx"  1036     1             0 in (52,4) selector, 1 in (4,29) upper track,
//                                                            2 in (4,59) lower track, 3 out (82,45)
//   cSplitter2               "Spl2"  1019     1             pin table 1033: 0 in (4,18), outs (39,8) (39,28)
//   cSplitter3               "Spl3"  1019     2             pin table 1034: 0 in (4,28), outs (39,8) (39,28) (39,48)
//   cSplitter4               "Spl4"  1019     3             pin table 1035: 0 in (4,34), outs (39,8) (39,25)
//                                                            (39,43) (39,60)
//   cRandomNumberGenerator   "rand"  1007     1             0 in (3,26), 1 out (84,27)
//   cCoinToss                "Coin"  1006     1             0 in (4,23), 1 out (63,23)
//
// The counter counts the signals arriving on its input, and every change of
// value when a number source feeds it (a true/false source counts only its
// signals); above 999 it shows the error marker and counts on. The totaliser
// keeps the sum, average, maximum or minimum of the values it has been given
// (bools[0]: 0 "Sum", 1 "Gennemsnit", 2 "Maksimum", 3 "Minimum"). The
// multiplexer passes the upper track, or the lower one while the selector is
// not 0, and its output carries the kind of value (true/false, number or
// sound) of what it passes on; the splitters copy one input to every output
// the same way. The random number generator draws while its input is not 0:
// 1-10 or 1-100 (values[0]), or with bools[0] set the whole numbers between
// the two typed in texts[0] and texts[1], in either order. The coin gives 1
// ("krone") or 0 ("plat").
#pragma once

#include <cstdint>

#include "engine/gadget.h"
#include "gadgets/kindshare.h"

inline constexpr uint16_t kCoinSound = 1006;
inline constexpr uint16_t kDrumSound = 1007;
inline constexpr uint16_t kTrackSound = 1036;

// A value between 0 and 2^31 - 1 from the program's one generator of chance.
int32_t drawChance();
// Seeds that generator (tests and scripted runs that must repeat).
void seedChance(uint32_t seed);

class cCounter : public cKind<cGadget, cKindArt{.artwork = 1041, .positionTable = 1041},
                              cKindPlan{.typeCode = "Cntr"_tc, .boundsFrame = 2}> {
 public:
  enum : uint8_t { kSignalling = 1, kAtRest = 2 };
  static constexpr int32_t kLargestShown = 999;

  explicit cCounter(cPoint dropPoint) : cKind(dropPoint) { animationStep = kAtRest; }
  explicit cCounter(const cGadgetRecord& record) : cKind(record) { animationStep = kAtRest; }
  void draw(CWinGDib& surface, const cRect& clip) override;
  void reset() override;
  bool hasNumberOutput(int pin) override;
  void step() override;
};

class cTotaler : public cKind<cGadget, cKindArt{.artwork = 1005, .positionTable = 1005},
                              cKindPlan{.typeCode = "Ttlr"_tc}> {
 public:
  enum : uint8_t { kSum = 0, kAverage = 1, kMaximum = 2, kMinimum = 3 };

  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void reset() override;
  void readInputs() override;
  bool hasNumberOutput(int pin) override;
  void step() override;

  double average = 0.0, sum = 0.0, minimum = 1e300, maximum = -1e300;
  bool noValueYet = true;
  // The decimals the window has shown so far (it never shows fewer), and
  // the ten characters it shows.
  int decimals = 0;
  char shown[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};

// The kind of value an output carries, taken over from the source of an input.
struct cCarriedKind {
  bool isBool = true, isNumber = false, isSound = false;
  // The kinds of the wire's source pin; true/false when there is no wire.
  static cCarriedKind of(const cConnection* wire);
};

class cMultiplexer : public cKind<cGadget, cKindArt{.artwork = 1036, .sound = kTrackSound},
                                  cKindPlan{.typeCode = "Mplx"_tc, .startFresh = true}> {
 public:
  enum : int { kSelector = 0, kUpper = 1, kLower = 2, kOut = 3 };

  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void reset() override;
  bool hasBoolOutput(int pin) override;
  bool hasNumberOutput(int pin) override;
  bool hasSoundOutput(int pin) override;
  void step() override;

  int selectedInput = kUpper;
  cCarriedKind out;
};

// The three splitters: one input copied to two, three or four outputs.
class cSplitter : public cGadget {
 public:
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasBoolOutput(int pin) override;
  bool hasNumberOutput(int pin) override;
  bool hasSoundOutput(int pin) override;
  void step() override;

  cCarriedKind out;

 protected:
  cSplitter() = default;
  explicit cSplitter(const cGadgetRecord& record) : cGadget(record) {}
};

inline constexpr cKindArt kSplitterArt{.artwork = 1019};

class cSplitter2 : public cKind<cSplitter, kSplitterArt, cKindPlan{.typeCode = "Spl2"_tc, .boundsFrame = 1}> {
 public:
  using cKind::cKind;
};
class cSplitter3 : public cKind<cSplitter, kSplitterArt, cKindPlan{.typeCode = "Spl3"_tc, .boundsFrame = 2}> {
 public:
  using cKind::cKind;
};
class cSplitter4 : public cKind<cSplitter, kSplitterArt, cKindPlan{.typeCode = "Spl4"_tc, .boundsFrame = 3}> {
 public:
  using cKind::cKind;
};

class cRandomNumberGenerator : public cKind<cGadget, cKindArt{.artwork = 1007, .sound = kDrumSound},
                                            cKindPlan{.typeCode = "rand"_tc}> {
 public:
  enum : uint8_t { kFromList = 0, kTyped = 1 };
  enum : int32_t { kOneToTen = 0, kOneToHundred = 1 };

  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasNumberOutput(int pin) override;
  void step() override;

 private:
  void takeDraw(int32_t r);
};

class cCoinToss : public cKind<cGadget, cKindArt{.artwork = 1006, .positionTable = 1006, .sound = kCoinSound},
                               cKindPlan{.typeCode = "Coin"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasNumberOutput(int pin) override;
  void step() override;
};
