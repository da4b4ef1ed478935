/*
 * Five gadgets step once a cycle against a clock. A heart and a metronome pulse on the run clock,
 * which counts 60 ticks a second and 3600 a minute. A digital clock reads the time of day through
 * a source that can be replaced, a stop watch counts run ticks while its start and stop levels let
 * it, and a judge tests its input, plays a finale and then stops the run. Each step() updates
 * boolOut, numberOut or integerValue, calls invalidate() only when the picture changes and
 * signalPin() only when the output changes, and draw() picks frames from the kind's shared
 * artwork. Every instance shares two namespace globals: the clock's time source and the judge
 * whose finale is playing.
 */
#include "gadgets/clocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/cycle.h"
#include "gadgets/displaykit.h"
#include "shell/core/numbers.h"
#include "shell/core/puzzlehook.h"
#include "sound/soundsystem.h"

// ---- cHeart ----

namespace {

// Any animal number outside 0 ... 7 falls back to animal 0, so 99 gives 70 beats a minute.
const cHeart::cAnimal& animalOf(const cGadget& g) {
  const int32_t i = g.settings.values[0];
  return cHeart::kAnimals[i >= 0 && i < 8 ? i : 0];
}

}  // namespace

// A new heart offers the beat (bools[0] 2); for any setting exactly one of the two output kinds
// below is offered.
cHeart::cHeart(cPoint dropPoint) : cKind(dropPoint) { settings.bools[0] = kBeatOutput; }

bool cHeart::hasBoolOutput(int) { return settings.bools[0] == kBeatOutput; }
bool cHeart::hasNumberOutput(int) { return settings.bools[0] != kBeatOutput; }

void cHeart::step() {
  const cAnimal& animal = animalOf(*this);
  // 3600 ticks make a minute, so b is one beat in whole ticks and the heart is on for phases 0 ...
  // b / 4: at 70 beats a minute b is 51, b / 4 is 12, and it is on for 13 of the 51 ticks.
  const uint32_t b = uint32_t(3600 / animal.beatsPerMinute);  // ticks a beat
  const uint32_t phase = runClock() % b;
  const bool on = phase <= b / 4;
  // Both edges play the sound and redraw; only the rising edge signals pin 0.
  if (on != boolOut) {
    playSound(kHeartSound);
    invalidate();
    boolOut = on;
    if (on) signalPin(0);
  }
  // Set every step: the weight when bools[0] is 1, otherwise the rate, even in beat mode where
  // only the bool output is offered.
  numberOut = settings.bools[0] == 1 ? animal.heartKg : animal.beatsPerMinute;
}

// Frame 2 shows the heart on, frame 1 off.
void cHeart::draw(CWinGDib& surface, const cRect& clip) { share().draw(*this, boolOut ? 2 : 1, surface, clip); }

// ---- cMetronome ----

cMetronome::cMetronome(cPoint dropPoint) : cKind(dropPoint) { settings.values[0] = 4; }

bool cMetronome::hasBoolOutput(int) { return true; }

// The tempo is clamped into the seven intervals. lastBeat takes a beat number that no early tick
// shares, so a first step that misses the pulse window still counts as a new beat and pulses.
void cMetronome::readInputs() {
  cGadget::readInputs();
  interval = kIntervals[std::clamp<int32_t>(settings.values[0], 0, 6)];
  halfInterval = interval / 2;
  lastBeat = 0xFFFFFFFFu;
}

