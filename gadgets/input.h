// The child's own input: keys, the mouse, switches, the slider and the keypad.
//
//   kind               code    artwork  bounds frame  pins            output
//   cKey               "Key_"  1010     1             0 out (43,20)   true/false
//   cMouseClick        "MsCl"  1040     1             0 out (51,5)    true/false
//   cMouseMove         "MsMv"  1039     1             0 out (51,5)    number (centimetres)
//   cSwitch            "swit"  1012     2             0 out (33,20)   true/false
//   cDynamitePlunger   "DnPl"  1048     1             0 out (55,55)   true/false
//   cSlider            "Sldr"  1015     16            0 out (87,53)   number
//   cNumericKeyPad     "NmKP"  1027     15            0 out (90,15)   number
//
// A key is on while its key of the keyboard is held (texts[0], one
// character, "A" in a new key), or while the mouse button that pressed it on
// the worksheet is held. The mouse button gadget follows the mouse buttons,
// but not the press that is still held when the invention starts. The mouse
// sensor adds up how far the mouse is dragged, in centimetres, and shows
// how fast (speed levels 1 to 3). The switch turns on and off at each click
// (bools[0]: 0 "Fra ved start", 1 "Til ved start"); the plunger goes on at
// the first click and stays on until Stop. The slider's value is its knob's
// place between 0-10 or 0-100 (values[0]), or with bools[0] set between the
// two numbers typed in texts[0] ("Fra") and texts[1] ("Til"). The keypad
// enters a number of up to ten characters, starting with texts[0]; its
// options are bits of flags32:
//
//   bit 0  "Lås tal"                 the keys do nothing
//   bit 1  "Skjul tal"               the number is not shown
//   bit 2  "Automatisk nulstilling"  Stop enters the start number again
#pragma once

#include <cstdint>

#include "engine/gadget.h"
#include "gadgets/kindshare.h"

inline constexpr uint16_t kSwitchSound = 1012;
inline constexpr uint16_t kPlungerSound = 1048;
inline constexpr uint16_t kKeypadRefusalSound = 1027;
// The keypad's key areas: a rectangle list (type 1012) of 14 keys.
inline constexpr uint16_t kRectangleListResourceType = 1012;

class cKey : public cKind<cGadget, cKindArt{.artwork = 1010}, cKindPlan{.typeCode = "Key_"_tc}> {
 public:
  using cKind::cKind;
  explicit cKey(cPoint dropPoint);
  void draw(CWinGDib& surface, const cRect& clip) override;
  void mouseDown(cPoint point, uint16_t keys, bool doubleClick) override;
  void readInputs() override;
  bool hasBoolOutput(int pin) override;
  void step() override;

  // The virtual key of the character: its upper-case form.
  int virtualKey() const;

  bool pressedByMouse = false;
};

class cMouseClick : public cKind<cGadget, cKindArt{.artwork = 1040}, cKindPlan{.typeCode = "MsCl"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void reset() override;
  void readInputs() override;
  bool hasBoolOutput(int pin) override;
  void step() override;

  bool armed = false;
};

class cMouseMove : public cKind<cGadget, cKindArt{.artwork = 1039}, cKindPlan{.typeCode = "MsMv"_tc}> {
 public:
  static constexpr double kCentimetresPerPixel = 0.03527336860670194;

  explicit cMouseMove(cPoint dropPoint) : cKind(dropPoint) { restart(); }
  explicit cMouseMove(const cGadgetRecord& record) : cKind(record) { restart(); }
  void draw(CWinGDib& surface, const cRect& clip) override;
  void reset() override;
  void readInputs() override;
  bool hasNumberOutput(int pin) override;
  void step() override;

  cPoint lastCursor;
  double lastTotal = 0.0;
  uint32_t nextSample = 0;

 private:
  void restart();
};

