// The displays in small inventions: a source on each input, saved and loaded
// before they run.
#include "gadgets/displays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/cycle.h"
#include "gadgets/gadgets_testing.h"
#include "graphics/frameset.h"

using namespace gadgettest;

namespace {

// Tests each display kind by building a small invention around it: a number source wired to each
// given input, the whole saved and loaded again, so the display checked is the one rebuilt from
// its record. Each invention is then run for some milliseconds of the virtual clock and stopped.
// Checks cover what the number windows show, the lamp, the colour mixer and its 64-cell mixing
// pattern, the picture projector, and the strip chart's columns, ranges and lengths. The golden
// tests draw posed gadgets in running mode onto sheets compared with stored images.
constexpr double kNaN = NAN;

// Adds to GadgetTest a builder for displays with up to three wired inputs, and a helper that
// writes a gadget's text settings.
class Displays : public GadgetTest {
 protected:
  // A display of the kind with a source on each of its first inputs
  // (none: no wire), saved and loaded.
  template <class Kind>
  Kind* display(cTypeCode code, const std::vector<std::optional<double>>& inputs,
                const std::function<void(cGadget&)>& setUp = {}) {
    // place<Kind> already records a failure when the code makes no Kind, so a null return just
    // ends the build.
    auto* g = place<Kind>(code);
    if (!g) return nullptr;
    // setUp runs before the wires and the save, so the settings it writes go into the record the
    // reloaded gadget is made from.
    if (setUp) setUp(*g);
    for (size_t i = 0; i < inputs.size(); ++i) {
      // Each slot up to the number of inputs is cleared first, so an input given no value keeps no
      // pointer from an earlier case.
      sources[i] = nullptr;
      if (!inputs[i]) continue;
      sources[i] = source(*inputs[i]);
      wire(sources[i], 0, g, int(i));
    }
    // Ids are taken before the reload because loading makes every gadget again from its record,
    // and the ids are how the new objects are found; a slot with no source gets 0 and is looked up
    // as no gadget.
    const uint32_t keys[] = {g->id, sources[0] ? sources[0]->id : 0, sources[1] ? sources[1]->id : 0,
                             sources[2] ? sources[2]->id : 0};
    reloadImage();
    for (int i = 0; i < 3; ++i)
      sources[i] = keys[1 + i] ? dynamic_cast<cTestSource*>(ws->gadgetByKey(keys[1 + i])) : nullptr;
    // A gadget rebuilt as some other class comes back as null.
    return dynamic_cast<Kind*>(ws->gadgetByKey(keys[0]));
  }
  static void setText(cGadget& g, int i, const char* text) {
    // The whole buffer is zeroed and at most kTextLength - 1 bytes are copied, so the text always
    // ends in a terminator and no bytes of an older, longer text remain.
    std::memset(g.settings.text(i), 0, kTextLength);
    std::strncpy(g.settings.text(i), text, kTextLength - 1);
  }

  // Sources of the last display() call, in input order, pointing at the reloaded gadgets; tests
  // change their value to feed the display new numbers while it runs.
  cTestSource* sources[3] = {};
};

}  // namespace

// The expected values show rounding half up toward positive infinity (2.5 gives 3, -2.5 gives -2,
// -99.5 gives -99), an error wherever the shown number leaves -99 ... 999, and huge values
// saturating at plus or minus 2147483646, with NaN on the positive side.
TEST_F(Displays, ThreeDigitWindowRoundsHalfUpAndKnowsItsRange) {
  const struct {
    double input;
    int32_t shown;
    bool error;
  } cases[] = {{2.5, 3, false},      {-2.5, -2, false},   {1000, 1000, true},   {-100, -100, true},
               {-7, -7, false},      {999.49, 999, false}, {-99.5, -99, false}, {0.49, 0, false},
               {1e300, 2147483646, true}, {-1e300, -2147483646, true}, {kNaN, 2147483646, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.input));
    // Each case starts from an empty worksheet, so the previous case's display and source are
    // gone.
    ws->removeEverything();
    auto* d = display<cDisplay>("disp"_tc, {c.input});
    ASSERT_NE(d, nullptr);
    // Twenty milliseconds is four cycles of 5 ms.
    runFor(20);
    EXPECT_EQ(d->integerValue, c.shown);
    EXPECT_EQ(d->integerValue > 999 || d->integerValue < -99, c.error);
    stop();
    EXPECT_EQ(d->integerValue, 0) << "Stop clears the window";
  }
}

