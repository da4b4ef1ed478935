// The program's own dialog templates and combo texts, as the build makes
// them: titles, captions and lists as the kinds need them, controls that
// the framework numbers as the settings expect, and a tidy layout.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dialogs/combotexts.h"
#include "dialogs/dialogs_testing.h"
#include "engine/factory.h"
#include "engine/kinds.h"
#include "gadgets/registry.h"
#include "shell/core/resourcemodule.h"
#include "base/text.h"

namespace {

using namespace dialogtest;

// The expected controls of one dialog, keyed by template id; each list is in the order the dialog
// keeps that kind of control, and an empty list means the dialog has none of that kind.
struct cExpectedDialog {
  uint16_t id;
  std::vector<std::vector<std::string>> choices;  // the captions of each group, UTF-8
  std::vector<std::vector<std::string>> numbers;  // the entries of each list, UTF-8
  std::vector<std::string> onOffs;                // the captions of the check boxes
  std::vector<std::string> textRules;             // the rules of the edit fields
};

// Built once and shared by the tests; each id is also the text number of the kind the dialog
// belongs to, and the edit rules are given in the text form parseEditRule reads.
const std::vector<cExpectedDialog>& expectedDialogs() {
  static const std::vector<cExpectedDialog> dialogs = {
      {2008}, {2009}, {2010}, {2011}, {2016}, {2017}, {2018}, {2019},
      {2005, {}, {{"Kvadratrod", "I anden potens", "Fakultet", "Sinus", "Cosinus", "Tangent", "Heltal"}}},
      {2020, {}, {{"Celsius til Fahrenheit", "Fahrenheit til Celsius", "Meter til fod", "Fod til meter",
                   "Kilo til pund", "Pund til kilo"}}},
      {2003, {{"Arealet af et kvadrat (skriv sidens længde)", "Arealet af en cirkel (skriv radius)",
               "En ternings rumfang (skriv sidens længde)", "En klodes rumfang  (skriv radius)"}}},
      {2021, {{"Mindre end", "Større end", "Lig med", "Forskellig fra", "Mindre end eller lig med",
               "Større end eller lig med"}}},
      {2004, {}, {}, {"Lås tal", "Skjul tal", "Automatisk nulstilling"}, {"#3"}},
      {2046, {}, {}, {}, {"#3"}},
      {2033}, {2025}, {2022}, {2023}, {2024}, {2006}, {2032}, {2029}, {2030},
      {2001, {{"Sum", "Gennemsnit", "Maksimum", "Minimum"}}},
      {1007, {{"Tal fra listen:", "Tal fra"}}, {{"1-10", "1-100"}}, {}, {"#-6", "#-6"}},
      {1010, {}, {}, {}, {"1"}},
      {1012, {{"Fra ved start", "Til ved start"}}},
      {1015, {{"Tal fra listen:", "Fra"}}, {{"0-10", "0-100"}}, {}, {"#-.8", "#-.8"}},
      {2007, {}, {}, {"Lås tal", "Skjul tal", "Automatisk nulstilling"}, {"#-.10"}},
      // displays, texts, clocks and the judge
      {2002}, {1014}, {1016}, {1018},
      {2035, {{"En omgang", "Gentag"}}, {{"Månefaser", "Symboler", "Stjernetegn", "Spådomme", "Tal", "Rockstjerne"}}},
      {2044, {{"Længde:", "Timer:"}}, {{"10 sekunder", "1 minut", "10 minutter", "1 time"}}, {}, {"#-.10", "#-.10", "#.8"}},
      {2027, {}, {}, {}, {"239"}},
      {2028, {}, {}, {}, {"59", "59", "59", "59"}},
      {2045, {{"Små bogstaver", "Store bogstaver"}}, {}, {}, {"30"}},
      {1017, {{"Puls", "Vægt (kg)", "Slås til ved pulsslag"}},
       {{"Voksen", "Barn", "Kanin", "Skildpadde", "Elefant", "Kat", "Hund", "Ørkenrotte"}}},
      {1011, {}, {{"1   /  60 sek.", "2   /  30 sek.", "5   /  12 sek.", "10  /   6 sek.", "30  /   2 sek.", "60  /   1 sek.",
                   "120 / 0,5 sek."}}},
      {1009, {{"12 timer", "24 timer"}, {"Sekunder fra påbegyndt minut", "Minutter fra påbegyndt time", "Timer fra midnat"}}},
      {1004, {{"Sekunder", "Minutter", "Stopur til/fra"}}},
      {2043, {{"Vind, hvis resultatet er", "Vind/tab, hvis resultatet er"}, {"Sandt", "Falsk"},
              {"lig med", "forskellig fra", "større end", "mindre end", "større end eller lig med", "mindre end eller lig med"},
              {"Vinderlyd", "Taberlyd"}}, {}, {}, {"#-.10"}},
      {1000, {{"Indstilling:", "Speciel:"}, {"Periode", "Slås til midt på"}},
       {{"8.848 meter (Mount Everest)", "1.277 meter (Vesuv)", "448 meter (Empire State Building)",
         "300 meter (Eifeltårnet)", "6 meter (Tyrannosaurus Rex)", "1,83 meter (Menneske)"},
        {"Solen (27,9 g)", "Jupiter (2,87 g)", "Jorden (1 g)", "Månen (0,17 g)"},
        {"Jorden (5,99E+24 kg)", "Elefant (5.897 kg)", "Menneske (79 kg)", "Flue (0,00014 kg)"}},
       {}, {"#.6"}},
      {1001, {{"Indstilling:", "Speciel:"}},
       {{"Solen (27,9 g)", "Jupiter (2,87 g)", "Jorden (1 g)", "Månen (0,17 g)"},
        {"8.848 meter (Mount Everest)", "1.277 meter (Vesuv)", "448 meter (Empire State Building)",
         "300 meter (Eifeltårnet)", "6 meter (Tyrannosaurus Rex)", "1,83 meter (Menneske)"},
        {"Fjer", "Elefant", "Bold"}},
       {}, {"#.6"}},
      {1002, {{"Indstilling:", "Speciel:"}, {"Afstand", "Højde", "Slås til ved nedslag", "Hastighed"}},
       {{"Apollo 10 (27 200 km/t)", "Kugle (1.100 km/t)", "Jetfly (600 km/t)", "Boldkast (100 km/t)", "Ingen"},
        {"Solen (27,9 g)", "Jupiter (2,87 g)", "Jorden (1 g)", "Månen (0,17 g)"},
        {"8.848 meter (Mount Everest)", "1.277 meter (Vesuv)", "448 meter (Empire State Building)",
         "300 meter (Eifeltårnet)", "6 meter (Tyrannosaurus Rex)", "1,83 meter (Menneske)"}},
       {}, {"#.6"}},
      {2000, {},
       {{"Merkur", "Venus", "Jorden", "Mars", "Jupiter", "Saturn", "Uranus", "Neptun", "Pluto"},
        {"Diameter (km)", "Dage (timer)", "År (dage)", "Afstand fra solen (millioner km)",
         "Masse (x 1.000.000.000.000 gigaton)", "Vægtfylde (vand = 1)", "Tyngdekraft (Jorden = 1)",
         "Omløbshastighed (x 1000 km/t)"}}},
      {2040, {}, {{"Hund", "Kat", "Høne", "Ko"}}},
      {2041, {}, {{"Vækkeur", "Alarm", "Klokkeslag", "Bifald", "Åndedrag", "Latter", "Kukur", "Skør", "Uhyggelig", "Akkord"}}},
      {1008, {{"Indstilling:", "Speciel:"}},
       {{"A (440 Hz)", "Gis (415 Hz)", "G (392 Hz)", "Fis (370 Hz)", "F (349 Hz)", "E (330 Hz)", "Dis (311 Hz)",
         "D (294 Hz)", "Cis (277 Hz)", "C (262 Hz)", "H (247 Hz)", "B (233 Hz)", "A (220 Hz)"}},
       {}, {"#.6"}},
      {2026},
      {2038, {{"Spil uden ændringer", "Omform lyd:"}},
       {{"En trediedel op", "En femtedel op", "En oktav op", "En trediedel ned", "En femtedel ned", "En oktav ned"}},
       {"Skift tonehøjde", "Spil lyd baglæns"}},
      {2042}, {2037, {{"Høj", "Middel", "Lav"}}}, {2034},
  };
  return dialogs;
}

// The dialogs of the program, built on a headless host like the fixture.
class ProgramDialogs : public DialogTest {
 protected:
  // The program's templates replace the fixture's entirely, so open() can only reach them from
  // here on.
  void SetUp() override {
    DialogTest::SetUp();
    for (const cResEntry& e : builtResources("gadgets.rc.res")) own->add(e.type, e.name, e.data);
    for (const cResEntry& e : builtResources("combotexts.res")) own->add(e.type, e.name, e.data);
    templates = builtTemplates("gadgets.rc.res");
  }
};

// Gives an empty name when no kind has this text number, so the title check fails rather than the
// test stopping.
std::string kindNameOf(uint16_t textNumber) {
  for (const cKindInfo& k : kindTable())
    if (k.textNumber == textNumber) return k.name;
  return {};
}

// The first failing ASSERT ends the whole loop, so one broken dialog hides the ones after it.
TEST_F(ProgramDialogs, EveryDialogHasItsControlsAsTheKindsSettingsNeedThem) {
  for (const cExpectedDialog& e : expectedDialogs()) {
    SCOPED_TRACE("dialog " + std::to_string(e.id));
    ASSERT_TRUE(templates.count(e.id));
    EXPECT_EQ(templates.at(e.id).title, kindNameOf(e.id));
    // open() keeps an existing gadget, so it is dropped here to get one whose text number matches
    // this dialog.
    gadget.reset();
    open(e.id);

    ASSERT_EQ(dialog->radioGroups().size(), e.choices.size());
    for (size_t g = 0; g < e.choices.size(); ++g) {
      const auto& buttons = dialog->radioGroups()[g]->buttons();
      ASSERT_EQ(buttons.size(), e.choices[g].size());
      // Captions are kept in the 8-bit encoding and converted before comparing with the UTF-8
      // expectations.
      for (size_t b = 0; b < buttons.size(); ++b)
        EXPECT_EQ(cp1252ToUtf8(buttons[b]->window()->text()), e.choices[g][b]);
    }
    ASSERT_EQ(dialog->comboBoxes().size(), e.numbers.size());
    for (size_t n = 0; n < e.numbers.size(); ++n) {
      std::vector<std::string> entries;
      // The entries are read from the host's control, so they are what the dialog actually added
      // while it initialised.
      for (const std::string& t : host->control(dialog->comboBoxes()[n]->id())->entries())
        entries.push_back(cp1252ToUtf8(t));
      EXPECT_EQ(entries, e.numbers[n]);
    }
    ASSERT_EQ(dialog->checkBoxes().size(), e.onOffs.size());
    for (size_t c = 0; c < e.onOffs.size(); ++c)
      EXPECT_EQ(cp1252ToUtf8(dialog->checkBoxes()[c]->window()->text()), e.onOffs[c]);
    ASSERT_EQ(dialog->editFields().size(), e.textRules.size());
    for (size_t t = 0; t < e.textRules.size(); ++t)
      EXPECT_EQ(dialog->editFields()[t]->rule(), parseEditRule(e.textRules[t]));

    // Every property dialog shows the gadget, its help text and the toggle.
    EXPECT_TRUE(dialog->gadgetGraphic());
    ASSERT_TRUE(dialog->helpItem());
    EXPECT_TRUE(host->item(kItemHelpToggle));
    EXPECT_TRUE(host->item(kItemOk));
    EXPECT_TRUE(host->item(kItemCancel));
  }
  // And nothing else is there: every dialog of the file is one of these.
  EXPECT_EQ(templates.size(), expectedDialogs().size());
}

TEST_F(ProgramDialogs, ControlsLieInsideTheirDialogWithoutOverlapping) {
  // The group-box value of a button's low four style bits.
  constexpr uint32_t kGroupBox = 7;
  for (const auto& [id, t] : templates) {
    SCOPED_TRACE("dialog " + std::to_string(id));
    std::vector<const cDialogItemTemplate*> placed;
    for (const cDialogItemTemplate& item : t.items) {
      // Ids must be 1 to 169, or 0xFFFFFFFF, the id the resource compiler writes for items given
      // none.
      EXPECT_TRUE((item.id >= 1 && item.id <= 169) || item.id == 0xFFFFFFFF) << item.id;
      EXPECT_GE(item.x, 0);
      EXPECT_GE(item.y, 0);
      EXPECT_LE(item.x + item.cx, t.cx) << item.id;
      const bool isCombo = isWindowClass(item.className, "ComboBox");
      // A combo box's cy covers its dropped-down list, so 14 units stand in for the closed box's
      // height here and in the overlap check.
      EXPECT_LE(item.y + (isCombo ? 14 : item.cy), t.cy) << item.id;
      // Frames hold other controls; the help toggle sits in the help text's corner.
      if (isWindowClass(item.className, "Button") && (item.style & 0xF) == kGroupBox) continue;
      // The help toggle overlaps the help text by design, so it is only checked to lie wholly
      // inside it.
      if (item.id == kItemHelpToggle) {
        const cDialogItemTemplate* help = t.item(kItemHelpText);
        ASSERT_TRUE(help);
        EXPECT_TRUE(item.x >= help->x && item.y >= help->y && item.x + item.cx <= help->x + help->cx &&
                    item.y + item.cy <= help->y + help->cy);
        continue;
      }
      placed.push_back(&item);
    }
    // Two controls are apart when one ends left of or above the other; shared edges count as
    // apart.
    for (size_t a = 0; a < placed.size(); ++a)
      for (size_t b = a + 1; b < placed.size(); ++b) {
        const auto h = [](const cDialogItemTemplate* i) {
          return isWindowClass(i->className, "ComboBox") ? int16_t(14) : i->cy;
        };
        const bool apart = placed[a]->x + placed[a]->cx <= placed[b]->x ||
                           placed[b]->x + placed[b]->cx <= placed[a]->x ||
                           placed[a]->y + h(placed[a]) <= placed[b]->y ||
                           placed[b]->y + h(placed[b]) <= placed[a]->y;
        EXPECT_TRUE(apart) << placed[a]->id << " and " << placed[b]->id;
      }
  }
}

// With the default base units 6 x 13, a cy of 15 gives 15 x 13 / 8 = 24.4, so 24 pixels, just tall
// enough; a cx of 18 gives 27 pixels, one short of 28.
TEST_F(ProgramDialogs, TheHelpToggleHasRoomForItsPicture) {
  for (const auto& [id, t] : templates) {
    const cDialogItemTemplate* toggle = t.item(kItemHelpToggle);
    ASSERT_TRUE(toggle) << id;
    const cWinRect r = itemPixelRect(*toggle, cDialogBaseUnits{});
    EXPECT_GE(r.right - r.left, 28) << id;
    EXPECT_GE(r.bottom - r.top, 24) << id;
  }
}

TEST_F(ProgramDialogs, ComboTextsBelongToTheEditorsDialogs) {
  const std::vector<cResEntry> combos = builtResources("combotexts.res");
  size_t withLists = 0;
  // Each dialog with at least one list adds one to the count.
  for (const cExpectedDialog& e : expectedDialogs()) withLists += !e.numbers.empty();
  ASSERT_EQ(combos.size(), withLists) << "one resource for each dialog with lists";
  for (const cResEntry& e : combos) {
    EXPECT_EQ(e.type, kComboTextResourceType);
    EXPECT_TRUE(templates.count(e.name)) << e.name;
    // The combo texts must carry the same language as the templates, or a lookup by language could
    // miss them.
    EXPECT_EQ(e.language, 0x0406);  // Danish, like the templates
  }
}

// The program's own kinds in their dialogs, with the artwork library as built.
class KindDialogs : public ProgramDialogs {
 protected:
  // The built artwork library replaces the fixture's; a failed open is fatal in SetUp, so the test
  // body is skipped.
  void SetUp() override {
    ProgramDialogs::SetUp();
    std::string error;
    auto library = cFileResourceModule::open(std::string(ZANBEL_BIN_DIR) + "/ZBGADGET.DLL", &error);
    ASSERT_TRUE(library) << error;
    resourceLibraries().setGadgetLibrary(std::move(library));
    // Registers the program's kinds so the factory can make them by type code.
    installGadgetKinds();
  }
};

// When several kinds share a text number the last one found is used.
TEST_F(KindDialogs, EachKindOpensWithItsSettingsHelpAndPictureAndOkKeepsThem) {
  for (const cExpectedDialog& e : expectedDialogs()) {
    const cKindInfo* kind = nullptr;
    for (const cKindInfo& k : kindTable())
      if (k.textNumber == e.id) kind = &k;
    ASSERT_TRUE(kind);
    SCOPED_TRACE(typeCodeText(kind->typeCode));
    std::unique_ptr<cGadget> g = mNewGadget(nullptr, kind->typeCode, cPoint(200, 200), {}, false);
    ASSERT_TRUE(g) << "the kind is not in the factory";
    const cSettingsBlock before = g->settings;
    cDialog d(*g, g->previewCallback);
    cHeadlessDialogHost h(templates.at(e.id));
    h.open(d);

    for (int i = 0; i < 4; ++i) {
      // Where the dialog has no such control, the check compares the saved value with itself and
      // always passes.
      EXPECT_EQ(d.hasChoice(i) ? d.choice(i) : before.bools[i], before.bools[i]) << "choice " << i;
      EXPECT_EQ(d.hasNumber(i) ? d.number(i) : before.values[i], before.values[i]) << "number " << i;
    }
    ASSERT_TRUE(d.helpItem());
    EXPECT_FALSE(d.helpItem()->description().empty());
    EXPECT_FALSE(d.helpItem()->tip().empty());
    ASSERT_TRUE(d.gadgetGraphic());
    const CWinGDib& picture = d.gadgetGraphic()->surface();
    const cPoint o = d.gadgetGraphic()->gadgetOrigin();
    const cRect b = g->bounds.offsetBy(o);
    // A grey centre pixel would mean the gadget was not drawn where gadgetOrigin says it lies.
    EXPECT_NE(*picture.pixelAddress((b.left + b.right) / 2, (b.top + b.bottom) / 2), nearestIndex(kDialogGrey));
    EXPECT_GE(b.left, 0);
    EXPECT_LE(b.right, picture.width());

    h.click(kItemOk);
    EXPECT_EQ(h.endResult(), 1);
    // Pressing OK without changes must leave the whole settings block, padding included, byte for
    // byte as before.
    EXPECT_EQ(std::memcmp(&g->settings, &before, sizeof before), 0);
  }
}

TEST_F(KindDialogs, TheAreaMachineTakesTheShapeClickedAndTheConstantItsTypedValue) {
  // Runs one dialog with the given actions and returns the settings after OK; when the factory
  // lacks the kind it records a failure and returns an empty block, since an ASSERT cannot end a
  // lambda that returns a value.
  auto run = [&](cTypeCode code, const std::function<void(cHeadlessDialogHost&)>& act) {
    std::unique_ptr<cGadget> g = mNewGadget(nullptr, code, cPoint(200, 200), {}, false);
    EXPECT_TRUE(g);
    if (!g) return cSettingsBlock{};
    cDialog d(*g, g->previewCallback);
    cHeadlessDialogHost h(templates.at(static_cast<uint16_t>(g->textNumber)));
    h.open(d);
    act(h);
    h.click(kItemOk);
    return g->settings;
  };
  // In these two cases the stored choice is the clicked button's id minus 110.
  EXPECT_EQ(run("ArVo"_tc, [](cHeadlessDialogHost& h) { h.click(111); }).bools[0], 1);
  EXPECT_EQ(run("Comp"_tc, [](cHeadlessDialogHost& h) { h.click(115); }).bools[0], 5);
  EXPECT_EQ(run("1ncr"_tc, [](cHeadlessDialogHost& h) { h.choose(140, 6); }).values[0], 6);
  const cSettingsBlock constant = run("cnst"_tc, [](cHeadlessDialogHost& h) {
    h.type(151, "995");
    // The second text is refused, so the field keeps "995" and that is what OK saves.
    h.type(151, "9951");  // four digits: refused
    h.click(163);
  });
  EXPECT_STREQ(constant.text(0), "995");
  // Clicking item 163 leaves only bit 2 set in flags32.
  EXPECT_EQ(constant.flags32, 0b100u);
}

TEST_F(KindDialogs, TheJudgeTakesTheComparisonWhenARelationIsClickedOrItsNumberTyped) {
  // Both paths must store the comparison in bools[0]; only the click stores the relation in
  // bools[2], while typing changes the text instead.
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "clicked");
    std::unique_ptr<cGadget> g = mNewGadget(nullptr, "Stop"_tc, cPoint(200, 200), {}, false);
    ASSERT_TRUE(g);
    cDialog d(*g, g->previewCallback);
    cHeadlessDialogHost h(templates.at(2043));
    h.open(d);
    if (typed)
      h.type(151, "10.5");
    else
      h.click(116);  // "større end"
    h.click(kItemOk);
    EXPECT_EQ(g->settings.bools[0], 1) << "the comparison";
    EXPECT_EQ(g->settings.bools[2], typed ? 0 : 2);
    // Without typing, the text keeps its default "1".
    EXPECT_STREQ(g->settings.text(0), typed ? "10.5" : "1");
  }
}

// The about box comes from its own resource file, with one template, id 100.
TEST(AboutDialog, HasItsTitleATextFieldForTheCreditsAndOk) {
  const auto about = builtTemplates("about.rc.res");
  ASSERT_EQ(about.size(), 1u);
  const cDialogTemplate& t = about.begin()->second;
  EXPECT_EQ(about.begin()->first, 100);
  EXPECT_EQ(t.title, "Om Zanbel");
  const cDialogItemTemplate* text = t.item(101);
  ASSERT_TRUE(text);
  EXPECT_TRUE(isWindowClass(text->className, "Edit"));
  // 0x0800 is the read-only style of an edit field, so the credits cannot be changed.
  EXPECT_TRUE(text->style & 0x0800);  // read-only
  EXPECT_TRUE(t.item(kItemOk));
}

}  // namespace
