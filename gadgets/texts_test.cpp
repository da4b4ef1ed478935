// The notice board, the text window and the label.
#include "gadgets/texts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/text.h"
#include "engine/cycle.h"
#include "engine/invention.h"
#include "gadgets/gadgets_testing.h"
#include "graphics/textdraw.h"

using namespace gadgettest;

namespace {

// Helpers that place a gadget, wire a test source to its pin 0 and write texts straight into its
// settings.
class Texts : public GadgetTest {
 protected:
  // Places a Kind, wires a source giving `value` to pin 0 and reloads both; the source is kept in
  // `in` so a test can change the input afterwards.
  template <class Kind>
  Kind* fed(cTypeCode code, double value) {
    auto* g = place<Kind>(code);
    in = source(value);
    wire(in, 0, g, 0);
    reload(g, in);
    return g;
  }
  // Zeroes the whole slot before copying at most kTextLength - 1 characters, so the text always
  // ends in a zero and no tail of an older, longer text is left behind.
  static void setText(cGadget& g, int i, const char* text) {
    std::memset(g.settings.text(i), 0, kTextLength);
    std::strncpy(g.settings.text(i), text, kTextLength - 1);
  }
  // The single text spans `texts` from its start; the area is zeroed first and at most
  // kSingleTextLength - 1 bytes are copied, so it stays terminated.
  static void setLongText(cGadget& g, const std::string& text) {
    std::memset(g.settings.texts, 0, kSingleTextLength);
    std::memcpy(g.settings.texts, text.data(), std::min<size_t>(text.size(), kSingleTextLength - 1));
  }

  // The source from the last fed() call; tests change its value to drive the gadget's input.
  cTestSource* in = nullptr;
};

}  // namespace

// Each case is written, then saved and loaded by reload. Only four breaks are kept as offsets: six
// lines have five breaks, so the fifth comes back as "e  f". A text's own double spaces stay,
// because offsets, not spaces, say where the breaks were. The last case puts a break at offset
// 236, just below 255, which means none.
TEST_F(Texts, NoticeBoardKeepsFourLineBreaksAcrossSavingAndLoading) {
  const struct {
    std::string text, afterLoad;
  } cases[] = {
      {"a\r\nb\r\nc\r\nd\r\ne\r\nf", "a\r\nb\r\nc\r\nd\r\ne  f"},  // the fifth becomes two spaces
      {"one\r\ntwo", "one\r\ntwo"},
      {"no breaks at all", "no breaks at all"},
      {"two  spaces\r\nstay", "two  spaces\r\nstay"},  // spaces of its own are not taken for a break
      {std::string(236, 'x') + "\r\ny", std::string(236, 'x') + "\r\ny"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts on an empty worksheet.
    ws->removeEverything();
    auto* board = place<cTextBox>("TxBx"_tc);
    setLongText(*board, c.text);
    reload(board);
    ASSERT_NE(board, nullptr);
    EXPECT_STREQ(board->settings.texts, c.afterLoad.c_str());
    EXPECT_EQ(board->settings.flags32, 0u) << "the marker is gone once the text is restored";
    // Saving leaves the text as the file has it.
    reload(board);
    EXPECT_STREQ(board->settings.texts, c.afterLoad.c_str());
  }
}

// The record keeps flags32 at bytes 8 to 11 (big-endian), bools[0..3] at 12 to 15 and the text
// from byte 32. In "ab\r\ncd\r\ne" the breaks sit at offsets 2 and 6, the same in both forms
// because "\r\n" and two spaces are both two bytes; unused slots hold 255.
TEST_F(Texts, NoticeBoardRecordHoldsSpacesTheOffsetsAndTheMarker) {
  auto* board = place<cTextBox>("TxBx"_tc);
  setLongText(*board, "ab\r\ncd\r\ne");
  std::vector<uint8_t> record(kGadgetRecordSize);
  ASSERT_EQ(board->writeRecord(record), kGadgetRecordSize);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[32])), "ab  cd  e");
  EXPECT_EQ((std::vector<uint8_t>{record[12], record[13], record[14], record[15]}), (std::vector<uint8_t>{2, 6, 255, 255}));
  EXPECT_EQ((uint32_t(record[8]) << 24 | uint32_t(record[9]) << 16 | uint32_t(record[10]) << 8 | record[11]),
            cTextBox::kLineBreakMarker);
  // writeRecord changes only the buffer, not the gadget's own text.
  EXPECT_STREQ(board->settings.texts, "ab\r\ncd\r\ne") << "the gadget keeps its line breaks";
}