TEST_F(Displays, ThreeDigitWindowTakesTheFirstValueEvenWhenItIsZero) {
  // startFresh: the first cycle counts every wired input as changed.
  auto* d = display<cDisplay>("disp"_tc, {0.0});
  // A stale 55 is planted before the run, so reading 0 afterwards shows that the first value was
  // taken rather than skipped as unchanged.
  d->integerValue = 55;
  runFor(10);
  EXPECT_EQ(d->integerValue, 0);
  // Changing the reloaded source while running feeds the window 12.4, which rounds to 12.
  sources[0]->value = 12.4;
  runFor(10);
  EXPECT_EQ(d->integerValue, 12);
}

// The ten-character window right-aligns its text in ten places; the expected strings show a plain
// number, exponent form for 123456789, "nan" for NaN, and an empty text after stop.
TEST_F(Displays, TenCharacterWindowShowsTheFormattedNumberOrTheErrorMarker) {
  const struct {
    double input;
    const char* shown;
  } cases[] = {{3.25, "      3.25"}, {-7, "        -7"}, {123456789.0, " 1.235e+08"}, {kNaN, "       nan"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ws->removeEverything();
    auto* d = display<cDisplay10>("di10"_tc, {c.input});
    runFor(20);
    EXPECT_STREQ(d->shown, c.shown);
    stop();
    EXPECT_STREQ(d->shown, "");
  }
}

// After 0.125 has been shown with three decimals, the later 2 is still written as 2.000; stopping
// and running again resets that, so 2 then shows bare.
TEST_F(Displays, TenCharacterWindowNeverShowsFewerDecimalsThanBefore) {
  auto* d = display<cDisplay10>("di10"_tc, {0.125});
  runFor(20);
  sources[0]->value = 2;
  runFor(20);
  EXPECT_STREQ(d->shown, "     2.000");
  stop();
  runFor(20);
  EXPECT_STREQ(d->shown, "         2") << "a new run starts with no decimals";
}

// NaN lights the lamp because it is not zero; an input with no wire leaves the lamp out.
TEST_F(Displays, LampIsLitByAnyValueButZero) {
  const struct {
    std::optional<double> input;
    bool lit;
  } cases[] = {{0.0, false}, {0.001, true}, {-1.0, true}, {kNaN, true}, {std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input ? std::to_string(*c.input) : "no wire");
    ws->removeEverything();
    auto* lamp = display<cLightBulb>("bulb"_tc, {c.input});
    runFor(20);
    EXPECT_EQ(lamp->boolOut, c.lit);
    stop();
    EXPECT_FALSE(lamp->boolOut) << "Stop puts it out";
  }
}

// The expected colours put red in the low byte, green next and blue above it, each channel mapping
// 0 ... 100 to 0 ... 255 with truncation: 50 gives 0x7F, 25 gives 0x3F, and a missing wire or NaN
// adds nothing.
TEST_F(Displays, ColourMixerTurnsNumbersAndTruthsIntoAColour) {
  const struct {
    std::optional<double> red, green, blue;
    uint32_t colour;
  } cases[] = {
      {100.0, 50.0, 0.0, 0x00007FFF},
      {150.0, -3.0, 100.0, 0x00FF00FF},  // beyond 0 ... 100 is held at the ends
      {std::nullopt, 100.0, std::nullopt, 0x0000FF00},
      {kNaN, 0.0, 25.0, 0x003F0000},
      {0.0, 0.0, 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.colour));
    ws->removeEverything();
    auto* mixer = display<cRGBDisplay>("rgbd"_tc, {c.red, c.green, c.blue});
    runFor(20);
    EXPECT_EQ(mixer->colour, c.colour);
    stop();
    EXPECT_EQ(mixer->colour, 0u);
  }
}

TEST_F(Displays, ColourMixerReadsATrueOrFalseSourceAsFullOrNothing) {
  // NOT of a 0 source is true; the gate's pin 1 feeds the mixer's third input, so the full 0xFF
  // lands in the blue byte.
  auto* mixer = place<cRGBDisplay>("rgbd"_tc);
  auto* truth = place("NotG"_tc);  // NOT 0 is true
  wire(source(0), 0, truth, 0);
  wire(truth, 1, mixer, 2);
  runFor(20);
  EXPECT_EQ(mixer->colour, 0x00FF0000u);
}

