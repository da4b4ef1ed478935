/*
 * Implements the counting, routing and chance gadgets declared in counting.h. Each gadget's step
 * takes input signals and changes through takeSignal and inputChanged, then updates numberOut or
 * copies its input, and signals output pins. Its draw picks frames from the kind's shared artwork
 * by animationStep and state. The random generator and the coin share one program-wide minstd_rand
 * through drawChance, so seedChance makes their results repeat. The multiplexer and splitters take
 * their output kind from the wire feeding the passed input, so their has...Output answers follow
 * what is wired.
 */
#include "gadgets/counting.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/connection.h"
#include "shell/core/numbers.h"
#include "sound/soundsystem.h"

namespace {

// A function-local static, built on first call and seeded with 1, so an unseeded run draws the
// same sequence every time.
std::minstd_rand& chance() {
  static std::minstd_rand generator(1);
  return generator;
}

// The counter: the body while a count is signalled (1) and at rest (2),
// digit d as frame d + 4 at entries 0 (hundreds) to 2 (units).
constexpr int kCounterDigitBase = 4;
// Ticks a count stays shown as kSignalling before step signals pin 1 and goes back to kAtRest.
constexpr uint32_t kCounterSignalTicks = 6;

// The totaliser: its body, the symbol of each result at entry 0, and the ten
// characters of the number at entries 1 to 10.
constexpr int kTotalerBodyFrame = 1;
// Indexed by the result in bools[0]: kSum 0 gives frame 4, kAverage 1 frame 3, kMaximum 2 frame 5,
// kMinimum 3 frame 6.
constexpr int kTotalerSymbolFrame[4] = {4, 3, 5, 6};  // sum, average, maximum, minimum
constexpr int kTotalerPointFrame = 7, kTotalerMinusFrame = 8, kTotalerExponentFrame = 9,
              kTotalerPlusFrame = 10, kTotalerDigitBase = 11;
constexpr int kTotalerCells = 10;

// The multiplexer's track pictures: the upper track from frame 3 on, the
// lower from frame 8 on, one frame per step of the switching animation.
constexpr int kUpperTrackFrame = 3, kLowerTrackFrame = 8;
// animationStep runs 1 to 4 after a refresh and then returns to 0, so each track uses five frames,
// e.g. the lower one frames 8 to 12.
constexpr uint8_t kLastTrackStep = 4;
constexpr uint32_t kTrackStepTicks = 15;

// The drum turns three steps of more than 15 ticks; the coin four of more than 12.
constexpr uint8_t kLastDrumStep = 3;
constexpr uint32_t kDrumStepTicks = 15;
constexpr uint8_t kLastCoinStep = 4;
constexpr uint32_t kCoinStepTicks = 12;
constexpr int kHeadsFrame = 7, kTailsFrame = 8;

// A typed bound of the random range: a whole number at the start of the text
// (after blanks, with an optional sign), 0 when there is none; numbers
// beyond the range of int are held at its ends.
int32_t typedBound(const char* text) {
  // The text is read as exactly kTextLength bytes; the buffer's extra zero byte ends it for
  // strtoll.
  char buffer[kTextLength + 1] = {};
  std::memcpy(buffer, text, kTextLength);
  char* end = nullptr;
  // strtoll skips leading blanks and takes a sign, so " 2" gives 2 and "-2" gives -2; long long
  // holds values past int so they can be clamped below.
  const long long x = std::strtoll(buffer, &end, 10);
  // When no number is found, end stays at buffer and the bound is 0.
  if (end == buffer) return 0;
  if (x > INT_MAX) return INT_MAX;
  if (x < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(x);
}

}  // namespace

// The mask keeps the low 31 bits, so the value is never negative and r % 10 in takeDraw stays 0 to
// 9.
int32_t drawChance() { return static_cast<int32_t>(chance()() & 0x7FFFFFFF); }
// A seed of 0 is taken as 1, the same start as an unseeded run.
void seedChance(uint32_t seed) { chance().seed(seed == 0 ? 1 : seed); }

cCarriedKind cCarriedKind::of(const cConnection* wire) {
  // No wire, or a wire without a source gadget, gives the default kind: true/false only.
  if (!wire || !wire->source) return {};
  cGadget& s = *wire->source;
  const int pin = wire->sourcePin;
  return {s.hasBoolOutput(pin), s.hasNumberOutput(pin), s.hasSoundOutput(pin)};
}

// ---- cCounter ----

void cCounter::reset() {
  cGadget::reset();
  firstStep = true;
  // Stop shows 000 at rest, and the next Run counts from 0.
  integerValue = 0;
  animationStep = kAtRest;
}

bool cCounter::hasNumberOutput(int pin) { return pin == 1; }

void cCounter::step() {
  const cConnection* w = wireAt(0);
  // With nothing wired the counter neither counts nor finishes a pending signal.
  if (!w) return;
  const bool signalled = takeSignal(0);
  const bool changed = inputChanged(0);
  const cCarriedKind source = cCarriedKind::of(w);
  // Only signals count from a true/false or sound source; a not-gate's change of level is not a
  // count.
  const bool fromNumberSource = !source.isBool && !source.isSound;
  if (signalled || (changed && fromNumberSource)) {
    animationStep = kSignalling;
    // Saturates instead of wrapping; e.g. from 998 three signals give 1001, shown as the error
    // marker but still output.
    if (integerValue < INT32_MAX) ++integerValue;
    numberOut = integerValue;
    invalidate();
  }
  // Counts arriving while kSignalling only raise the value, so counts in quick succession end in
  // one signal on pin 1 carrying the latest count.
  if (animationStep == kSignalling && intervalElapsed(kCounterSignalTicks)) {
    animationStep = kAtRest;
    signalPin(1);
    invalidate();
  }
}

void cCounter::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, animationStep == kSignalling ? kSignalling : kAtRest, surface, clip);
  if (integerValue > kLargestShown || integerValue < 0) {
    drawErrorMarker(surface, clip);
    return;
  }
  // E.g. 42 gives 0, 4, 2, drawn as frames 4, 8 and 6 at entries 0, 1 and 2.
  const int digits[3] = {integerValue / 100, integerValue / 10 % 10, integerValue % 10};
  for (int i = 0; i < 3; ++i) share().drawAt(*this, kCounterDigitBase + digits[i], i, surface, clip);
  if (inputError) drawErrorMarker(surface, clip);
}

