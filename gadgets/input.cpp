/*
 * Runs the worksheet's input gadgets, each turning a keyboard key, the mouse, or clicks on its own
 * picture into a true/false or a number on output pin 0. Clicks arrive through mouseDown, while
 * step, once per cycle, polls the keyboard and mouse button to notice holds, releases and drags.
 * In several kinds readInputs re-sends or recomputes what the gadget already holds. Every state
 * change that alters the picture calls invalidate, and drawing uses the kind's shared frames, with
 * the slider and keypad placing parts through their position tables.
 */
#include "gadgets/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/byteio.h"
#include "engine/cycle.h"
#include "engine/keyboard.h"
#include "graphics/frameset.h"
#include "graphics/textdraw.h"
#include "shell/core/numbers.h"
#include "shell/core/resources.h"
#include "sound/soundsystem.h"

namespace {

// The key: frame 1 up, frame 2 held down; the character is drawn on the
// cap, which moves down with the key.
constexpr int kKeyUpFrame = 1, kKeyDownFrame = 2;
// The cap rectangle is relative to the gadget and is offset by its position; when the key is down
// it also shifts by kKeyCapTravel in the first coordinate of cPoint, the same coordinate the
// keypad fills with a rectangle's top.
constexpr cRect kKeyCap{4, 4, 30, 34};
constexpr int kKeyCapTravel = 2;

// The mouse pictures: the button held (1) and up (2); the sensor's speed levels 1 to 3.
constexpr int kButtonDownFrame = 1, kButtonUpFrame = 2;
// A speed sample is taken only once the run clock has passed the previous sample's time plus this
// many ticks.
constexpr uint32_t kSpeedSampleTicks = 5;

constexpr int kSwitchOnFrame = 1, kSwitchOffFrame = 2;
constexpr int kPlungerUpFrame = 1, kPlungerDownFrame = 2;

// The slider: body, knob, the pressed arrows, and the entries of its
// position table (left arrow 2, right arrow 3, the start of the track 4).
constexpr int kSliderBodyFrame = 16, kSliderKnobFrame = 18;
constexpr int kRightArrowFrame = 15, kLeftArrowFrame = 17;
constexpr int kLeftArrowEntry = 2, kRightArrowEntry = 3, kTrackEntry = 4;
// Subtracted from the pointer's distance along the track when dragging, so the knob's left edge
// lands this many pixels before the pointer.
constexpr int kKnobHalfWidth = 9;
// The value is taken over (and a released arrow signalled) on the steps
// whose count has this bit.
constexpr uint32_t kSliderStepBit = 8;

// The keypad: the characters of the window (digit d frame d + 1), the body,
// and the pressed picture of each key.
constexpr int kPadDigitBase = 1, kPadPointFrame = 11, kPadMinusFrame = 12, kPadExponentFrame = 13;
constexpr int kPadBodyFrame = 15, kPadPressedDigitBase = 16, kPadPressedPoint = 26, kPadPressedSign = 27,
              kPadPressedClear = 28, kPadPressedEnter = 29;
constexpr int kPadCharacterWidth = 7;
// Ten characters, the window's full width, right-aligned: nine blanks then a zero.
constexpr char kEmptyEntry[] = "         0";

bool mouseHeld() { return cKeyboard::mouseButtonDown(); }

// A whole number of the keypad's window: blanks, an optional minus, digits,
// an optional point with digits, an optional exponent with an optional minus
// and up to two digits, nothing after. Parts still being typed ("12.",
// "1e", "1e-") count as numbers.
bool isEntryNumber(std::string_view s) {
  // Example: "  -12.5e-3" passes every part and ends at the string's end, so it is true; ".5" has
  // no digit before the point and fails at the digit check; "1e123" stops after two exponent
  // digits and leaves '3' over, so it is false.
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && s[i] == '-') ++i;
  const size_t digitsAt = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i == digitsAt) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && s[i] == '-') ++i;
    const size_t exponentAt = i;
    while (i < s.size() && i - exponentAt < 2 && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  }
  return i == s.size();
}

}  // namespace

// ---- cKey ----

cKey::cKey(cPoint dropPoint) : cKind(dropPoint) { settings.text(0)[0] = 'A'; }