TEST_F(Displays, ColourMixingPatternAveragesToTheColour) {
  // Each pattern holds 64 palette indices; the mean of their entries' channels must come within 4
  // of the wanted colour in all three channels.
  const cColourTable& table = wingInfo().colourTable();
  for (uint32_t colour : {0x00007FFFu, 0x00808080u, 0x00123456u, 0x00FF0000u, 0x00000000u}) {
    SCOPED_TRACE(std::to_string(colour));
    const std::array<uint8_t, 64> p = colourMixingPattern(colour, table);
    double sum[3] = {};
    for (uint8_t i : p) {
      sum[0] += table[i].red;
      sum[1] += table[i].green;
      sum[2] += table[i].blue;
    }
    EXPECT_NEAR(sum[0] / 64, redOf(colour), 4.0);
    EXPECT_NEAR(sum[1] / 64, greenOf(colour), 4.0);
    EXPECT_NEAR(sum[2] / 64, blueOf(colour), 4.0);
  }
  // A colour of the palette is that entry alone.
  const std::array<uint8_t, 64> red = colourMixingPattern(rgb(255, 0, 0), table);
  for (uint8_t i : red) EXPECT_EQ(i, red[0]);
  EXPECT_EQ(table[red[0]].red, 255);
}

// With Gentag a number wraps into 1 ... count as ((n - 1) mod count) + 1, so set 1's five pictures
// give 2 for 7 and 5 for 10; without it the number passes as it is and only 1 ... count shows a
// picture. 0 and negatives show none, and 8.9 becomes 8.
TEST_F(Displays, ProjectorShowsNumberedPicturesOnceOrOverAndOver) {
  const struct {
    int set;
    bool repeat;
    double input;
    int32_t shown;
    bool picture;
  } cases[] = {
      {1, true, 7, 2, true},     // "Symboler", five pictures: 7 is picture 2
      {1, false, 7, 7, false},   // without "Gentag" nothing
      {1, true, 5, 5, true},     {1, true, 10, 5, true}, {1, true, 0, 0, false},
      {1, true, -3, -3, false},  {0, false, 8.9, 8, true}, {2, false, 12, 12, true},
      {2, true, 13, 1, true},    {5, false, 7, 7, true},  {5, false, 8, 8, false},
      {4, true, kNaN, 6, true},  // not a number counts as the largest, 2147483646
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.set) + (c.repeat ? " Gentag " : " En omgang ") + std::to_string(c.input));
    ws->removeEverything();
    // The set and the repeat switch go in before the save, so the reloaded projector is built with
    // them.
    auto* p = display<cGraphicProjector>("GrPr"_tc, {c.input}, [&](cGadget& g) {
      g.settings.values[0] = c.set;
      g.settings.bools[0] = c.repeat;
    });
    runFor(20);
    EXPECT_EQ(p->pictureCount, cGraphicProjector::kPictureCounts[c.set]);
    EXPECT_EQ(p->integerValue, c.shown);
    EXPECT_EQ(p->integerValue >= 1 && p->integerValue <= p->pictureCount, c.picture);
    stop();
  }
}

TEST_F(Displays, ProjectorSetsHaveTheirPictures) {
  // Set n's pictures are the frame set numbered 200 + n, and its frame count must match
  // kPictureCounts.
  for (int set = 0; set < cGraphicProjector::kSets; ++set) {
    const cFrameSet pictures(uint16_t(200 + set));
    EXPECT_EQ(pictures.frameCount(), cGraphicProjector::kPictureCounts[set]) << set;
    // Every picture lies on the screen of the body.
    const cFrameSet body(1050);
    for (int i = 1; i <= pictures.frameCount(); ++i) {
      const cRect r = pictures.frameRect(i);
      // Intersecting with frame 1 of frame set 1050 leaves a picture unchanged only if it lies
      // wholly inside that frame.
      EXPECT_EQ(r & body.frameRect(1), r) << set << " picture " << i;
    }
  }
}

