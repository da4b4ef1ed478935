// The text gadgets.
//
//   cTextBox    "TxBx"  artwork 1047  pin 0 in (4,42)
//   cTextLine   "TxLn"  artwork 1046  pin 0 in (4,11)
//   cTextLabel  "TxLb"  no artwork, no pins; its bounds come from its text
//
// The notice board holds one text of up to 240 characters (singleText) and
// shows it, word-wrapped, while its input is true. Its file record keeps
// the first four line breaks in a form of their own (see writeRecord).
//
// The text window holds four texts (texts[0..3], "Linie 1" ... "Linie 4")
// and shows text n, in green, while its input is n (1 ... 4, rounded down).
// A text that begins with "@" names a program: when the window switches to
// it while the invention runs, the child is asked whether to start it, and
// only a Yes starts it, directly and without arguments.
//
// The label shows texts[0] ("Etiket") in bools[0]'s font: 0 "Små bogstaver"
// (Helvetica 16 bold), 1 "Store bogstaver" (Helvetica 24).
#pragma once

#include <cstdint>
#include <string>

#include "engine/gadget.h"
#include "gadgets/kindshare.h"

class cTextBox : public cKind<cGadget, cKindArt{.artwork = 1047}, cKindPlan{.typeCode = "TxBx"_tc}> {
 public:
  // flags32 of a record whose line breaks were stored as pairs of spaces.
  static constexpr uint32_t kLineBreakMarker = 39916800;

  explicit cTextBox(cPoint dropPoint);
  explicit cTextBox(const cGadgetRecord& record);
  void draw(CWinGDib& surface, const cRect& clip) override;
  int writeRecord(std::span<uint8_t> buffer) override;
  void step() override;

  // The text's first four line breaks become two spaces each, their offsets
  // go into bools[0..3] (255 for none) and flags32 into the marker.
  void storeLineBreaks();
  // The reverse, for a marked settings block.
  void restoreLineBreaks();
};

class cTextLine : public cKind<cGadget, cKindArt{.artwork = 1046}, cKindPlan{.typeCode = "TxLn"_tc}> {
 public:
  static constexpr int kShownCharacters = 33;
  static constexpr int kProgramCharacters = 32;

  explicit cTextLine(cPoint dropPoint);
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void readInputs() override;
  void step() override;

  // The program a text names ("@name"), empty when it names none.
  static std::string programOf(const char* text);
};

class cTextLabel : public cGadget {
 public:
  static constexpr cKindPlan kPlan{.typeCode = "TxLb"_tc};
  static constexpr int kRaise = 17;

  explicit cTextLabel(cPoint dropPoint);
  explicit cTextLabel(const cGadgetRecord& record);
  void draw(CWinGDib& surface, const cRect& clip) override;
  void saveDialog(cGadgetDialog& dialog) override;

  // Bounds from the text in the chosen font.
  void measure();
};