int cKey::virtualKey() const {
  // An empty key text gives 0, which step treats as no keyboard key at all.
  return std::toupper(static_cast<unsigned char>(settings.text(0)[0]));
}

bool cKey::hasBoolOutput(int pin) { return pin == 0; }

void cKey::mouseDown(cPoint, uint16_t, bool) {
  // A click on a key already on is ignored; pressedByMouse makes step release it when the mouse
  // button goes up instead of when the keyboard key does.
  if (boolOut) return;
  boolOut = true;
  pressedByMouse = true;
  signalPin(0);
  invalidate();
}

void cKey::step() {
  const int key = virtualKey();
  if (boolOut) {
    const bool held = pressedByMouse ? mouseHeld() : key != 0 && cKeyboard::isDown(key);
    if (!held) {
      boolOut = false;
      invalidate();
    }
  } else if (key != 0 && cKeyboard::isDown(key)) {
    boolOut = true;
    pressedByMouse = false;
    signalPin(0);
    invalidate();
  }
}

void cKey::readInputs() {
  cGadget::readInputs();
  // After the base reading, a key that is still on signals pin 0 again; the mouse button and the
  // switch follow the same pattern.
  if (boolOut) signalPin(0);
}

void cKey::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, boolOut ? kKeyDownFrame : kKeyUpFrame, surface, clip);
  const char text[2] = {settings.text(0)[0], 0};
  const cRect cap = kKeyCap.offsetBy(position + cPoint(boolOut ? kKeyCapTravel : 0, 0));
  // The text is laid out in the whole cap, so it is drawn only where the cap is to be drawn.
  if (text[0] && !(cap & clip).isEmpty())
    drawText(surface, CWFont::helvetica16Bold(), text, cap.toWin(), rgb(0, 0, 0),
             kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix);
  if (inputError) drawErrorMarker(surface, clip);
}

// ---- cMouseClick ----

bool cMouseClick::hasBoolOutput(int pin) { return pin == 0; }

void cMouseClick::reset() {
  cGadget::reset();
  armed = false;
}

void cMouseClick::readInputs() {
  cGadget::readInputs();
  if (boolOut) signalPin(0);
}

void cMouseClick::step() {
  const bool down = mouseHeld();
  // The gadget arms only after seeing the button up, so a press held since before the start is
  // ignored; reset disarms it. Once armed it copies the button each cycle and signals only on a
  // change to pressed.
  if (!down) armed = true;
  if (!armed || down == boolOut) return;
  boolOut = down;
  invalidate();
  if (down) signalPin(0);
}

void cMouseClick::draw(CWinGDib& surface, const cRect& clip) {
  drawSingleFrame(*this, share(), boolOut ? kButtonDownFrame : kButtonUpFrame, surface, clip);
}

// ---- cMouseMove ----

void cMouseMove::restart() {
  lastCursor = cKeyboard::mousePosition();
  animationStep = 1;
  lastTotal = 0.0;
  nextSample = 0;
}

void cMouseMove::reset() {
  cGadget::reset();
  restart();
}

void cMouseMove::readInputs() {
  cGadget::readInputs();
  // Where the pointer went while the invention stood still is no distance.
  lastCursor = cKeyboard::mousePosition();
}

bool cMouseMove::hasNumberOutput(int pin) { return pin == 0; }

void cMouseMove::step() {
  const cPoint p = cKeyboard::mousePosition();
  if (p != lastCursor) {
    double d = 0.0;
    // Movement without the button held only moves lastCursor: it adds no distance and sends no
    // signal.
    if (mouseHeld()) d = std::hypot(double(p.h - lastCursor.h), double(p.v - lastCursor.v));
    lastCursor = p;
    numberOut += d * kCentimetresPerPixel;
    if (d != 0.0) signalPin(0);
  }
  const uint32_t now = runClock();
  if (now > nextSample) {
    // Example: 0.5 cm gained since the last sample, now 20 and nextSample 15, gives 0.5 / (20 - 15
    // + 5) * 30 = 1.5, which selects level 2 below.
    const double speed = (numberOut - lastTotal) / (double(now) - double(nextSample) + 5.0) * 30.0;
    nextSample = now + kSpeedSampleTicks;
    lastTotal = numberOut;
    const uint8_t level = speed > 5.0 ? 3 : speed >= 1.5 ? 2 : 1;
    if (level != animationStep) {
      animationStep = level;
      invalidate();
    }
  }
}