// a is the place within a two-beat swing, and the pulse is on for the first kPulseTicks of each
// beat. lastBeat holds the last tick the pulse was on, so a skipped window still forces one pulse.
// With p 30, lastBeat 14 and now 47, 47 % 30 is 17 and off, but 47 / 30 differs from 14 / 30, so
// the output is on for this step.
void cMetronome::step() {
  const uint32_t now = runClock(), p = interval;
  const uint32_t a = now % (2 * p);
  const bool wasOn = boolOut;
  boolOut = a % p < kPulseTicks;
  if (boolOut) {
    lastBeat = now;
  } else if (now / p != lastBeat / p) {
    // A beat fell between two cycles: it still gives its pulse.
    boolOut = true;
    lastBeat = now;
  }
  // The swing's four quarters: with p 30, a of 0 ... 14 is phase 0, 15 ... 29 phase 1, 30 ... 44
  // phase 2 and 45 ... 59 phase 3. Even phases begin at a beat, so the tick sound plays once a
  // beat.
  const uint8_t phase = a < halfInterval ? 0 : a < p ? 1 : a < halfInterval + p ? 2 : 3;
  if (phase != animationStep) {
    animationStep = phase;
    if (phase % 2 == 0) playSound(kMetronomeSound);
    invalidate();
  }
  // Only a rising edge signals, whichever branch turned the output on.
  if (boolOut && !wasOn) signalPin(0);
}

void cMetronome::draw(CWinGDib& surface, const cRect& clip) {
  // The arm swings across and back through the middle frame; & 3 keeps the index inside the table.
  static constexpr int kArmFrames[4] = {3, 2, 1, 2};
  share().draw(*this, kArmFrames[animationStep & 3], surface, clip);
}

// ---- cDigitalClock ----

namespace {

constexpr int kMorningFrame = 3;
constexpr int kAfternoonFrame = 4;
constexpr int kClockDigitFrame = 5;  // digit d is frame d + 5

// Shared by every clock, so setTimeSource changes the source for all of them at once.
cTimeOfDaySource gTimeSource = &cDigitalClock::localTime;

// bools[1] 1 gives minutes, 2 gives hours, and any other value gives seconds.
double clockOutput(const cGadget& g, const cTimeOfDay& t) {
  switch (g.settings.bools[1]) {
    case 1: return t.minutes;
    case 2: return t.hours;
    default: return t.seconds;
  }
}

}  // namespace

cTimeOfDay cDigitalClock::localTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_sec can be 60 at a leap second; clamping keeps the seconds shown in 0 ... 59.
  return {local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)};
}

// A null source puts the computer's local time back.
void cDigitalClock::setTimeSource(cTimeOfDaySource source) { gTimeSource = source ? source : &localTime; }

bool cDigitalClock::hasNumberOutput(int) { return true; }

// At Run the output is signalled once so that gadgets downstream get the first value, and -1 makes
// the first step redraw.
void cDigitalClock::readInputs() {
  cGadget::readInputs();
  signalPin(0);
  shownSecond = -1;
}

void cDigitalClock::step() {
  shown = gTimeSource();
  const double out = clockOutput(*this, shown);
  const bool changed = out != numberOut;
  numberOut = out;
  // The face redraws on each new second or on any change of the output, but only a change of the
  // output signals: with minutes as output, 13:05:07 becoming 13:05:08 redraws without a signal.
  if (shown.seconds != shownSecond || changed) {
    shownSecond = int16_t(shown.seconds);
    invalidate();
  }
  if (changed) signalPin(0);
}

// In 12-hour format the afternoon starts at 13, so 12:30 keeps the morning frame and stays 12,
// hour 0 becomes 12, and 13:05:07 shows 01:05:07 with frame 4. Each value gives two digits, the
// tens as value / 10 % 10.
cClockFace clockFace(const cTimeOfDay& t, bool twelveHours) {
  cClockFace face;
  int hours = t.hours;
  if (twelveHours) {
    const bool afternoon = hours >= 13;
    face.indicator = afternoon ? kAfternoonFrame : kMorningFrame;
    if (afternoon) hours -= 12;
    if (hours == 0) hours = 12;
  }
  const int values[3] = {hours, t.minutes, t.seconds};
  for (int i = 0; i < 3; ++i) {
    face.digits[2 * i] = values[i] / 10 % 10;
    face.digits[2 * i + 1] = values[i] % 10;
  }
  return face;
}