class cSwitch : public cKind<cGadget, cKindArt{.artwork = 1012, .sound = kSwitchSound},
                             cKindPlan{.typeCode = "swit"_tc, .boundsFrame = 2}> {
 public:
  enum : uint8_t { kOffAtStart = 0, kOnAtStart = 1 };

  explicit cSwitch(cPoint dropPoint) : cKind(dropPoint) {}
  explicit cSwitch(const cGadgetRecord& record) : cKind(record) { boolOut = settings.bools[0] == kOnAtStart; }
  void draw(CWinGDib& surface, const cRect& clip) override;
  void mouseDown(cPoint point, uint16_t keys, bool doubleClick) override;
  void reset() override;
  void readInputs() override;
  bool hasBoolOutput(int pin) override;
  void settingsChanged(cGadgetDialog& dialog) override;
};

class cDynamitePlunger : public cKind<cGadget, cKindArt{.artwork = 1048, .sound = kPlungerSound},
                                      cKindPlan{.typeCode = "DnPl"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void mouseDown(cPoint point, uint16_t keys, bool doubleClick) override;
  bool hasBoolOutput(int pin) override;
};

class cSlider : public cKind<cGadget, cKindArt{.artwork = 1015, .positionTable = 1015},
                             cKindPlan{.typeCode = "Sldr"_tc, .boundsFrame = 16}> {
 public:
  enum : uint8_t { kFromList = 0, kTyped = 1 };
  enum : int32_t { kZeroToTen = 0, kZeroToHundred = 1 };
  static constexpr int kTrackLength = 100;

  using cKind::cKind;
  explicit cSlider(cPoint dropPoint);
  void draw(CWinGDib& surface, const cRect& clip) override;
  void mouseDown(cPoint point, uint16_t keys, bool doubleClick) override;
  void reset() override;
  void readInputs() override;
  bool hasNumberOutput(int pin) override;
  void step() override;

  // The value at the knob's place.
  double value() const;

  int16_t knob = 0;
  bool dragging = false;
  bool buttonPressed = false;
  uint8_t pressedFrame = 0;
  uint8_t pressedPosition = 0;
  uint32_t stepCount = 0;
};

class cNumericKeyPad : public cKind<cGadget, cKindArt{.artwork = 1027, .positionTable = 1027},
                                    cKindPlan{.typeCode = "NmKP"_tc, .boundsFrame = 15}> {
 public:
  enum : int { kLockBit = 0, kHideBit = 1, kAutoResetBit = 2 };
  // The keys, in the order of the rectangle list.
  enum : int { kPointKey = 10, kSignKey = 11, kClearKey = 12, kEnterKey = 13, kKeyCount = 14 };
  static constexpr int kEntryLength = 10;

  explicit cNumericKeyPad(cPoint dropPoint) : cKind(dropPoint) { enterStartNumber(); }
  explicit cNumericKeyPad(const cGadgetRecord& record) : cKind(record) { enterStartNumber(); }
  void draw(CWinGDib& surface, const cRect& clip) override;
  void mouseDown(cPoint point, uint16_t keys, bool doubleClick) override;
  void reset() override;
  void readInputs() override;
  bool hasNumberOutput(int pin) override;
  void step() override;
  void settingsChanged(cGadgetDialog& dialog) override;

  // A key as a click on it would press it (the index of the rectangle list).
  void pressKey(int key);
  // The number in the window, right-aligned in ten characters.
  const char* shown() const { return entry; }

  char entry[kEntryLength + 1] = "         0";
  bool keyPressed = false;
  uint8_t keyFrame = 0;
  uint8_t keyIndex = 0;
  cRect keyRect;  // the pressed key's area, relative to the gadget

 private:
  // Appends a character when the result is still a number and there is
  // room; otherwise leaves the entry and, when `loud`, plays the refusal.
  bool append(char c, bool loud);
  // Puts a minus before the number or takes it away; false when the entry is full.
  bool changeSign();
  void enter();
  void enterStartNumber();
};
