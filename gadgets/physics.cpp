/*
 * Runs four physics toys on the run clock. readInputs turns the settings into metres, seconds and
 * gravity, and step turns elapsed run-clock seconds into a phase or a pixel distance, an output
 * value and a signal on pin 1. draw lays frames of the kind's shared frame set at position-table
 * entries, plus a drawn rod and text where needed. A start time of 0 means not started, and every
 * list index is clamped into its table before it is read.
 */
#include "gadgets/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "graphics/frameset.h"
#include "graphics/textdraw.h"
#include "graphics/wingdib.h"
#include "shell/core/numbers.h"
#include "sound/soundsystem.h"

namespace {

// Entry `index` of a table, the nearest one for an index outside it.
template <class Table>
double entry(const Table& table, int32_t index) {
  // The index is clamped to [0, size-1]. On kHeights, index 9 reads entry 5 (1.8 m) and index -1
  // reads entry 0 (8848 m).
  return table[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(table.size()) - 1))];
}

// The number typed in texts[0] (60 bytes, not always ended by a zero).
double typedNumber(const cSettingsBlock& settings) {
  // strnlen stops at kTextLength, so a full field with no zero is not read past. The std::string
  // then gives parseNumber a terminated copy.
  const std::string text(settings.text(0), strnlen(settings.text(0), kTextLength));
  return parseNumber(text.c_str());
}

// A height or length from the list or, with bools[0], typed in texts[0].
double chosenHeight(const cSettingsBlock& settings, int listValue) {
  // listValue is a slot in settings.values, not a table index: the pendulum passes 0 and the
  // cannon passes 2.
  return settings.bools[0] ? typedNumber(settings) : entry(kHeights, settings.values[listValue]);
}

// trunc(x) kept within 32 bits; not a number gives 0.
int32_t saturate(double x) {
  // NaN is tested first because every comparison with it is false and it would otherwise reach the
  // cast.
  if (std::isnan(x)) return 0;
  // Converting a double outside the int32 range is undefined, so both ends are pinned before the
  // cast.
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

constexpr cColorRef kPendulumLine = rgb(255, 255, 0);
constexpr int kRodLength = 74;
constexpr double kSwing = 0.6283185307178001;  // the largest angle of the swing, radians

// The planet's picture: the name in green, its bottom 107 pixels below the
// position, centred over 88 pixels from 9 pixels right of the position.
constexpr cColorRef kPlanetName = rgb(0, 255, 0);
constexpr int kNameBottom = 107;
constexpr int kNameLeft = 9;
constexpr int kNameWidth = 88;

// Draws a text's glyphs with its baseline at (x, baseline), pixel by pixel,
// only inside the clip.
void drawGlyphs(CWinGDib& surface, const cRect& clip, const CWFont& font, const char* text, int x, int baseline,
                cColorRef colour) {
  const uint8_t ink = nearestIndex(colour);
  // Intersecting with the surface's own extent keeps pixelAddress inside the surface even when the
  // clip overhangs it.
  const cRect visible = clip & cRect(0, 0, surface.height(), surface.width());
  for (const char* c = text; *c; ++c) {
    const CWFont::cGlyph& g = font.glyph(static_cast<unsigned char>(*c));
    for (int row = 0; row < g.rows; ++row) {
      // glyph.top is measured upward from the baseline, so row 0 sits g.top pixels above it.
      const int y = baseline - g.top + row;
      for (int col = 0; col < g.width; ++col) {
        const int px = x + g.left + col;
        // cPoint takes v first, so this is (y, px).
        if (!g.bits[static_cast<size_t>(row * g.width + col)] || !visible.contains(cPoint(y, px))) continue;
        surface.pixelAddress(px, y)[0] = ink;
      }
    }
    x += g.advance;
  }
}

// A one-pixel line between two points, inside the clip only.
void drawRod(CWinGDib& surface, const cRect& clip, int x1, int y1, int x2, int y2, uint8_t ink) {
  const cRect visible = clip & cRect(0, 0, surface.height(), surface.width());
  // Taking the larger of |dx| and |dy| moves at most one pixel per axis per step, leaving no gaps.
  // From (0,0) to (3,10) that is 10 steps, and steps == 0 draws the single point without dividing.
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int k = 0; k <= steps; ++k) {
    const double f = steps ? static_cast<double>(k) / steps : 0.0;
    const int x = x1 + static_cast<int>(std::lround((x2 - x1) * f));
    const int y = y1 + static_cast<int>(std::lround((y2 - y1) * f));
    if (visible.contains(cPoint(y, x))) surface.pixelAddress(x, y)[0] = ink;
  }
}

}  // namespace