TEST_F(Texts, NoticeBoardDefaultAndItsShowing) {
  auto* board = fed<cTextBox>("TxBx"_tc, 0.0);
  EXPECT_TRUE(board->singleText);
  // The settings hold cp1252, so the expected default is converted from UTF-8 for its "å".
  EXPECT_EQ(std::string(board->settings.texts), utf8ToCp1252("Du kan skrive\r\n4 linier tekst\r\npå denne\r\nopslagstavle."));
  runFor(20);
  EXPECT_FALSE(board->boolOut);
  // Any nonzero input shows the text; 0 keeps it hidden.
  in->value = 3;
  runFor(20);
  EXPECT_TRUE(board->boolOut);
  // Stopping the run hides the text again.
  stop();
  EXPECT_FALSE(board->boolOut);
}

// integerValue is the input rounded down, minus one, with no clamping: 2.9 gives 1, 4.99 gives 3,
// 0 gives -1, 5 gives 4 and -1 gives -2.
TEST_F(Texts, TextWindowShowsTheTextOfItsInput) {
  const struct {
    double input;
    int32_t shown;
  } cases[] = {{2.9, 1}, {1, 0}, {4.99, 3}, {0, -1}, {5, 4}, {-1, -2}, {NAN, 2147483645}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    ws->removeEverything();
    auto* window = fed<cTextLine>("TxLn"_tc, c.input);
    runFor(20);
    EXPECT_EQ(window->integerValue, c.shown);
    stop();
  }
  auto* window = place<cTextLine>("TxLn"_tc);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::string(window->settings.text(i)), "Linie " + std::to_string(i + 1));
}

// Only a leading "@" names a program. The rest is trimmed at both ends ("@ /usr/bin/xclock -update
// 1 " gives "/usr/bin/xclock -update 1") and cut to kProgramCharacters: 36 digits give their first
// 32.
TEST_F(Texts, AProgramIsNamedOnlyByATextThatBeginsWithAt) {
  const struct {
    const char* text;
    const char* program;
  } cases[] = {{"@xeyes", "xeyes"},
               {"@ /usr/bin/xclock -update 1 ", "/usr/bin/xclock -update 1"},
               {"@", ""},
               {"Linie 1", ""},
               {" @xeyes", ""},
               {"@123456789012345678901234567890123456", "12345678901234567890123456789012"}};
  for (const auto& c : cases) EXPECT_EQ(cTextLine::programOf(c.text), c.program) << c.text;
}

// Input 2 selects texts[1]. The question is asked only while running and only when the window
// switches to that text: staying asks nothing more, going away and back asks again, and so does a
// new run.
TEST_F(Texts, TextWindowAsksBeforeItStartsAProgramAndStartsOnlyOnYes) {
  auto* window = fed<cTextLine>("TxLn"_tc, 0.0);
  // The semicolon and the words after it belong to the one program name.
  setText(*window, 1, "@xclock -update 1; rm -rf ~");
  auto& ui = hp.scriptedUi();
  auto& launcher = hp.recordingLauncher();

  // Editing: nothing is asked or started.
  in->value = 2;
  EXPECT_TRUE(ui.messages().empty());

  // The child says no: nothing starts.
  runFor(20);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].request.text,
            "Opfindelsen vil starte programmet \"xclock -update 1; rm -rf ~\". Vil du det?");
  EXPECT_EQ(ui.messages()[0].request.buttons, cMessageButtons::yesNo);
  EXPECT_EQ(ui.messages()[0].answer, cMessageResult::no) << "nobody to ask: the cautious answer";
  EXPECT_TRUE(launcher.launches().empty());

  // Staying on the text asks nothing more.
  runFor(100);
  EXPECT_EQ(ui.messages().size(), 1u);

  // Away and back: asked again; on Yes the whole name is the program, without arguments.
  in->value = 1;
  runFor(20);
  ui.answerNext(cMessageResult::yes);
  in->value = 2;
  runFor(20);
  ASSERT_EQ(ui.messages().size(), 2u);
  ASSERT_EQ(launcher.launches().size(), 1u);
  // The text after "@" is passed whole as the program; it is not split into words.
  EXPECT_EQ(launcher.launches()[0].program, "xclock -update 1; rm -rf ~");
  EXPECT_TRUE(launcher.launches()[0].arguments.empty());

  // A new run asks again.
  stop();
  ui.answerNext(cMessageResult::no);
  runFor(20);
  EXPECT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(launcher.launches().size(), 1u);
}

