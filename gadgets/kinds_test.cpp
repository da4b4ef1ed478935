// The kind pattern as every kind of this folder keeps it: what a new gadget
// and a loaded one look like, and the resources a kind shares.
#include <cstring>
#include <vector>

#include "engine/kinds.h"
#include "gadgets/gadgets_testing.h"
#include "graphics/frameset.h"

using namespace gadgettest;

namespace {

// Uses GadgetTest unchanged; every check works through kKinds.
class KindPattern : public GadgetTest {};

struct cPinWant {
  int x, y, direction;
};

struct cKindWant {
  // artwork is the frame set a kind draws from, and boundsFrame is the frame whose rectangle must
  // equal the gadget's bounds. textNumber and startFresh must match the gadget fields of the same
  // names, and pins lists every pin in order.
  cTypeCode code;
  uint16_t artwork;
  int boundsFrame;
  int16_t textNumber;
  bool startFresh;
  std::vector<cPinWant> pins;
  bool numberOutput;  // else true/false
};

// Addr, Subr, Mulr and Divr share artwork 1020 and one pin layout. Every numberOutput entry
// applies to all output pins of that kind.
const cKindWant kKinds[] = {
    {"AndG"_tc, 1029, 1, 2008, false, {{4, 15, 0}, {4, 31, 0}, {75, 23, 1}}, false},
    {"OrGa"_tc, 1030, 1, 2009, false, {{4, 15, 0}, {4, 31, 0}, {75, 23, 1}}, false},
    {"XorG"_tc, 1031, 1, 2011, false, {{4, 15, 0}, {4, 31, 0}, {75, 23, 1}}, false},
    {"NotG"_tc, 1032, 1, 2010, false, {{4, 23, 0}, {75, 23, 1}}, false},
    {"Addr"_tc, 1020, 5, 2016, true, {{3, 36, 0}, {49, 3, 0}, {93, 36, 1}}, true},
    {"Subr"_tc, 1020, 5, 2017, true, {{3, 36, 0}, {49, 3, 0}, {93, 36, 1}}, true},
    {"Mulr"_tc, 1020, 5, 2018, true, {{3, 36, 0}, {49, 3, 0}, {93, 36, 1}}, true},
    {"Divr"_tc, 1020, 5, 2019, true, {{3, 36, 0}, {49, 3, 0}, {93, 36, 1}}, true},
    {"1ncr"_tc, 1024, 1, 2005, true, {{4, 27, 0}, {100, 27, 1}}, true},
    {"Conv"_tc, 1026, 1, 2020, true, {{4, 27, 0}, {100, 27, 1}}, true},
    {"ArVo"_tc, 1025, 1, 2003, true, {{4, 27, 0}, {100, 27, 1}}, true},
    {"Comp"_tc, 1028, 1, 2021, false, {{4, 36, 0}, {39, 4, 0}, {72, 36, 1}}, false},
    {"cnst"_tc, 1021, 4, 2004, false, {{91, 33, 1}}, true},
    {"MiCo"_tc, 1063, 11, 2046, false, {{59, 13, 1}}, true},
    {"Cntr"_tc, 1041, 2, 2033, false, {{4, 33, 0}, {71, 33, 1}}, true},
    {"Ttlr"_tc, 1005, 1, 2001, false, {{89, 4, 0}, {89, 62, 1}}, true},
    {"Mplx"_tc, 1036, 1, 2025, true, {{52, 4, 0}, {4, 29, 0}, {4, 59, 0}, {82, 45, 1}}, false},
    {"Spl2"_tc, 1019, 1, 2022, false, {{4, 18, 0}, {39, 8, 1}, {39, 28, 1}}, false},
    {"Spl3"_tc, 1019, 2, 2023, false, {{4, 28, 0}, {39, 8, 1}, {39, 28, 1}, {39, 48, 1}}, false},
    {"Spl4"_tc, 1019, 3, 2024, false, {{4, 34, 0}, {39, 8, 1}, {39, 25, 1}, {39, 43, 1}, {39, 60, 1}}, false},
    {"rand"_tc, 1007, 1, 1007, false, {{3, 26, 0}, {84, 27, 1}}, true},
    {"Coin"_tc, 1006, 1, 2006, false, {{4, 23, 0}, {63, 23, 1}}, true},
    {"Key_"_tc, 1010, 1, 1010, false, {{43, 20, 1}}, false},
    {"MsCl"_tc, 1040, 1, 2032, false, {{51, 5, 1}}, false},
    {"MsMv"_tc, 1039, 1, 2029, false, {{51, 5, 1}}, true},
    {"swit"_tc, 1012, 2, 1012, false, {{33, 20, 1}}, false},
    {"DnPl"_tc, 1048, 1, 2030, false, {{55, 55, 1}}, false},
    {"Sldr"_tc, 1015, 16, 1015, false, {{87, 53, 1}}, true},
    {"NmKP"_tc, 1027, 15, 2007, false, {{90, 15, 1}}, true},
    {"disp"_tc, 1013, 1, 2002, true, {{4, 21, 0}}, false},
    {"di10"_tc, 1014, 1, 1014, true, {{4, 21, 0}}, false},
    {"bulb"_tc, 1016, 1, 1016, false, {{20, 55, 0}}, false},
    {"rgbd"_tc, 1018, 1, 1018, true, {{3, 14, 0}, {3, 41, 0}, {3, 67, 0}}, false},
    {"GrPr"_tc, 1050, 1, 2035, false, {{4, 87, 0}}, false},
    {"StCh"_tc, 1049, 1, 2044, false, {{4, 96, 0}, {17, 4, 0}}, false},
    {"TxBx"_tc, 1047, 1, 2027, false, {{4, 42, 0}}, false},
    {"TxLn"_tc, 1046, 1, 2028, false, {{4, 11, 0}}, false},
    {"hart"_tc, 1017, 1, 1017, false, {{37, 10, 1}}, false},
    {"Metr"_tc, 1011, 2, 1011, false, {{63, 76, 1}}, false},
    {"DClk"_tc, 1009, 1, 1009, false, {{123, 25, 1}}, true},
    {"Wtch"_tc, 1004, 1, 1004, false, {{4, 28, 0}, {4, 79, 0}, {43, 4, 0}, {78, 54, 1}}, true},
    {"Stop"_tc, 1051, 1, 2043, false, {{4, 22, 0}}, false},
};

}  // namespace