// At 1/60 s per tick, 60 ticks since start give 1.0 s.
double secondsSince(uint32_t start) { return (cGadget::runClock() - start) * kSecondsPerTick; }

// ---- cPendulum ----

cPendulum::cPendulum(cPoint dropPoint) : cKind(dropPoint) {
  // A new pendulum hangs 448 m on Earth and sends pulses (bools[1] = 1).
  settings.values[0] = kSkyscraper;
  settings.values[1] = kEarth;
  settings.bools[1] = 1;
}

// Exactly one of these two holds for any bools[1].
bool cPendulum::hasBoolOutput(int) { return settings.bools[1] != 0; }
bool cPendulum::hasNumberOutput(int) { return settings.bools[1] == 0; }

void cPendulum::readInputs() {
  cGadget::readInputs();
  // T = 2π·sqrt(L/g). For 1.8 m on Earth: sqrt(1.8/9.81) = 0.4284, times 2π gives 2.6915 s.
  period = std::sqrt(chosenHeight(settings, 0) / entry(kGravities, settings.values[1])) * kTurn;
  // A negative length typed in has no real period: it swings no more than a zero one.
  if (!std::isfinite(period)) period = 0.0;
}

void cPendulum::reset() {
  cGadget::reset();
  // Setting both phases to rest means the next run starts with no crossing pending, and a
  // startTime of 0 waits for the input again.
  previousPhase = phase = kRestPhase;
  startTime = 0;
  invalidate();
}

void cPendulum::step() {
  if (!intervalElapsed(6)) return;
  if (startTime == 0) {
    // Once startTime is set, the input is not read again, so the pendulum keeps swinging after its
    // input goes off.
    if (inputValue(0) != 0.0) startTime = runClock();
    return;
  }
  // The phase comes from elapsed time, not from a count of steps, so skipped steps cause no drift.
  const double t = secondsSince(startTime);
  // A period of 0 keeps the phase at rest, so side() never changes and no crossing occurs.
  phase = period != 0.0 ? t * kTurn / period + kRestPhase : kRestPhase;
  const auto side = [](double phi) {
    // This multiplies by 1/(2π), turning radians into turns. The first half of a turn gives +1 and
    // the second half gives -1.
    const double turns = phi * 0.15915494309193554;
    return turns - std::floor(turns) >= 0.5 ? -1 : 1;
  };
  // From rest at 0.75 turn, the first sign change comes at 1.0 turn, a quarter period later, and
  // then one comes every half period. With T = 2.6915 s that is 0.673 s, then every 1.346 s.
  const bool crossing = side(previousPhase) * side(phase) < 0;
  if (settings.bools[1] == 0) {
    numberOut = period;
    boolOut = false;
  } else {
    boolOut = crossing;
    numberOut = 0.0;
  }
  previousPhase = phase;
  // Each crossing plays the sound and signals pin 1.
  if (crossing) {
    playSound(kPendulumSound);
    signalPin(1);
  }
  invalidate();
}