void cMouseMove::draw(CWinGDib& surface, const cRect& clip) {
  drawSingleFrame(*this, share(), std::clamp<int>(animationStep, 1, 3), surface, clip);
}

// ---- cSwitch ----

bool cSwitch::hasBoolOutput(int pin) { return pin == 0; }

void cSwitch::mouseDown(cPoint, uint16_t, bool) {
  // Each click toggles the switch and plays its sound, but only turning it on sends a signal.
  boolOut = !boolOut;
  if (boolOut) signalPin(0);
  invalidate();
  playSound(kSwitchSound);
}

void cSwitch::reset() {
  cGadget::reset();
  // On reset, and whenever the settings change, the switch returns to the position chosen for the
  // start.
  boolOut = settings.bools[0] == kOnAtStart;
}

void cSwitch::settingsChanged(cGadgetDialog&) {
  boolOut = settings.bools[0] == kOnAtStart;
  invalidate();
}

void cSwitch::readInputs() {
  cGadget::readInputs();
  if (boolOut) signalPin(0);
}

void cSwitch::draw(CWinGDib& surface, const cRect& clip) {
  drawSingleFrame(*this, share(), boolOut ? kSwitchOnFrame : kSwitchOffFrame, surface, clip);
}

// ---- cDynamitePlunger ----

bool cDynamitePlunger::hasBoolOutput(int pin) { return pin == 0; }

void cDynamitePlunger::mouseDown(cPoint, uint16_t, bool) {
  // Further clicks are ignored while the plunger is on; nothing in this file turns it off.
  if (boolOut) return;
  playSound(kPlungerSound);
  boolOut = true;
  signalPin(0);
  invalidate();
}

void cDynamitePlunger::draw(CWinGDib& surface, const cRect& clip) {
  drawSingleFrame(*this, share(), boolOut ? kPlungerDownFrame : kPlungerUpFrame, surface, clip);
}

// ---- cSlider ----

cSlider::cSlider(cPoint dropPoint) : cKind(dropPoint) { settings.values[0] = kZeroToHundred; }

bool cSlider::hasNumberOutput(int pin) { return pin == 0; }

double cSlider::value() const {
  // Any values[0] other than kZeroToHundred gives 0 to 10. Example: typed "10" and "-10" are
  // swapped to -10 and 10, and a knob at 25 gives -10 + 20 * 25 / 100 = -5.
  double low = 0.0, high = settings.values[0] == kZeroToHundred ? 100.0 : 10.0;
  if (settings.bools[0] == kTyped) {
    low = parseNumber(settings.text(0));
    high = parseNumber(settings.text(1));
    if (high < low) std::swap(low, high);
  }
  return low + (high - low) * knob / kTrackLength;
}

void cSlider::mouseDown(cPoint point, uint16_t, bool) {
  // The part's frame rectangle is moved by the gadget's position and the entry's point from the
  // position table; `along` shifts it in the same coordinate as the knob's travel, so the knob's
  // hit area follows the knob.
  const auto hit = [&](int frame, int entry, int along = 0) {
    return share().frameRect(frame).offsetBy(position + share().position(entry) + cPoint(0, along)).contains(point);
  };
  if (hit(kRightArrowFrame, kRightArrowEntry)) {
    // An arrow at the end of the track does nothing, not even showing as pressed.
    if (knob >= kTrackLength) return;
    ++knob;
    buttonPressed = true;
    pressedFrame = kRightArrowFrame;
    pressedPosition = kRightArrowEntry;
    invalidate();
  } else if (hit(kLeftArrowFrame, kLeftArrowEntry)) {
    if (knob <= 0) return;
    --knob;
    buttonPressed = true;
    pressedFrame = kLeftArrowFrame;
    pressedPosition = kLeftArrowEntry;
    invalidate();
  } else if (hit(kSliderKnobFrame, kTrackEntry, knob)) {
    dragging = true;
    invalidate();
  }
}