// List entry 0 is 600 ticks for 10 seconds, 60 ticks a second, so 2000 ms is 120 ticks or 24
// columns. The expectations fit y = 80 * (value - low) / (high - low): 50 on 0 ... 100 plots at
// 40, 90 at 72, and 127 marks an empty column.
TEST_F(Displays, ChartPlotsTheValueOverItsLength) {
  // 10 seconds over 120 columns: a column every 5 ticks.
  auto* chart = display<cStripChart>("StCh"_tc, {50.0, 0.0}, [](cGadget& g) { g.settings.values[0] = 0; });
  runFor(2000);  // 120 ticks: columns 0 ... 23
  EXPECT_EQ(chart->duration, 600u);
  EXPECT_EQ(chart->lastColumn, int(runTicks() / 5));
  EXPECT_EQ(chart->lastY, 40);
  EXPECT_EQ(chart->columns[10].min, 40);
  EXPECT_EQ(chart->columns[10].max, 40);
  EXPECT_EQ(chart->columns[30].min, 127) << "a column not reached yet is empty";

  // A jump is joined to the column before.
  sources[0]->value = 90;
  runFor(100);
  // Finds the first column that reached 72; it must also reach down to 40, the level of the column
  // before the jump.
  int c = 0;
  while (c < chart->lastColumn && chart->columns[size_t(c)].max != 72) ++c;
  EXPECT_EQ(chart->columns[size_t(c)].max, 72);
  EXPECT_EQ(chart->columns[size_t(c)].min, 40) << "the column reaches down to the previous one";
  EXPECT_EQ(chart->columns[size_t(chart->lastColumn)].min, 72) << "later columns join at 72";

  // A full chart stays as it is.
  runFor(10000);
  // Ten more seconds takes the run far past 600 ticks, yet the last column stays at 119, the last
  // of the 120.
  EXPECT_EQ(chart->lastColumn, 119);

  // The clear input wipes it and starts again.
  sources[1]->value = 1;
  // After 50 ms with the clear input at 1 the chart is wiped to -1 and column 5 is empty; once the
  // input falls back to 0, plotting starts again from column 0.
  runFor(50);
  EXPECT_EQ(chart->lastColumn, -1);
  EXPECT_EQ(chart->columns[5].min, 127);
  sources[1]->value = 0;
  runFor(50);
  EXPECT_GE(chart->lastColumn, 0);
}

// List entries 1, 2 and 3 give 3600, 36000 and 216000 ticks; with typed set, the hours text is
// used at 216000 ticks an hour, so 0.5 gives 108000, a negative falls to the minimum of 60, and
// 1e300 saturates at 0xFFFFFFFF. Swapped bounds are put in order, and equal or unreadable bounds
// leave a tiny range about zero.
TEST_F(Displays, ChartRangesAndLengths) {
  const struct {
    const char* low;
    const char* high;
    int list;
    bool typed;
    const char* hours;
    double input;
    double wantLow, wantHigh;
    uint32_t duration;
    int y;
  } cases[] = {
      {"0", "100", 1, false, "1", 25, 0, 100, 3600, 20},
      {"100", "0", 3, false, "1", 25, 0, 100, 216000, 20},        // low and high swapped
      {"5", "5", 2, false, "1", 5, -2e-300, 1e-300, 36000, 2147483646},  // still draws
      {"-10", "10", 1, true, "0.5", 0, -10, 10, 108000, 40},      // typed hours
      {"0", "1", 1, true, "-2", 2, 0, 1, 60, 160},                // at least 60 ticks
      {"abc", "", 1, true, "1e300", 0, -2e-300, 1e-300, 0xFFFFFFFFu, 53},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.low) + " " + c.high + " " + c.hours);
    ws->removeEverything();
    auto* chart = display<cStripChart>("StCh"_tc, {c.input}, [&](cGadget& g) {
      setText(g, 0, c.low);
      setText(g, 1, c.high);
      setText(g, 2, c.hours);
      g.settings.values[0] = c.list;
      g.settings.bools[0] = c.typed;
    });
    runFor(20);
    EXPECT_EQ(chart->low, c.wantLow);
    EXPECT_EQ(chart->high, c.wantHigh);
    EXPECT_EQ(chart->duration, c.duration);
    // The last column follows ticks * 120 / duration, capped at 119; the product is taken in 64
    // bits so that it cannot wrap.
    EXPECT_EQ(chart->lastColumn, int(std::min<uint64_t>(119, uint64_t(runTicks()) * 120 / c.duration)));
    EXPECT_EQ(chart->lastY, c.y);
    // It draws without trouble, the pen held within the plot.
    CWinGDib surface(kWorksheetWidth, kWorksheetHeight, +1);
    chart->draw(surface, surface.bounds());
    stop();
  }
}