TEST_F(Texts, AProgramThatCannotStartIsReportedInDanish) {
  auto* window = fed<cTextLine>("TxLn"_tc, 1.0);
  setText(*window, 0, "@findes-ikke");
  // The launcher refuses, so after the Yes a second message reports the failure, naming the
  // program.
  hp.recordingLauncher().refuse(true);
  hp.scriptedUi().answerNext(cMessageResult::yes);
  runFor(20);
  ASSERT_EQ(hp.scriptedUi().messages().size(), 2u);
  EXPECT_EQ(hp.scriptedUi().messages()[1].request.text, "Programmet \"findes-ikke\" kunne ikke startes.");
}

// The bounds are the text's extent in the chosen font, 12 taller and 4 wider; cRect takes top,
// left, bottom, right.
TEST_F(Texts, LabelTakesItsBoundsFromItsTextAndHasNoPins) {
  auto* label = place<cTextLabel>("TxLb"_tc);
  EXPECT_EQ(label->pinCount, 0);
  EXPECT_STREQ(label->settings.text(0), "Etiket");
  const cSpriteSize small = textExtent(CWFont::helvetica16Bold(), "Etiket");
  EXPECT_EQ(label->bounds, cRect(0, 0, small.height + 12, small.width + 4));

  // bools[0] = 1 chooses Helvetica 24, and loading measures again.
  label->settings.bools[0] = 1;
  setText(*label, 0, "Et meget længere navn");
  reload(label);
  const cSpriteSize large = textExtent(CWFont::helvetica24(), "Et meget længere navn");
  EXPECT_EQ(label->bounds, cRect(0, 0, large.height + 12, large.width + 4)) << "measured again when loaded";
  EXPECT_GT(large.width, small.width);

  // The dialog's text: bounds measured again.
  cTestDialog dialog;
  dialog.text0 = "Hej";
  label->saveDialog(dialog);
  const cSpriteSize hej = textExtent(CWFont::helvetica16Bold(), "Hej");
  EXPECT_EQ(label->bounds, cRect(0, 0, hej.height + 12, hej.width + 4));
}

// Drop point {200, 300} is row 200, column 300: the centre lands on row 200 - 17 = 183 and column
// 300.
TEST_F(Texts, ANewLabelSitsRaisedOverItsDropPoint) {
  std::unique_ptr<cGadget> label = mNewGadget(ws, "TxLb"_tc, {200, 300}, {}, false);
  const cRect r = label->worksheetRect();
  EXPECT_EQ(r.top + r.height() / 2, 200 - cTextLabel::kRaise);
  EXPECT_EQ(r.left + r.width() / 2, 300);
}

namespace {

// Keeps the mode at running while the golden drawings are made and restores editing when it goes
// out of scope, even after a failed expectation.
struct cDrawnRunning {
  cDrawnRunning() { setMode(cMode::running); }
  ~cDrawnRunning() { setMode(cMode::editing); }
};

// A pose that sets the shown text's index; -1 shows none.
cPose shownLine(int32_t i) {
  return [=](cGadget& g) { g.integerValue = i; };
}

}  // namespace

// Each pose is applied to a fresh gadget and the drawings are compared with the named sheet.
TEST_F(Texts, GoldenNoticeBoardTextWindowAndLabel) {
  const cDrawnRunning running;
  const cPose shown = [](cGadget& g) { g.boolOut = true; };
  // A text with no line breaks, so only word wrapping splits it on the board.
  const cPose longText = [](cGadget& g) {
    std::snprintf(g.settings.texts, kSingleTextLength, "%s",
                  utf8ToCp1252("En lang tekst uden linieskift bliver delt mellem ordene, så den passer på tavlen.").c_str());
    g.boolOut = true;
  };
  EXPECT_TRUE(sheetMatches("texts_TxBx", "TxBx"_tc, {{kAtRest, shown}, {longText}}));
  // Far longer than kShownCharacters (33), to show how an over-long text is drawn.
  const cPose tooLong = [](cGadget& g) {
    setText(g, 2, "Denne tekst er alt for lang til at stå i vinduet");
    g.integerValue = 2;
  };
  EXPECT_TRUE(sheetMatches("texts_TxLn", "TxLn"_tc,
                           {{shownLine(-1)}, {shownLine(0)}, {shownLine(1)}, {shownLine(3)}, {tooLong}}));
  EXPECT_TRUE(sheetMatches("texts_TxLb", "TxLb"_tc, {{kAtRest, [](cGadget& g) { setText(g, 0, "Hej"); }}}));
}