TEST_F(KindPattern, NewAndLoadedGadgetsOfEveryKind) {
  for (const cKindWant& k : kKinds) {
    SCOPED_TRACE(typeCodeText(k.code));
    ws->removeEverything();
    const cPoint drop(201, 301);
    // mNewGadget hands back ownership; addGadget takes it over, and g stays a plain pointer to the
    // same gadget while the worksheet holds it.
    std::unique_ptr<cGadget> made = mNewGadget(ws, k.code, drop, {}, false);
    ASSERT_NE(made, nullptr);
    cGadget* g = made.get();
    ws->addGadget(std::move(made));

    const cFrameSet frames(k.artwork);
    EXPECT_EQ(g->typeCode, k.code);
    EXPECT_EQ(g->bounds, frames.frameRect(k.boundsFrame)) << "bounds of frame " << k.boundsFrame;
    EXPECT_FALSE(g->bounds.isEmpty());
    EXPECT_EQ(g->textNumber, k.textNumber);
    EXPECT_EQ(g->startFresh, k.startFresh);
    EXPECT_TRUE(g->hasDialog);
    const cRect onSheet = g->worksheetRect();
    // The gadget is placed so its bounds are centred on the drop point: top plus half the height
    // gives 201, and left plus half the width gives 301.
    EXPECT_EQ(onSheet.top + g->bounds.height() / 2, drop.v) << "centred on the drop point";
    EXPECT_EQ(onSheet.left + g->bounds.width() / 2, drop.h);

    // Asserted, not expected, so the loop below never indexes pins past pinCount.
    ASSERT_EQ(g->pinCount, k.pins.size());
    for (size_t i = 0; i < k.pins.size(); ++i) {
      SCOPED_TRACE("pin " + std::to_string(i));
      EXPECT_EQ(g->pins[i].offset, cPoint(k.pins[i].y, k.pins[i].x));
      EXPECT_EQ(g->pins[i].direction, k.pins[i].direction);
      const int pin = static_cast<int>(i);
      if (k.pins[i].direction == kPinOutput) {
        EXPECT_EQ(g->hasNumberOutput(pin), k.numberOutput);
        // Each output gives exactly one of a number or true/false, and never a sound.
        EXPECT_EQ(g->hasBoolOutput(pin), !k.numberOutput) << "one kind of value per output";
        EXPECT_FALSE(g->hasSoundOutput(pin));
      }
    }
    EXPECT_EQ(g->recordSize(), kGadgetRecordSize) << "the common record is the whole body";

    // From its record: the same place, settings and geometry.
    g->settings.values[3] = 12345;
    const cPoint position = g->position;
    const cSettingsBlock settings = g->settings;
    // reload may replace the gadget, so g is checked again before use.
    reload(g);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->position, position);
    // The settings are compared byte for byte, including text bytes after each terminator.
    EXPECT_EQ(std::memcmp(&g->settings, &settings, sizeof settings), 0);
    EXPECT_EQ(g->bounds, frames.frameRect(k.boundsFrame));
    EXPECT_EQ(g->textNumber, k.textNumber);
    EXPECT_EQ(g->startFresh, k.startFresh);
    EXPECT_EQ(g->pinCount, k.pins.size());
  }
}