void cDigitalClock::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  // Outside a run only the body is drawn.
  if (!isRunning()) return;
  // bools[0] 0 is the 12-hour format; the indicator goes at entry 0 and the digits at entries 1
  // ... 6 as frames 5 ... 14.
  const cClockFace face = clockFace(shown, settings.bools[0] == 0);
  if (face.indicator) share().drawAt(*this, face.indicator, 0, surface, clip);
  for (int i = 0; i < 6; ++i) share().drawAt(*this, kClockDigitFrame + face.digits[i], i + 1, surface, clip);
}

// ---- cStopWatch ----

namespace {
constexpr int kWatchDigitFrame = 3;  // digit d is frame d + 3
}  // namespace

// bools[0] 0 and 1 offer a number, 2 offers a bool.
bool cStopWatch::hasBoolOutput(int) { return settings.bools[0] == kRunningOutput; }
bool cStopWatch::hasNumberOutput(int) { return settings.bools[0] < kRunningOutput; }

// Copies each input's present value into inputCache, stopping at whichever is smaller, pinCount or
// the cache's size.
void cStopWatch::refillInputCache() {
  for (int pin = 0; pin < pinCount && size_t(pin) < inputCache.size(); ++pin) inputCache[size_t(pin)] = inputValue(pin);
}

// After this the watch has never started and mark and offset are 0, so a first start at tick t
// sets offset to t and counts from zero.
void cStopWatch::reset() {
  cGadget::reset();
  refillInputCache();
  runState = kNeverStarted;
  mark = 0;
  offset = 0;
}

// integerValue counts run ticks, 60 a second. The reset level outranks the others and keeps the
// watch cleared while it stays non-zero. Otherwise a running watch stops on the stop level or
// counts now - offset, and a halted one starts on the start level.
void cStopWatch::step() {
  const uint32_t now = runClock();
  const int32_t secondsBefore = integerValue / 60;
  if (inputValue(2) != 0.0) {
    const bool wasShowing = integerValue != 0;
    reset();
    if (wasShowing) invalidate();
  } else if (runState == kRunning) {
    if (inputValue(1) != 0.0) {
      refillInputCache();
      runState = kStopped;
      mark = now;
    } else {
      // Clamped so that the count stays a non-negative int32.
      integerValue = int32_t(std::min<uint32_t>(now - offset, 0x7FFFFFFF));
    }
  } else if (inputValue(0) != 0.0) {
    refillInputCache();
    runState = kRunning;
    // The time spent stopped moves offset on. Started at 0, stopped at 300 and started again at
    // 480, offset becomes 180, and at tick 602 the count is 422 ticks, 7 whole seconds.
    offset += now - mark;
    mark = now;
  }
  // Redraws only when the whole-second count changes.
  if (integerValue / 60 != secondsBefore) invalidate();

  switch (settings.bools[0]) {
    case 0:
    case 1: {
      // The division is done on integers before the result becomes a double, so 3700 ticks give 1
      // minute.
      const double out = settings.bools[0] == 0 ? integerValue / 60 : integerValue / 3600;
      if (out != numberOut) signalPin(3);
      numberOut = out;
      break;
    }
    default: {
      // Any bools[0] above 1 outputs whether the watch runs and signals each change of it.
      const bool running = runState == kRunning;
      if (running != boolOut) signalPin(3);
      boolOut = running;
      break;
    }
  }
}

void cStopWatch::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  // A minute is 3600 ticks. Beyond 99 minutes the four digits cannot hold the time, so 100 * 3600
  // ticks draws the error marker instead.
  const int32_t minutes = integerValue / 3600, seconds = integerValue / 60 % 60;
  if (minutes > 99) {
    drawErrorMarker(surface, clip);
    return;
  }
  const int digits[4] = {minutes / 10, minutes % 10, seconds / 10, seconds % 10};
  for (int i = 0; i < 4; ++i) share().drawAt(*this, kWatchDigitFrame + digits[i], i, surface, clip);
}