TEST_F(Displays, ANewChartHasItsDefaults) {
  // Placed without a reload, so these are the factory's settings for a new chart.
  auto* chart = place<cStripChart>("StCh"_tc);
  EXPECT_STREQ(chart->settings.text(0), "0");
  EXPECT_STREQ(chart->settings.text(1), "100");
  EXPECT_STREQ(chart->settings.text(2), "1");
  EXPECT_EQ(chart->settings.values[0], 1);
  EXPECT_EQ(chart->secondRect, cFrameSet(1049).frameRect(2));
}

namespace {

// The windows show their numbers only while the invention runs.
struct cDrawnRunning {
  // Golden drawings need running mode because the windows show numbers only then; the destructor
  // puts editing back when the scope ends.
  cDrawnRunning() { setMode(cMode::running); }
  ~cDrawnRunning() { setMode(cMode::editing); }
};

cPose shownText(const char* text) {
  // Writes at most 10 characters plus the terminator, the window's full width.
  return [=](cGadget& g) { std::snprintf(dynamic_cast<cDisplay10&>(g).shown, 11, "%s", text); };
}
cPose colour(uint32_t c) {
  return [=](cGadget& g) { dynamic_cast<cRGBDisplay&>(g).setColour(c); };
}
cPose picture(int set, bool repeat, int32_t n) {
  return [=](cGadget& g) {
    g.settings.values[0] = set;
    g.settings.bools[0] = repeat;
    // readInputs runs after the settings are written and before integerValue is set, so it sees
    // the new set, and the number written last is the one drawn.
    g.readInputs();
    g.integerValue = n;
  };
}
// A chart with a curve over `columns` columns.
cPose curve(int columns, double amplitude, int lastY) {
  return [=](cGadget& g) {
    auto& chart = dynamic_cast<cStripChart&>(g);
    for (int c = 0; c < columns; ++c) {
      // For amplitude 30 at column 14 this gives 40 + 30 * sin(1.556), which int truncates to 69.
      const int y = int(40 + amplitude * std::sin(c / 9.0));
      auto& col = chart.columns[size_t(c)];
      // Clamped to the int8_t range before narrowing, so amplitude 200 draws at 127 or -128
      // instead of wrapping.
      col.min = col.max = int8_t(std::clamp(y, -128, 127));
      // Joined the way the chart joins a jump: a column above the previous one reaches down to
      // that one's max, and a column below reaches up to its min.
      if (c > 0) {
        const auto& prev = chart.columns[size_t(c - 1)];
        if (prev.max < col.min) col.min = prev.max;
        else if (prev.min > col.max) col.max = prev.min;
      }
    }
    chart.lastColumn = columns - 1;
    chart.lastY = lastY;
  };
}

}  // namespace

// The second row puts 1000 and -100 beside 105 and 999, so values outside -99 ... 999 are drawn
// next to values inside it.
TEST_F(Displays, GoldenNumberWindowsLampAndMixer) {
  const cDrawnRunning running;
  EXPECT_TRUE(sheetMatches("displays_disp", "disp"_tc,
                           {{value(0), value(7), value(-7), value(42), value(-99)},
                            {value(105), value(999), value(1000), value(-100)}}));
  EXPECT_TRUE(sheetMatches("displays_di10", "di10"_tc,
                           {{shownText("         0"), shownText("      3.25")},
                            {shownText("-123456.78"), shownText(" 1.235e+08")},
                            {shownText("+1.000E-07"), shownText("       nan")}}));
  EXPECT_TRUE(sheetMatches("displays_bulb", "bulb"_tc, {{kAtRest, [](cGadget& g) { g.boolOut = true; }}}));
  EXPECT_TRUE(sheetMatches("displays_rgbd", "rgbd"_tc,
                           {{colour(0), colour(0x00007FFF), colour(0x00FF0000), colour(0x0000FF00)},
                            {colour(0x000000FF), colour(0x00808080), colour(0x00FFFFFF), colour(0x00996633)}}));
}

