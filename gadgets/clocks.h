// The gadgets that keep time, and the judge.
//
//   cHeart         "hart"  artwork 1017  pin 0 out (37,10)
//   cMetronome     "Metr"  artwork 1011  bounds frame 2  pin 0 out (63,76)
//   cDigitalClock  "DClk"  artwork 1009  pin 0 out (123,25)
//   cStopWatch     "Wtch"  artwork 1004  pins 0 start (4,28), 1 stop (4,79), 2 reset (43,4), 3 out (78,54)
//   cStopper       "Stop"  artwork 1051  pin 0 in (4,22)
//
// Their time is the run clock, but for the clock, which shows the time of day.
//
// Heart: bools[0] the output (0 "Puls" beats a minute, 1 "Vægt (kg)" the
// heart's weight, 2 "Slås til ved pulsslag" true for the first quarter of
// every beat, the default); values[0] the animal (0 "Voksen" ... 7 "Ørkenrotte").
// Metronome: values[0] the tempo (0 one beat a minute ... 6 two a second;
// default 4, one every two seconds); true for 15 ticks at each beat.
// Clock: bools[0] 0 "12 timer" or 1 "24 timer"; bools[1] the output (0
// seconds, 1 minutes, 2 hours).
// Stop watch: bools[0] the output (0 whole seconds, 1 whole minutes, 2 true
// while it runs). Its inputs are levels: start runs it, stop holds it, reset
// clears it.
// Judge: texts[0] the number ("1"); bools[0] the test (0 the input's truth,
// 1 a comparison with the number); bools[1] the truth that wins (0 "Sandt",
// 1 "Falsk"); bools[2] the relation (0 "lig med" ... 5 "mindre end eller
// lig med"); bools[3] the sound (0 "Vinderlyd" 1051, 1 "Taberlyd" 1151).
// When the test is met it plays its sound and an eight-frame finale, 25 ticks
// a frame, while the invention goes on, then stops the invention; a winner
// marks the current puzzle solved.
#pragma once

#include <cstdint>

#include "engine/gadget.h"
#include "gadgets/kindshare.h"

inline constexpr uint16_t kHeartSound = 1017;
inline constexpr uint16_t kMetronomeSound = 1011;
inline constexpr uint16_t kWinnerSound = 1051;
inline constexpr uint16_t kLoserSound = 1151;
inline constexpr uint16_t kFinaleEndSound = 128;

class cHeart : public cKind<cGadget, cKindArt{.artwork = 1017, .sound = kHeartSound}, cKindPlan{.typeCode = "hart"_tc}> {
 public:
  struct cAnimal {
    int beatsPerMinute;
    double heartKg;
  };
  static constexpr cAnimal kAnimals[8] = {{70, 0.3},  {120, 0.03}, {60, 0.01},  {11, 0.004},
                                          {49, 22.0}, {120, 0.01}, {100, 0.12}, {280, 0.001}};
  static constexpr uint8_t kBeatOutput = 2;

  explicit cHeart(cPoint dropPoint);
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasBoolOutput(int pin) override;
  bool hasNumberOutput(int pin) override;
  void step() override;
};

class cMetronome : public cKind<cGadget, cKindArt{.artwork = 1011, .sound = kMetronomeSound},
                                cKindPlan{.typeCode = "Metr"_tc, .boundsFrame = 2}> {
 public:
  static constexpr uint32_t kIntervals[7] = {3600, 1800, 720, 360, 120, 60, 30};
  static constexpr uint32_t kPulseTicks = 15;

  explicit cMetronome(cPoint dropPoint);
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasBoolOutput(int pin) override;
  void readInputs() override;
  void step() override;

  uint32_t interval = 120;
  uint32_t halfInterval = 60;
  uint32_t lastBeat = 0;
};

// A time of day, as the clock reads it.
struct cTimeOfDay {
  int hours = 0, minutes = 0, seconds = 0;
};
using cTimeOfDaySource = cTimeOfDay (*)();

// What the clock's face shows for a time: the indicator frame (3 before
// 13:00, 4 from 13:00; 0 for none in 24-hour format) and the six digits.
struct cClockFace {
  int indicator = 0;
  int digits[6] = {};
};
cClockFace clockFace(const cTimeOfDay& t, bool twelveHours);

class cDigitalClock : public cKind<cGadget, cKindArt{.artwork = 1009, .positionTable = 1009},
                                   cKindPlan{.typeCode = "DClk"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasNumberOutput(int pin) override;
  void readInputs() override;
  void step() override;

  // The local time of the computer, unless a test puts another source in.
  static cTimeOfDay localTime();
  static void setTimeSource(cTimeOfDaySource source);

  cTimeOfDay shown;
  int16_t shownSecond = -1;  // -1: draw again at the next step
};

class cStopWatch : public cKind<cGadget, cKindArt{.artwork = 1004, .positionTable = 1004},
                                cKindPlan{.typeCode = "Wtch"_tc}> {
 public:
  enum : uint8_t { kRunning = 0, kStopped = 1, kNeverStarted = 2 };
  static constexpr uint8_t kRunningOutput = 2;

  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasBoolOutput(int pin) override;
  bool hasNumberOutput(int pin) override;
  void reset() override;
  void step() override;

  uint8_t runState = kNeverStarted;
  uint32_t mark = 0;
  uint32_t offset = 0;

 private:
  void refillInputCache();
};

class cStopper : public cKind<cGadget, cKindArt{.artwork = 1051, .positionTable = 1051, .sound = kWinnerSound},
                              cKindPlan{.typeCode = "Stop"_tc}> {
 public:
  static constexpr int kFinaleFrames = 8;
  static constexpr uint32_t kFinaleFrameTicks = 25;

  explicit cStopper(cPoint dropPoint);
  using cKind::cKind;
  ~cStopper() override;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void readInputs() override;
  void reset() override;
  void step() override;

  // The test alone, on a value.
  bool testMet(double x) const;

  double number = 1.0;
  bool triggered = false;
  uint32_t triggerTime = 0;

 private:
  void playFinale();
};
