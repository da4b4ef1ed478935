/*
 * Tests the puzzle text readers and the puzzle file builder against small inline sources.
 * readPuzzleText must take out the title and the limit lines and keep the line numbers of the
 * rest. readSolutionText must turn the run lines into a cRunPlan in milliseconds and keep the
 * added gadgets and wires. buildPuzzleFile is read back through ResourceMap to check the record
 * order, names and solved flags, and that an error names its source file.
 */
#include "tools/puzzles/puzzletext.h"

#include <gtest/gtest.h>

#include "engine/kinds.h"
#include "shell/puzzle/puzzles.h"

namespace {

const char* kPuzzle =
    "titel \"Kim's første\"   # the title\n"
    "gadget MiCo en x 10 y 10 locked\n"
    "  text 0 \"1\"\n"
    "gadget Stop dommer x 200 y 10 locked\n"
    "limit NotG 1\n"
    "limit resten 0\n";

}  // namespace

TEST(PuzzleText, TitleAndLimitsAreTakenOutAndTheRestOfTheTrayIsClosed) {
  const cPuzzleText p = readPuzzleText(kPuzzle);
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.title, "Kim's første");
  EXPECT_EQ(p.limits.at("NotG"), 1);
  // AndG is never mentioned and MiCo is only a gadget on the worksheet, yet both get 0 through
  // "limit resten 0".
  EXPECT_EQ(p.limits.at("AndG"), 0);
  EXPECT_EQ(p.limits.at("MiCo"), 0);
  EXPECT_EQ(p.inventionSource.find("titel"), std::string::npos);
  EXPECT_EQ(p.inventionSource.find("resten"), std::string::npos);
  // Line numbers stay: the gadget of line 2 is still on line 2.
  EXPECT_EQ(p.inventionSource.substr(0, p.inventionSource.find("gadget")), "\n");
  EXPECT_EQ(p.inventionSource.find("limit NotG 0"), std::string::npos) << "a kind's own limit wins";
}

TEST(PuzzleText, PuzzleMistakesAreNamedByLine) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"gadget MiCo en x 1 y 1\n", "hovedbruddet har ingen titel"},
      {"\ntitel uden\n", "linje 2: titel skal have en tekst i anførselstegn"},
      {"titel \"\"\n", "linje 1: titel skal have en tekst i anførselstegn"},
      {"titel \"1234567890123456789012345678901234567890123456789012345678901234\"\n",
       "linje 1: titlen er for lang (højst 63 tegn)"},
      {"titel \"x\"\nlimit resten mange\n", "linje 2: limit resten skal have et tal fra 0 til 999"},
  };
  for (const auto& c : cases) EXPECT_EQ(readPuzzleText(c.source).error, c.error) << c.source;
}

TEST(PuzzleText, SolutionsSayHowTheChildWorksTheInvention) {
  // The five run lines sit between a gadget line and a wire line, so the additions must keep the
  // gadget and the wire and leave blank lines where the run lines were.
  const cSolutionText s = readSolutionText(
      "gadget Key_ tast x 1 y 2\n"
      "kør 12.5\n"
      "tast a@1.5\n"
      "hold mellemrum@2-4\n"
      "klik 300,200@3\n"
      "træk 100,50-148,50@5\n"
      "wire tast.0 -> dommer.0\n");
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(s.plan.milliseconds, 12500u);
  ASSERT_EQ(s.plan.keys.size(), 2u);
  EXPECT_EQ(s.plan.keys[0].virtualKey, 'A');
  EXPECT_EQ(s.plan.keys[0].atMs, 1500u);
  // "hold mellemrum@2-4" starts at 2 s, giving atMs 2000, and lasts 4 − 2 = 2 s, giving holdMs
  // 2000.
  EXPECT_EQ(s.plan.keys[1].atMs, 2000u);
  EXPECT_EQ(s.plan.keys[1].holdMs, 2000u);
  ASSERT_GE(s.plan.clicks.size(), 1u);
  EXPECT_EQ(s.plan.clicks[0].point.h, 300);
  EXPECT_EQ(s.plan.clicks[0].point.v, 200);
  // The drag adds its own press to the clicks: the first click comes from "klik" and the second
  // from "træk".
  ASSERT_EQ(s.plan.clicks.size(), 2u);
  EXPECT_EQ(s.plan.clicks[1].atMs, 5000u);
  // A drag at 5 s presses at 5000 ms and holds for the fixed half second, 500 ms.
  EXPECT_EQ(s.plan.clicks[1].holdMs, 500u);
  ASSERT_GE(s.plan.moves.size(), 3u);
  EXPECT_EQ(s.plan.moves.front().point.h, 100) << "the pointer is put on the start first";
  EXPECT_LT(s.plan.moves.front().atMs, 5000u);
  EXPECT_EQ(s.plan.moves.back().point.h, 148) << "and ends on the goal while the button is held";
  EXPECT_LT(s.plan.moves.back().atMs, 5500u);
  EXPECT_EQ(s.additions, "gadget Key_ tast x 1 y 2\n\n\n\n\n\nwire tast.0 -> dommer.0\n");

  // Each bad input is the only line, so every error must begin with "linje 1:".
  for (const char* bad : {"kør lang\n", "tast nøgle@1\n", "hold a@3-2\n", "klik 3@1\n", "tast a\n", "træk 1,2@3\n", "træk 1,2-3@1\n"})
    EXPECT_EQ(readSolutionText(bad).error.substr(0, 8), "linje 1:") << bad;
}

TEST(PuzzleText, ThePuzzleFileHoldsThePuzzlesInOrderAndNoneSolved) {
  // Two sources give records 1 and 2 in the order they are passed, whatever their names.
  const cPuzzleSetResult r = buildPuzzleFile({{"a.txt", kPuzzle}, {"b.txt", "titel \"Tæl\"\n"}});
  ASSERT_TRUE(r.ok()) << r.error;
  ResourceMap map;
  map.loadBytes(r.file);
  ASSERT_EQ(map.countOf(kPuzzleKey), 2);
  // The record names are compared as single-byte escapes, not as the UTF-8 text of the titles.
  EXPECT_EQ(map.getName(kPuzzleKey, 1), "Kim's f\xF8rste");
  EXPECT_EQ(map.getName(kPuzzleKey, 2), "T\xE6l");
  EXPECT_EQ(shippedSolvedFlags(map), (std::vector<bool>{false, false}));
  const auto image = map.getData(kPuzzleKey, 1);
  ASSERT_TRUE(image);
  EXPECT_EQ(std::string(image->begin(), image->begin() + 4), "FORM");

  const cPuzzleSetResult bad = buildPuzzleFile({{"a.txt", kPuzzle}, {"b.txt", "titel \"x\"\ngadget Xxxx y x 1 y 1\n"}});
  EXPECT_EQ(bad.error.substr(0, 14), "b.txt: linje 2") << bad.error;
}