// One row per set with each picture once, then a row with no picture: at rest, 0, and 6, which
// lies past set 1's five.
TEST_F(Displays, GoldenProjectorEveryPictureOfEverySet) {
  const cDrawnRunning running;
  std::vector<std::vector<cPose>> rows;
  for (int set = 0; set < cGraphicProjector::kSets; ++set) {
    std::vector<cPose> row;
    for (int n = 1; n <= cGraphicProjector::kPictureCounts[set]; ++n) row.push_back(picture(set, false, n));
    rows.push_back(row);
  }
  rows.push_back({kAtRest, picture(1, false, 0), picture(1, false, 6)});  // no picture
  EXPECT_TRUE(sheetMatches("displays_GrPr", "GrPr"_tc, rows));
}

// The last three poses put lastY at 200 and -30, outside 0 ... 80, and overdrive the int8 columns
// with amplitude 200.
TEST_F(Displays, GoldenChart) {
  const cDrawnRunning running;
  EXPECT_TRUE(sheetMatches("displays_StCh", "StCh"_tc,
                           {{kAtRest, curve(1, 0, 40), curve(60, 30, 45), curve(120, 30, 72)},
                            {curve(120, 60, 200), curve(90, 90, -30), curve(50, 200, 80)}}));
}

// The want {3, 2, -7} checks gadget 3's output pin 2 for -7 after 3000 ms, with key 0xFF000000 | n
// naming the n-th gadget of the file; 36 columns after 3000 ms, or 180 ticks, fits 5 ticks a
// column.
TEST_F(Displays, AnInventionWithEveryDisplay) {
  // testdata/gadgets/visere.txt; the keys count the gadgets in file order.
  checkInvention({"visere", 3000, {}, {{3, 2, -7}, {7, 2, 0.25}}});
  auto gadget = [&](int n) { return ws->gadgetByKey(0xFF000000u | uint32_t(n)); };
  EXPECT_EQ(gadget(4)->integerValue, -7);
  EXPECT_STREQ(dynamic_cast<cDisplay10*>(gadget(8))->shown, "      0.25");
  EXPECT_TRUE(gadget(10)->boolOut);
  EXPECT_EQ(dynamic_cast<cRGBDisplay*>(gadget(14))->colour, 0x00007FFFu);
  EXPECT_EQ(gadget(16)->integerValue, 2) << "Symboler with Gentag: 7 is picture 2";
  auto* chart = dynamic_cast<cStripChart*>(gadget(18));
  EXPECT_EQ(chart->lastColumn, 36);
  for (int c = 0; c <= 36; ++c) EXPECT_EQ(chart->columns[size_t(c)].min, 40) << c;
  // checkInvention leaves the run going, so it is stopped here.
  runner->stop();
}

TEST_F(Displays, WhileEditingTheWindowsShowOnlyTheirBody) {
  // A gadget drawn as it stands, on a surface of its own size.
  auto pictureOf = [](cGadget& g) {
    CWinGDib surface(g.bounds.width(), g.bounds.height(), +1);
    surface.fill(0);
    // Offsetting by minus the top and left puts the gadget's corner at the surface origin; cPoint
    // takes the row first.
    g.drawAt(surface, cPoint(int16_t(-g.bounds.top), int16_t(-g.bounds.left)), false);
    return std::vector<uint8_t>(surface.topRowAddress(), surface.topRowAddress() + surface.width() * surface.height());
  };
  const struct {
    cTypeCode code;
    cPose showing;
  } cases[] = {
      {"disp"_tc, value(42)},
      {"di10"_tc, shownText("      3.25")},
      {"StCh"_tc, curve(60, 30, 45)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(typeCodeText(c.code));
    // Two bare gadgets from the factory, not added to the worksheet; only the second is posed, so
    // any difference in their drawings comes from the pose.
    std::unique_ptr<cGadget> rest = mNewGadget(ws, c.code, {100, 100}, {}, false);
    std::unique_ptr<cGadget> shown = mNewGadget(ws, c.code, {100, 100}, {}, false);
    c.showing(*shown);
    EXPECT_EQ(pictureOf(*rest), pictureOf(*shown)) << "editing";
    // In running mode the pose must change the picture, so a window that ignores its value fails
    // here.
    setMode(cMode::running);
    EXPECT_NE(pictureOf(*rest), pictureOf(*shown)) << "running";
    setMode(cMode::editing);
  }
}