// ---- cTotaler ----

void cTotaler::reset() {
  cGadget::reset();
  sum = average = 0.0;
  // The extremes start beyond any expected value so the first value taken replaces both.
  minimum = 1e300;
  maximum = -1e300;
  integerValue = 0;
  noValueYet = true;
  decimals = 0;
  std::memset(shown, ' ', sizeof shown);
}

void cTotaler::readInputs() {
  cGadget::readInputs();
  // Cleared at each readInputs so the window stays empty until step takes a value.
  noValueYet = true;
}

bool cTotaler::hasNumberOutput(int pin) { return pin == 1; }

void cTotaler::step() {
  const bool signalled = takeSignal(0);
  const bool changed = inputChanged(0);
  // A signal and a change arriving in the same cycle bring one value, not two.
  if (!signalled && !changed) return;
  noValueYet = false;
  const double x = inputValue(0);
  // integerValue counts the values and divides the sum: 2, 4, 9 give sum 15, count 3, average 5,
  // maximum 9, minimum 2.
  ++integerValue;
  sum += x;
  average = sum / integerValue;
  if (x > maximum) maximum = x;
  if (x < minimum) minimum = x;
  switch (settings.bools[0]) {
    case kAverage: numberOut = average; break;
    case kMaximum: numberOut = maximum; break;
    case kMinimum: numberOut = minimum; break;
    default: numberOut = sum; break;
  }
  std::memcpy(shown, formatNumber(numberOut, decimals), sizeof shown);
  invalidate();
  // Only a signal is passed on; a change of value updates the output silently.
  if (signalled) signalPin(1);
}