void cPendulum::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  // sin(phase) is -1 at the rest phase, which puts the rod at the full swing to one end, and 0 at
  // each crossing, which hangs it straight.
  const double theta = std::sin(phase) * kSwing;
  const cPoint pivot = position + share().position(0);
  // With sin for h and cos for v, theta 0 hangs the rod kRodLength pixels straight down the v axis
  // from the pivot.
  const int x2 = pivot.h + static_cast<int>(kRodLength * std::sin(theta));
  const int y2 = pivot.v + static_cast<int>(kRodLength * std::cos(theta));
  drawRod(surface, clip, pivot.h, pivot.v, x2, y2, nearestIndex(kPendulumLine));
  // The bob, centred on the rod's end.
  const cRect bob = share().frameRect(2);
  // Subtracting the frame's own offset and half its size lands the centre of the bob frame on the
  // rod's end (x2, y2).
  share().frames().drawFrame(2, cPoint(y2 - bob.top - bob.height() / 2, x2 - bob.left - bob.width() / 2), clip,
                             surface);
  if (inputError) drawErrorMarker(surface, clip);
}

// ---- cDropChamber ----

cDropChamber::cDropChamber(cPoint dropPoint) : cKind(dropPoint) {
  // A new chamber drops object 1 from 448 m on Earth.
  settings.values[0] = kEarth;
  settings.values[1] = kSkyscraper;
  settings.values[2] = 1;
}

const cDropChamber::cObject& cDropChamber::object() const {
  // A damaged object index is clamped into the three entries of kObjects.
  return kObjects[static_cast<size_t>(std::clamp<int32_t>(settings.values[2], 0, 2))];
}

bool cDropChamber::hasBoolOutput(int) { return true; }

void cDropChamber::readInputs() {
  cGadget::readInputs();
  // The same choice chosenHeight makes, here read from list slot 1.
  height = settings.bools[0] ? typedNumber(settings) : entry(kHeights, settings.values[1]);
}

void cDropChamber::reset() {
  cGadget::reset();
  fallPixels = drawnPixels = startTime = 0;
  invalidate();
}

void cDropChamber::step() {
  // The step runs 0 for waiting, then 1–3 for the doors opening one frame per interval, then 4 for
  // falling and 5 for landed. Landed falls to the default case and stays there.
  switch (animationStep) {
    case kWaiting:
      // The input is read only while waiting, so once opened, the doors go on even if the input
      // drops.
      if (inputValue(0) != 0.0) {
        animationStep = kOpening;
        invalidate();
      }
      break;
    case 1:
    case 2:
    case 3:
      if (!intervalElapsed(5)) break;
      ++animationStep;
      if (animationStep == 3) playSound(kTrapDoorSound);
      // The fall timer starts only when the doors are fully open, so the trap-door steps add
      // nothing to the measured fall time.
      if (animationStep == kFalling) startTime = runClock();
      invalidate();
      break;
    case kFalling: {
      const double t = secondsSince(startTime);
      // The distance fallen in metres is ½·g·t².
      const double fallen = 0.5 * t * t * entry(kGravities, settings.values[0]);
      const uint32_t d = static_cast<uint32_t>(object().fallPixels);
      // Heights of 0 and below land at once.
      fallPixels = height > 0.0 ? static_cast<uint32_t>(std::clamp(d * fallen / height, 0.0, 4294967295.0))
                                : std::numeric_limits<uint32_t>::max();
      // It redraws only when the object has moved at least a whole pixel.
      if (fallPixels > drawnPixels) {
        if (fallPixels >= d) {
          // Landing pins the count to d so the object stops exactly on its floor.
          fallPixels = d;
          boolOut = true;
          playSound(kLandingSound);
          animationStep = kLanded;
          signalPin(1);
        }
        drawnPixels = fallPixels;
        invalidate();
      }
      break;
    }
    default:
      break;
  }
}

void cDropChamber::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  const cObject& o = object();
  if (animationStep < kFalling) {
    // Each door step picks its own frame and entry. For the elephant (10, 7) at step 2, that is
    // frame 12 at entry 9.
    share().drawAt(*this, o.firstFrame + animationStep, o.firstPosition + animationStep, surface, clip);
  } else {
    share().drawAt(*this, 3, 0, surface, clip);
    if (animationStep == kFalling) {
      // The object is offset downward along v by the pixels fallen, capped at 0x7FFF so it fits
      // the int16 of cPoint.
      const cPoint at = position + share().position(o.firstPosition + 4) +
                        cPoint(static_cast<int16_t>(std::min<uint32_t>(drawnPixels, 0x7FFF)), 0);
      share().frames().drawFrame(o.firstFrame + 4, at, clip, surface);
    } else {
      share().drawAt(*this, o.firstFrame + 5, o.firstPosition + 5, surface, clip);
    }
  }
  if (inputError) drawErrorMarker(surface, clip);
}

