// The physics toys: a pendulum, a drop chamber, a cannon and the planets,
// moving in real time on the run clock.
//
//   kind           code    artwork  bounds  pins
//   cPendulum      "Pend"  1000     1       0 in (4,81), 1 out (161,81)
//   cDropChamber   "Drop"  1001     1       0 in (4,30), 1 out (195,33)
//   cPhysicsCanon  "Cano"  1002     1       0 in (4,42), 1 out (195,43)
//   cPlanet        "Plnt"  1022     14      0 out (112,54)
//
// Settings (the lists of the dialogs are the tables below, in order):
//
//   cPendulum      values[0] length (kHeights), values[1] gravity
//                  (kGravities), bools[0] 1: the length in metres typed in
//                  texts[0], bools[1] 0: the period in seconds, 1: a true
//                  pulse each time the bob passes the middle.
//   cDropChamber   values[0] gravity, values[1] height, values[2] object
//                  ("Fjer", "Elefant", "Bold"), bools[0] 1: the height typed
//                  in texts[0]. Lands after sqrt(2h/g) seconds, then true.
//   cPhysicsCanon  values[0] launch speed (kLaunchSpeeds), values[1] gravity,
//                  values[2] height, bools[0] 1: the height typed in
//                  texts[0], bools[1] what goes out: 0 the distance flown
//                  (m), 1 the height (m), 2 a true signal at impact, 3 the
//                  speed (km/h). Fires once a run, horizontally.
//   cPlanet        values[0] planet ("Merkur" ... "Pluto"), values[1] the
//                  quantity (kPlanetQuantities order).
//
// A list index outside its table (a damaged file) is taken as the nearest
// entry, never read beyond the table.
#pragma once

#include <array>
#include <cstdint>

#include "engine/gadget.h"
#include "gadgets/kindshare.h"

// Metres: Mount Everest, Vesuv, Empire State Building, Eiffeltårnet, T. rex, a man.
inline constexpr std::array<double, 6> kHeights = {8848, 1280, 448, 300, 6, 1.8};
// m/s²: the Sun, Jupiter, the Earth, the Moon.
inline constexpr std::array<double, 4> kGravities = {274.68, 23.1516, 9.81, 1.6677};
// m/s: 27200, 1100, 600 and 100 km/h, and none.
inline constexpr std::array<double, 5> kLaunchSpeeds = {7555.555555555556, 305.55555555555554, 166.66666666666666,
                                                       27.77777777777778, 0};
inline constexpr int kEarth = 2;
inline constexpr int kSkyscraper = 2;  // 448 m
inline constexpr int kBallThrow = 3;   // 100 km/h

// Seconds per tick of the run clock.
inline constexpr double kSecondsPerTick = 0.016666666666666666;

inline constexpr uint16_t kPendulumSound = 1000;
inline constexpr uint16_t kLandingSound = 1001;
inline constexpr uint16_t kImpactSound = 1002;
inline constexpr uint16_t kTrapDoorSound = 1101;

// The planets' table: the upper-case name and eight quantities in record order.
struct cPlanetRecord {
  const char* name;
  double dayLength, year, distance, orbitalSpeed, diameter, density, gravity, mass;
};
extern const std::array<cPlanetRecord, 9> kPlanets;
// The quantity of a planet by the dialog's indices; 0 outside the tables.
double planetQuantity(int planet, int quantity);

// t seconds after `start` on the run clock.
double secondsSince(uint32_t start);

class cPendulum : public cKind<cGadget, cKindArt{.artwork = 1000, .positionTable = 1000, .sound = kPendulumSound},
                               cKindPlan{.typeCode = "Pend"_tc}> {
 public:
  static constexpr double kRestPhase = 4.7123889803834995;  // three quarters of a turn: at one end
  static constexpr double kTurn = 6.283185307178;

  using cKind::cKind;
  explicit cPendulum(cPoint dropPoint);
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasBoolOutput(int pin) override;
  bool hasNumberOutput(int pin) override;
  void reset() override;
  void readInputs() override;
  void step() override;

  double previousPhase = kRestPhase;
  double phase = kRestPhase;
  uint32_t startTime = 0;  // run clock at release; 0 = not released
  double period = 0.0;     // seconds
};

class cDropChamber : public cKind<cGadget, cKindArt{.artwork = 1001, .positionTable = 1001, .sound = kLandingSound},
                                  cKindPlan{.typeCode = "Drop"_tc}> {
 public:
  enum : uint8_t { kWaiting = 0, kOpening = 1, kFalling = 4, kLanded = 5 };
  struct cObject {
    int fallPixels, firstFrame, firstPosition;
  };
  static constexpr std::array<cObject, 3> kObjects = {{{79, 4, 1}, {77, 10, 7}, {94, 16, 13}}};

  using cKind::cKind;
  explicit cDropChamber(cPoint dropPoint);
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasBoolOutput(int pin) override;
  void reset() override;
  void readInputs() override;
  void step() override;

  const cObject& object() const;

  double height = 0.0;  // metres
  uint32_t fallPixels = 0;
  uint32_t drawnPixels = 0;
  uint32_t startTime = 0;
};

class cPhysicsCanon : public cKind<cGadget, cKindArt{.artwork = 1002, .positionTable = 1002, .sound = kImpactSound},
                                   cKindPlan{.typeCode = "Cano"_tc}> {
 public:
  enum : uint8_t { kDistance = 0, kHeight = 1, kImpact = 2, kSpeed = 3 };
  static constexpr int kDropPixels = 66;
  static constexpr int kTravelPixels = 158;

  using cKind::cKind;
  explicit cPhysicsCanon(cPoint dropPoint);
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasBoolOutput(int pin) override;
  bool hasNumberOutput(int pin) override;
  void reset() override;
  void readInputs() override;
  void step() override;

  uint32_t launchTime = 0;  // 0 = not fired
  int32_t dropPixels = 0;
  int32_t travelPixels = 0;
  double height = 0.0;    // metres
  double fallTime = 0.0;  // seconds

 private:
  double speed() const;
  double gravity() const;
};

class cPlanet : public cKind<cGadget, cKindArt{.artwork = 1022}, cKindPlan{.typeCode = "Plnt"_tc, .boundsFrame = 14}> {
 public:
  static constexpr int kBodyFrame = 14;

  using cKind::cKind;
  explicit cPlanet(cPoint dropPoint);
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasNumberOutput(int pin) override;
  double numberOutput(int pin) override;
};