void cSlider::step() {
  ++stepCount;
  if (dragging) {
    if (!mouseHeld()) {
      dragging = false;
      return;
    }
    const cPoint pointer = cKeyboard::toWorksheet(cKeyboard::mousePosition());
    // Example: pointer at 250, gadget at 100 and track start at 20 gives 250 - 100 - 20 - 9 = 121,
    // which is clamped to 100, the end of the track.
    const int along = pointer.h - position.h - share().position(kTrackEntry).h - kKnobHalfWidth;
    const auto placed = static_cast<int16_t>(std::clamp(along, 0, kTrackLength));
    if (placed != knob) {
      knob = placed;
      numberOut = value();
      signalPin(0);
      invalidate();
    }
    return;
  }
  // Bit 3 of the count is set for counts 8 to 15, 24 to 31 and so on, so an arrow's new value is
  // taken over, and a released arrow signalled, only during those runs of eight steps.
  if (!(stepCount & kSliderStepBit)) return;
  numberOut = value();
  if (buttonPressed && !mouseHeld()) {
    buttonPressed = false;
    signalPin(0);
    invalidate();
  }
}

void cSlider::readInputs() {
  cGadget::readInputs();
  numberOut = value();
  // Only a value other than zero is signalled when the inputs are read.
  if (numberOut != 0.0) signalPin(0);
  invalidate();
}

void cSlider::reset() {
  // The knob keeps its place; only a pressed arrow is let go.
  cGadget::reset();
  // This check must come before the flags are cleared, so the pressed arrow or dragged knob is
  // repainted in its released state.
  if (buttonPressed || dragging) invalidate();
  buttonPressed = false;
  dragging = false;
}

void cSlider::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, kSliderBodyFrame, surface, clip);
  share().frames().drawFrame(kSliderKnobFrame, position + share().position(kTrackEntry) + cPoint(0, knob), clip,
                             surface);
  if (buttonPressed) share().drawAt(*this, pressedFrame, pressedPosition, surface, clip);
  if (inputError) drawErrorMarker(surface, clip);
}

// ---- cNumericKeyPad ----

bool cNumericKeyPad::hasNumberOutput(int pin) { return pin == 0; }

bool cNumericKeyPad::append(char c, bool loud) {
  char next[kEntryLength + 1];
  // The change is built in a copy, so a refused character leaves the window untouched. The first
  // character must be a blank: that is the room for one more.
  std::memcpy(next, entry, sizeof next);
  bool accepted = next[0] == ' ';
  if (accepted) {
    const char before = next[kEntryLength - 2];
    const bool loneZero = next[kEntryLength - 1] == '0' && (before == ' ' || before == '-');
    // A lone "0" or "-0" is overwritten, not shifted, unless a point follows. Example: "
    // 0" plus '5' gives "         5", while plus '.' gives "        0.".
    if (!loneZero || c == '.') std::memmove(next, next + 1, kEntryLength - 1);
    next[kEntryLength - 1] = c;
    accepted = isEntryNumber(std::string_view(next, kEntryLength));
  }
  if (accepted) std::memcpy(entry, next, sizeof next);
  else if (loud) playSound(kKeypadRefusalSound);
  return accepted;
}

bool cNumericKeyPad::changeSign() {
  // A full window has no blank for the minus, so the sign change is refused.
  if (entry[0] != ' ') return false;
  char* first = entry;
  while (*first == ' ') ++first;
  if (*first == '-') {
    // Example: "      -123" moves the six blanks right over the minus, giving "       123"; in the
    // other branch "       123" moves its blanks left and puts the minus at index 6, giving "
    // -123".
    std::memmove(entry + 1, entry, size_t(first - entry));
    entry[0] = ' ';
  } else {
    std::memmove(entry, entry + 1, size_t(first - entry - 1));
    first[-1] = '-';
  }
  return true;
}

void cNumericKeyPad::enter() {
  char* end = nullptr;
  // strtod takes the longest number at the start, so a half-typed "1e-" enters 1. When nothing
  // parses, the old output stays, but the signal is sent anyway.
  const double x = std::strtod(entry, &end);
  if (end != entry) numberOut = x;
  signalPin(0);
}

