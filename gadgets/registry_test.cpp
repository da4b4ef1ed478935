// The registry: every line enters a kind of the table, once, and every
// entered kind makes gadgets of its own code.
#include "gadgets/registry.h"

#include <string>
#include <vector>

#include "engine/kinds.h"
#include "gadgets/gadgets_testing.h"
#include "gadgets/gates.h"

using namespace gadgettest;

namespace {

std::string codesText(const std::vector<cTypeCode>& codes) {
  std::string text;
  for (cTypeCode c : codes) text += typeCodeText(c) + " ";
  return text;
}

// What a wrong registry line would enter: a kind whose code the table does
// not have, and a second class under a code already entered.
class cNoSuchKind : public cKind<cGadget, cKindArt{.artwork = 1029}, cKindPlan{.typeCode = "xyzw"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib&, const cRect&) override {}
};
class cAnotherAndGate : public cKind<cGate, cKindArt{.artwork = 1029}, cKindPlan{.typeCode = "AndG"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib&, const cRect&) override {}
};

class KindRegistry : public GadgetTest {};

}  // namespace

TEST_F(KindRegistry, ALineOutsideTheTableOrASecondLineForACodeIsRefused) {
  cGadgetFactory f;
  cKindRegister kinds(f);
  kinds.add<cAndGate>();
  kinds.add<cNoSuchKind>();
  kinds.add<cAnotherAndGate>();
  kinds.add<cOrGate>();
  EXPECT_EQ(kinds.refused(), (std::vector<cTypeCode>{"xyzw"_tc, "AndG"_tc})) << codesText(kinds.refused());
  EXPECT_FALSE(f.knows("xyzw"_tc));
  EXPECT_TRUE(f.knows("OrGa"_tc)) << "a refused line stops no later one";
  // The first line for a code stays.
  cGadgetFactory first;
  first.add<cAndGate>("AndG"_tc);
  EXPECT_EQ(f.maker("AndG"_tc)->makeNew, first.maker("AndG"_tc)->makeNew);
}

TEST_F(KindRegistry, TheProgramsListEntersOnlyKindsOfTheTable) {
  cGadgetFactory f;
  const std::vector<cTypeCode> refused = registerGadgetKinds(f);
  EXPECT_TRUE(refused.empty()) << "lines the factory refused: " << codesText(refused);
  // And every kind of the table has its line: a child can take each of them.
  std::vector<cTypeCode> missing;
  for (const cKindInfo& k : kindTable())
    if (!f.knows(k.typeCode)) missing.push_back(k.typeCode);
  EXPECT_TRUE(missing.empty()) << "kinds without a line: " << codesText(missing);
  EXPECT_FALSE(f.knows("xyzw"_tc));
}

TEST_F(KindRegistry, EveryEnteredKindMakesGadgetsOfItsOwnCode) {
  cGadgetFactory f;
  registerGadgetKinds(f);
  for (const cKindInfo& k : kindTable()) {
    const cKindMaker* maker = f.maker(k.typeCode);
    if (!maker) continue;
    SCOPED_TRACE(typeCodeText(k.typeCode));
    const std::unique_ptr<cGadget> made = maker->makeNew({200, 300});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->typeCode, k.typeCode);
    EXPECT_EQ(made->textNumber, k.textNumber);
    EXPECT_FALSE(made->bounds.isEmpty());
    EXPECT_EQ(made->pinCount == 0, k.pinTable == 0) << "pins from the kind's table";

    std::vector<uint8_t> record(size_t(maker->recordSize), 0);
    EXPECT_EQ(made->recordSize(), maker->recordSize) << "writes what it reads";
    EXPECT_EQ(made->writeRecord(record), maker->recordSize);
    const std::unique_ptr<cGadget> loaded = maker->fromRecord(cGadgetRecord{record});
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->typeCode, k.typeCode);
    EXPECT_EQ(loaded->position, made->position);
    EXPECT_EQ(loaded->pinCount, made->pinCount);
  }
}

TEST_F(KindRegistry, TheTestFixturesLeaveTheirCodesToTheRealKinds) {
  // A stand-in for the real slider, whose code the fixture source borrows.
  class cSlider : public cKind<cGadget, cKindArt{.artwork = 1029}, cKindPlan{.typeCode = "Sldr"_tc}> {
   public:
    using cKind::cKind;
    void draw(CWinGDib&, const cRect&) override {}
  };
  cGadgetFactory f;
  f.add<cSlider>("Sldr"_tc);
  enterFixtureKinds(f);

  std::vector<uint8_t> record(kGadgetRecordSize);
  const std::unique_ptr<cGadget> slider = f.maker("Sldr"_tc)->makeNew({100, 100});
  EXPECT_NE(dynamic_cast<cSlider*>(slider.get()), nullptr) << "a new gadget of the code is the real kind";
  slider->writeRecord(record);
  EXPECT_NE(dynamic_cast<cSlider*>(f.maker("Sldr"_tc)->fromRecord({record}).get()), nullptr);

  cTestSource source({100, 100});
  source.set(4.5);
  source.writeRecord(record);
  const std::unique_ptr<cGadget> loaded = f.maker("Sldr"_tc)->fromRecord({record});
  ASSERT_NE(dynamic_cast<cTestSource*>(loaded.get()), nullptr) << "a fixture's record is the fixture";
  EXPECT_EQ(dynamic_cast<cTestSource*>(loaded.get())->value, 4.5);

  // Without a real kind of the code, only the fixture's records make gadgets.
  cGadgetFactory bare;
  enterFixtureKinds(bare);
  EXPECT_EQ(bare.maker("disp"_tc)->makeNew({100, 100}), nullptr);
  cTestProbe probe({100, 100});
  probe.writeRecord(record);
  EXPECT_NE(dynamic_cast<cTestProbe*>(bare.maker("disp"_tc)->fromRecord({record}).get()), nullptr);
}