void cTotaler::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, kTotalerBodyFrame, surface, clip);
  // A setting above kMinimum draws the sum symbol, matching the sum that step outputs in that
  // case.
  const int result = settings.bools[0] <= kMinimum ? int(settings.bools[0]) : int(kSum);
  share().drawAt(*this, kTotalerSymbolFrame[result], 0, surface, clip);
  // Stop clears the window: reset brings noValueYet back.
  if (!noValueYet) {
    for (int i = 0; i < kTotalerCells; ++i) {
      const char c = shown[i];
      int frame = 0;
      // E.g. '7' is frame 18; a blank leaves its cell empty.
      if (c >= '0' && c <= '9') frame = kTotalerDigitBase + (c - '0');
      else if (c == '.') frame = kTotalerPointFrame;
      else if (c == '-') frame = kTotalerMinusFrame;
      else if (c == 'E' || c == 'e') frame = kTotalerExponentFrame;
      else if (c == '+') frame = kTotalerPlusFrame;
      else if (c == ' ') continue;
      else {
        // Any other character stops the remaining cells and shows the error marker instead.
        drawErrorMarker(surface, clip);
        return;
      }
      share().drawAt(*this, frame, 1 + i, surface, clip);
    }
  }
  if (inputError) drawErrorMarker(surface, clip);
}

// ---- cMultiplexer ----

void cMultiplexer::reset() {
  cGadget::reset();
  // Stop returns to the upper track and to a true/false output until the next refresh.
  selectedInput = kUpper;
  out = {};
}

bool cMultiplexer::hasBoolOutput(int pin) { return pin == kOut && out.isBool; }
bool cMultiplexer::hasNumberOutput(int pin) { return pin == kOut && out.isNumber; }
bool cMultiplexer::hasSoundOutput(int pin) { return pin == kOut && out.isSound; }

void cMultiplexer::step() {
  bool refresh = false;
  // takeSignal first, so that a signal is never left for a later cycle.
  const bool selectorSignal = takeSignal(kSelector);
  if (inputChanged(kSelector) || selectorSignal) {
    // Any non-zero selector, e.g. 1 or 2.5, chooses the lower track.
    const int wanted = inputValue(kSelector) != 0.0 ? kLower : kUpper;
    if (wanted != selectedInput) {
      // The sound plays only when the choice actually changes.
      playSound(kTrackSound);
      selectedInput = wanted;
      refresh = true;
    }
  }
  // Taken after the switch, so only the now chosen track's signal goes through; the other track's
  // signal is not taken here.
  const bool trackSignal = takeSignal(selectedInput);
  if (inputChanged(selectedInput) || trackSignal) refresh = true;
  if (refresh) {
    if (trackSignal) signalPin(kOut);
    animationStep = 1;
    invalidate();
    copyInputToOutputs(selectedInput);
    // With the value the kind is copied too, so a track without a wire gives a true/false output.
    out = cCarriedKind::of(wireAt(selectedInput));
  }
  // A refresh during the animation starts it again at step 1.
  if (animationStep != 0 && intervalElapsed(kTrackStepTicks)) {
    animationStep = animationStep >= kLastTrackStep ? 0 : animationStep + 1;
    invalidate();
  }
}

void cMultiplexer::draw(CWinGDib& surface, const cRect& clip) {
  const int first = selectedInput == kLower ? kLowerTrackFrame : kUpperTrackFrame;
  // E.g. the lower track at step 2 is frame 10.
  drawSingleFrame(*this, share(), first + animationStep, surface, clip);
}

// ---- cSplitter ----

bool cSplitter::hasBoolOutput(int pin) { return pin > 0 && out.isBool; }
bool cSplitter::hasNumberOutput(int pin) { return pin > 0 && out.isNumber; }
bool cSplitter::hasSoundOutput(int pin) { return pin > 0 && out.isSound; }