TEST_F(KindPattern, DefaultsOfNewGadgets) {
  // Only the area machine and the comparator start with a choice other than the first.
  for (const cKindWant& k : kKinds) {
    SCOPED_TRACE(typeCodeText(k.code));
    // These start with settings of their own, which their families' tests check.
    if (k.code == "hart"_tc || k.code == "Metr"_tc || k.code == "StCh"_tc || k.code == "TxBx"_tc ||
        k.code == "TxLn"_tc || k.code == "Stop"_tc)
      continue;
    cGadget* g = place(k.code);
    // ArVo must start at 3 and Comp at 2; every other kind checked must start at 0.
    const uint8_t shape = k.code == "ArVo"_tc ? 3 : k.code == "Comp"_tc ? 2 : 0;
    EXPECT_EQ(g->settings.bools[0], shape);
    EXPECT_EQ(g->settings.values[0], k.code == "Sldr"_tc ? 1 : 0) << "a new slider goes from 0 to 100";
    EXPECT_EQ(g->settings.flags32, 0u);
    EXPECT_EQ(g->settings.text(0)[0], k.code == "Key_"_tc ? 'A' : '\0') << "a new key is the A key";
  }
}

TEST_F(KindPattern, AKindsSharedResourcesLiveFromItsFirstGadgetToItsLast) {
  const int64_t objectsBefore = liveObjectCount();
  // Clears the artwork request and sound counts, so the asserts below count only this test's
  // gadgets.
  artwork->forget();
  sounds->forget();
  cGadget* first = place("1ncr"_tc);
  cGadget* second = place("1ncr"_tc);
  EXPECT_EQ(artwork->asked(kFrameSetResourceType, 1024), 1) << "one frame set for both";
  EXPECT_EQ(artwork->asked(1010, 1024), 1) << "one position table";
  EXPECT_EQ(sounds->played(1020), 1) << "the sound is loaded with the first";
  // The second gadget still holds the shared resources, so placing a third needs no new frame set.
  ws->removeGadget(first);
  artwork->forget();
  place("1ncr"_tc);
  EXPECT_EQ(artwork->asked(kFrameSetResourceType, 1024), 0) << "still held by the second";
  ws->removeEverything();
  (void)second;
  EXPECT_EQ(liveObjectCount(), objectsBefore) << "the last gadget freed the shared frame set";
  place("1ncr"_tc);
  // After the last gadget went, the next first gadget asks for the frame set again.
  EXPECT_EQ(artwork->asked(kFrameSetResourceType, 1024), 1) << "made again for a new first gadget";

  // The four two-input calculators are one kind of artwork.
  artwork->forget();
  place("Addr"_tc);
  place("Divr"_tc);
  place("Mulr"_tc);
  EXPECT_EQ(artwork->asked(kFrameSetResourceType, 1020), 1);
  // The frame set is asked for once for all three, but the pin table once per gadget.
  EXPECT_EQ(artwork->asked(kPinTableResourceType, 1020), 3) << "each gadget has its own pins";

  // The area machine draws its own artwork and borrows the function machine's pins.
  artwork->forget();
  place("ArVo"_tc);
  EXPECT_EQ(artwork->asked(kFrameSetResourceType, 1025), 1);
  EXPECT_EQ(artwork->asked(kPinTableResourceType, 1024), 1);
  // The area machine never asks for a pin table under its own artwork number.
  EXPECT_EQ(artwork->asked(kPinTableResourceType, 1025), 0);
}

TEST_F(KindPattern, TheFactoryKnowsTheseKindsAndNoCodeThatDiffersInCase) {
  for (const cKindWant& k : kKinds) EXPECT_TRUE(gadgetFactory().knows(k.code)) << typeCodeText(k.code);
  // Each of these codes differs only in letter case from a known one, and none makes a gadget.
  for (cTypeCode code : {"andG"_tc, "ANDG"_tc, "CNST"_tc, "mico"_tc, "addr"_tc})
    EXPECT_EQ(mNewGadget(ws, code, {100, 100}, {}, false), nullptr) << typeCodeText(code);
}