void cNumericKeyPad::enterStartNumber() {
  std::memcpy(entry, kEmptyEntry, sizeof entry);
  const char* start = settings.text(0);
  // The start text is typed one character at a time, stopping at the first refused one. Example:
  // "-5" first becomes "        -0" through changeSign, then "        -5"; "12x" stops at the x
  // and leaves 12.
  for (size_t i = 0; i < kTextLength && start[i]; ++i) {
    // A minus before the digits is the sign key: appended it would leave no number.
    if (start[i] == '-' && std::strcmp(entry, kEmptyEntry) == 0) {
      changeSign();
      continue;
    }
    if (!append(start[i], false)) break;
  }
}

void cNumericKeyPad::settingsChanged(cGadgetDialog&) {
  enterStartNumber();
  invalidate();
}

void cNumericKeyPad::pressKey(int key) {
  if (key < 0 || key >= kKeyCount) return;
  // keyFrame still names the last key pressed. A digit after Enter starts a new number, and
  // because readInputs also sets Enter, the first digit typed after that replaces the start
  // number.
  const bool afterEnter = keyFrame == kPadPressedEnter;
  keyPressed = true;
  keyIndex = static_cast<uint8_t>(key);
  invalidate();
  if (key < kPointKey) {
    if (afterEnter) std::memcpy(entry, kEmptyEntry, sizeof entry);
    keyFrame = static_cast<uint8_t>(kPadPressedDigitBase + key);
    append(static_cast<char>('0' + key), true);
  } else if (key == kPointKey) {
    keyFrame = kPadPressedPoint;
    append('.', true);
  } else if (key == kSignKey) {
    keyFrame = kPadPressedSign;
    if (!changeSign()) append('!', true);  // no room for a sign: refused
  } else if (key == kClearKey) {
    keyFrame = kPadPressedClear;
    std::memcpy(entry, kEmptyEntry, sizeof entry);
  } else {
    keyFrame = kPadPressedEnter;
    enter();
  }
}

void cNumericKeyPad::mouseDown(cPoint point, uint16_t, bool) {
  if (settings.flag(kLockBit)) return;
  cByteReader r(lockResource(findResource(kRectangleListResourceType, 1027)), cEndian::little);
  // Each rectangle takes eight bytes, four 16-bit values, so the count is capped by the bytes
  // actually present as well as by kKeyCount. The first rectangle containing the click wins.
  const int n = std::min<int>(r.u16(), int(r.remaining() / 8));
  for (int key = 0; key < n && key < kKeyCount; ++key) {
    cRect area;
    area.top = r.s16();
    area.left = r.s16();
    area.bottom = r.s16();
    area.right = r.s16();
    if (!area.offsetBy(position).contains(point)) continue;
    keyRect = area;
    pressKey(key);
    return;
  }
}

void cNumericKeyPad::step() {
  // The pressed key's picture lasts only while the mouse button stays down.
  if (keyPressed && !mouseHeld()) {
    keyPressed = false;
    invalidate();
  }
}

void cNumericKeyPad::readInputs() {
  cGadget::readInputs();
  enter();
  // enter always sends a signal; it is cleared again when the number is 0.
  if (numberOut == 0.0) clearSignal(0);
  keyFrame = kPadPressedEnter;
}

void cNumericKeyPad::reset() {
  cGadget::reset();
  keyPressed = false;
  // Without the auto-reset option the typed number survives Stop.
  if (settings.flag(kAutoResetBit)) enterStartNumber();
}

void cNumericKeyPad::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, kPadBodyFrame, surface, clip);
  if (!settings.flag(kHideBit)) {
    for (int i = 0; i < kEntryLength; ++i) {
      const char c = entry[i];
      int frame = 0;
      // Blanks, and any character without a frame, are skipped; digit d uses frame d + 1.
      if (c >= '0' && c <= '9') frame = kPadDigitBase + (c - '0');
      else if (c == '.') frame = kPadPointFrame;
      else if (c == '-') frame = kPadMinusFrame;
      else if (c == 'e' || c == 'E') frame = kPadExponentFrame;
      else continue;
      share().frames().drawFrame(frame, position + share().position(0) + cPoint(0, kPadCharacterWidth * i), clip,
                                 surface);
    }
  }
  // The pressed key's picture is drawn at the top-left corner of the area read from the rectangle
  // list.
  if (keyPressed) share().frames().drawFrame(keyFrame, position + cPoint(keyRect.top, keyRect.left), clip, surface);
  if (inputError) drawErrorMarker(surface, clip);
}