void cSplitter::step() {
  const bool signalled = takeSignal(0);
  const bool changed = inputChanged(0);
  if (!signalled && !changed) return;
  if (signalled)
    for (int pin = 1; pin <= 4; ++pin) signalPin(pin);
  copyInputToOutputs(0);
  out = cCarriedKind::of(wireAt(0));
}

void cSplitter::draw(CWinGDib& surface, const cRect& clip) {
  // The three sizes are the first three frames of the shared set.
  const int frame = typeCode == "Spl4"_tc ? 3 : typeCode == "Spl3"_tc ? 2 : 1;
  drawSingleFrame(*this, gKindShare<kSplitterArt>, frame, surface, clip);
}

// ---- cRandomNumberGenerator ----

bool cRandomNumberGenerator::hasNumberOutput(int pin) { return pin == 1; }

void cRandomNumberGenerator::step() {
  // At rest the generator waits for a non-zero input; a level that stays non-zero starts a new
  // turn right after each draw.
  if (animationStep == 0) {
    if (inputValue(0) != 0.0) {
      animationStep = 1;
      invalidate();
      playSound(kDrumSound);
    }
    return;
  }
  // Steps 1 to 3 each wait kDrumStepTicks; the last ends the turn with a signal and a new draw.
  if (!intervalElapsed(kDrumStepTicks)) return;
  if (animationStep >= kLastDrumStep) {
    animationStep = 0;
    signalPin(1);
    takeDraw(drawChance());
  } else {
    ++animationStep;
  }
  invalidate();
}

void cRandomNumberGenerator::takeDraw(int32_t r) {
  if (settings.bools[0] == kTyped) {
    const int32_t a = typedBound(settings.text(0)), b = typedBound(settings.text(1));
    // The ends may come in either order: "10" and "3" give high 10, low 3.
    const double high = a > b ? a : b, low = a > b ? b : a;
    // r & 16383 keeps the draw in 0 to 16383 and f grows with it; at f 0 the result is high, and a
    // larger f moves it toward low.
    const double f = static_cast<double>(r & 16383) * 0.00006103888176768602;
    // Adding 0.5 before floor rounds to a whole number; with 3 and 10 and f 0 it is floor(10.5),
    // 10.
    numberOut = std::floor((low - high) * f + high + 0.5);
    return;
  }
  // r % 10 + 1 is 1 to 10 and r % 100 + 1 is 1 to 100; any other list value leaves numberOut as it
  // was.
  if (settings.values[0] == kOneToTen) numberOut = r % 10 + 1;
  else if (settings.values[0] == kOneToHundred) numberOut = r % 100 + 1;
}

void cRandomNumberGenerator::draw(CWinGDib& surface, const cRect& clip) {
  drawSingleFrame(*this, share(), animationStep + 1, surface, clip);
}

// ---- cCoinToss ----

bool cCoinToss::hasNumberOutput(int pin) { return pin == 1; }

void cCoinToss::step() {
  if (animationStep == 0) {
    if (inputValue(0) != 0.0) {
      animationStep = 1;
      invalidate();
    }
    return;
  }
  if (!intervalElapsed(kCoinStepTicks)) return;
  // The sound plays once per toss, when the first step's ticks have passed.
  if (animationStep == 1) playSound(kCoinSound);
  if (animationStep >= kLastCoinStep) {
    animationStep = 0;
    // The lowest bit of the draw decides: 1 is heads, 0 tails.
    numberOut = (drawChance() & 1) ? 1.0 : 0.0;
    signalPin(1);
  } else {
    ++animationStep;
  }
  invalidate();
}

void cCoinToss::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, animationStep + 1, surface, clip);
  // The face shows only at rest, from the last result.
  if (animationStep == 0) share().drawAt(*this, numberOut != 0.0 ? kHeadsFrame : kTailsFrame, 0, surface, clip);
  if (inputError) drawErrorMarker(surface, clip);
}