// ---- cPhysicsCanon ----

cPhysicsCanon::cPhysicsCanon(cPoint dropPoint) : cKind(dropPoint) {
  // A new cannon throws at 100 km/h from 448 m on Earth and signals on impact.
  settings.values[0] = kBallThrow;
  settings.values[1] = kEarth;
  settings.values[2] = kSkyscraper;
  settings.bools[1] = kImpact;
}

double cPhysicsCanon::speed() const { return entry(kLaunchSpeeds, settings.values[0]); }
double cPhysicsCanon::gravity() const { return entry(kGravities, settings.values[1]); }

bool cPhysicsCanon::hasBoolOutput(int) { return settings.bools[1] == kImpact; }
bool cPhysicsCanon::hasNumberOutput(int) { return settings.bools[1] != kImpact; }

void cPhysicsCanon::readInputs() {
  cGadget::readInputs();
  height = chosenHeight(settings, 2);
  // For 448 m on Earth this gives sqrt(896/9.81) = 9.557 s, the time the ball takes to land.
  fallTime = std::sqrt(height * 2 / gravity());
  if (!std::isfinite(fallTime)) fallTime = 0.0;  // a negative height typed in
  switch (settings.bools[1]) {
    // In height mode the output starts at the full height, as the ball leaves the muzzle.
    case kHeight: numberOut = height; break;
    case kImpact: boolOut = false; break;
    default: numberOut = 0.0; break;
  }
  // step does nothing once it clears this flag at impact, until readInputs sets it again, so the
  // cannon fires once per run.
  firstStep = true;
}

void cPhysicsCanon::reset() {
  cGadget::reset();
  launchTime = 0;
  dropPixels = travelPixels = 0;
  invalidate();
}

void cPhysicsCanon::step() {
  if (!firstStep) return;
  if (launchTime == 0) {
    // As with the pendulum, the launch latches and the input is not read again in flight.
    if (inputValue(0) != 0.0) launchTime = runClock();
    return;
  }
  const double t = secondsSince(launchTime);
  const double g = gravity();
  const double vy = t * g;
  const double fall = t * vy * 0.5;
  // With a height or fall time at or near 0, nothing is divided. The ball goes straight to the
  // end, and travelPixels = 158 makes the impact below happen on this same step.
  if (height >= 1e-100 && fallTime >= 1e-100) {
    // The drop grows with t² and the travel with t, so the ball follows a parabola. At t = T/2 the
    // travel is 79 pixels and the drop is 66/4 = 16.
    dropPixels = saturate(fall / height * kDropPixels);
    travelPixels = saturate(t / fallTime * kTravelPixels);
  } else {
    dropPixels = kDropPixels;
    travelPixels = kTravelPixels;
  }
  switch (settings.bools[1]) {
    case kDistance: numberOut = t * speed(); break;
    case kHeight: numberOut = height - fall; break;
    // The speed in m/s combines the horizontal and vertical parts; × 3.6 converts it to km/h.
    case kSpeed: numberOut = std::sqrt(speed() * speed() + vy * vy) * 3.6; break;
    default: break;
  }
  // Since saturate truncates, travel exceeds 157 only once t reaches fallTime.
  if (travelPixels > kTravelPixels - 1) {
    firstStep = false;
    dropPixels = kDropPixels;
    travelPixels = kTravelPixels;
    playSound(kImpactSound);
    // Clearing launchTime with firstStep false leaves the cannon idle for the rest of the run.
    launchTime = 0;
    signalPin(1);
    // The final values use fallTime rather than the late step's t, so they are exact. For the ball
    // throw that is 27.78 × 9.557 = 265.47 m.
    const double vyEnd = fallTime * g;
    switch (settings.bools[1]) {
      case kDistance: numberOut = speed() * fallTime; break;
      case kHeight: numberOut = 0.0; break;
      case kImpact: boolOut = true; break;
      default: numberOut = std::sqrt(speed() * speed() + vyEnd * vyEnd) * 3.6; break;
    }
  }
  invalidate();
}