// ---- cStopper ----

namespace {

constexpr int kIdleFrame = 2;  // the finale's step n shows frame n + 2
constexpr int kJudgeEntry = 0;
// The judge whose finale is playing: one finale at a time, the first wins.
const cStopper* gFinale = nullptr;

}  // namespace

cStopper::cStopper(cPoint dropPoint) : cKind(dropPoint) { std::strcpy(settings.text(0), "1"); }

// Releases the finale so that gFinale never names a destroyed judge.
cStopper::~cStopper() {
  if (gFinale == this) gFinale = nullptr;
}

void cStopper::readInputs() {
  cGadget::readInputs();
  double x = 0.0;
  // sscanf reads a leading number and ignores the rest: "10x" gives 10, while "abc" or an empty
  // text give 0.
  number = std::sscanf(settings.text(0), "%lf", &x) == 1 ? x : 0.0;
}

// Stop ends a finale at once. With triggered cleared and gFinale released, no verdict is reported
// and the next run can trigger again.
void cStopper::reset() {
  cGadget::reset();
  triggered = false;
  if (gFinale == this) gFinale = nullptr;
}

bool cStopper::testMet(double x) const {
  // The truth test is met when the input's truth is the winning one, so an input of 0 meets it
  // when false wins (bools[1] 1). Otherwise bools[2] picks one of six comparisons with number, and
  // any other value never meets it.
  if (settings.bools[0] == 0) return isTrue(x) == (settings.bools[1] == 0);
  switch (settings.bools[2]) {
    case 0: return x == number;
    case 1: return x != number;
    case 2: return x > number;
    case 3: return x < number;
    case 4: return x >= number;
    case 5: return x <= number;
    default: return false;
  }
}

void cStopper::step() {
  // Without a wire on pin 0 the judge never tests, so an open input reading 0 cannot meet a test
  // that wins on false.
  if (!wireAt(0)) return;
  if (triggered) {
    playFinale();
    return;
  }
  // While another judge's finale plays, this one does not test; the first to claim gFinale in a
  // cycle is the one that plays.
  if (gFinale || !testMet(inputValue(0))) return;
  triggered = true;
  gFinale = this;
  // The finale is timed with nowTicks, not the run clock.
  triggerTime = nowTicks();
  playSound(settings.bools[3] ? kLoserSound : kWinnerSound);
  animationStep = 1;
  invalidate();
}

// One step of the finale in each cycle, so that the window keeps drawing and
// the sound keeps playing; Stop (reset) ends it at once.
void cStopper::playFinale() {
  const uint32_t since = nowTicks() - triggerTime;
  if (animationStep < kFinaleFrames) {
    // since > 25 * step advances at most one step per call, so a slow cycle delays frames but
    // never skips one: step 1 becomes 2 after 25 ticks, step 7 becomes 8 after 175.
    if (since > kFinaleFrameTicks * animationStep) {
      ++animationStep;
      invalidate();
    }
    return;
  }
  // After step 8 the finale waits until 200 ticks have passed. Then a winner (bools[3] 0) reports
  // a win and a loser a loss, the run stops and the end sound plays.
  if (since <= kFinaleFrameTicks * kFinaleFrames) return;
  animationStep = 0;
  triggered = false;
  gFinale = nullptr;
  reportVerdict(settings.bools[3] == 0);
  stopRun();
  playSound(kFinaleEndSound);
}

void cStopper::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  // Steps 1 ... 8 of a finale show frames 3 ... 10 at the judge's entry; otherwise the idle frame
  // 2 is shown.
  const int frame = triggered && animationStep >= 1 && animationStep <= kFinaleFrames ? animationStep + kIdleFrame
                                                                                          : kIdleFrame;
  share().drawAt(*this, frame, kJudgeEntry, surface, clip);
}