void cPhysicsCanon::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  // The ball leaves the muzzle (entry 0) and is drawn along its path.
  const cPoint flight(static_cast<int16_t>(std::clamp(dropPixels, 0, int32_t(kDropPixels))),
                      static_cast<int16_t>(std::clamp(travelPixels, 0, int32_t(kTravelPixels))));
  share().frames().drawFrame(3, position + share().position(0) + flight, clip, surface);
  if (inputError) drawErrorMarker(surface, clip);
}

// ---- cPlanet ----

const std::array<cPlanetRecord, 9> kPlanets = {{
    {"MERKUR", 59, 87.97, 58, 172, 4880, 5.42, 0.38, 0.33},
    {"VENUS", 243, 224.7, 108, 126, 842, 5.26, 0.9, 4.87},
    {"JORDEN", 24, 365.26, 149, 107.24, 12755, 5.52, 1, 5.98},
    {"MARS", 24.62, 687, 228, 86.86, 7113, 3.94, 0.38, 0.642},
    {"JUPITER", 9.83, 4332, 778, 47.01, 142825, 1.3, 2.53, 1920},
    {"SATURN", 10.23, 10760, 1429, 34.78, 120022, 0.7, 1.07, 569},
    {"URANUS", 10.82, 30685, 2870, 24.48, 50853, 1.3, 0.9, 86.9},
    {"NEPTUN", 15.8, 60190, 4504, 19.58, 48600, 1.8, 1.1, 103.9},
    {"PLUTO", 159.32, 90800, 5913, 17.06, 2414, 0.7, 0.07, 0.0132},
}};

double planetQuantity(int planet, int quantity) {
  // Out-of-range planets give 0, like the default case for an unknown quantity.
  if (planet < 0 || planet >= static_cast<int>(kPlanets.size())) return 0.0;
  const cPlanetRecord& p = kPlanets[static_cast<size_t>(planet)];
  // The order of the dialog's list, not of the record.
  switch (quantity) {
    case 0: return p.diameter;
    case 1: return p.dayLength;
    case 2: return p.year;
    case 3: return p.distance;
    case 4: return p.mass;
    case 5: return p.density;
    case 6: return p.gravity;
    case 7: return p.orbitalSpeed;
    default: return 0.0;
  }
}

cPlanet::cPlanet(cPoint dropPoint) : cKind(dropPoint) { settings.values[0] = kEarth; }

bool cPlanet::hasNumberOutput(int) { return true; }

double cPlanet::numberOutput(int) {
  // This is computed at each read from the current settings, with nothing cached in readInputs.
  numberOut = planetQuantity(settings.values[0], settings.values[1]);
  return numberOut;
}

void cPlanet::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, kBodyFrame, surface, clip);
  // Drawing clamps the planet to the table where planetQuantity returns 0. Planets use frames 1 to
  // 9, drawn over body frame 14.
  const int planet = std::clamp<int32_t>(settings.values[0], 0, static_cast<int32_t>(kPlanets.size()) - 1);
  share().draw(*this, planet + 1, surface, clip);
  const CWFont& font = CWFont::smallFonts11();
  const char* name = kPlanets[static_cast<size_t>(planet)].name;
  // The name is centred in 88 pixels: a 40-pixel name starts at h + 9 + 24 = h + 33.
  const int x = position.h + kNameLeft + (kNameWidth - font.textWidth(name)) / 2;
  // Lifting the baseline by the descent makes descenders end at 107 pixels below the position.
  drawGlyphs(surface, clip, font, name, x, position.v + kNameBottom - font.descent(), kPlanetName);
  if (inputError) drawErrorMarker(surface, clip);
}
