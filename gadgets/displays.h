// The displays: gadgets that show what an invention computes. None has an output.
//
//   cDisplay           "disp"  artwork 1013 (+ characters 100)  pin 0 in (4,21)
//   cDisplay10         "di10"  artwork 1014 (+ characters 100)  pin 0 in (4,21)
//   cLightBulb         "bulb"  artwork 1016                     pin 0 in (20,55)
//   cRGBDisplay        "rgbd"  artwork 1018                     pins 0 red (3,14), 1 green (3,41), 2 blue (3,67)
//   cGraphicProjector  "GrPr"  artwork 1050 (+ pictures 200-205) pin 0 in (4,87)
//   cStripChart        "StCh"  artwork 1049                     pins 0 value (4,96), 1 clear (17,4)
//
// The number windows show their number only while the invention runs:
//   disp  the input rounded to a whole number, -99 ... 999 without leading
//         zeros; anything else shows the error marker;
//   di10  the input as the shared number formatter writes it, ten characters.
// The character set 100: digit d is frame d + 1, "-" 11, "+" 12, "." 13, "E" 14.
//
// The projector: values[0] the picture set (0 "Månefaser" ... 5
// "Rockstjerne", artwork 200 + set), bools[0] 0 "En omgang" (only 1 ... n
// show a picture) or 1 "Gentag" (larger numbers wrap around to 1 ... n).
//
// The chart: texts[0] low value ("Fra", "0"), texts[1] high value ("Til",
// "100"), texts[2] a length in hours ("1"); values[0] the length from the
// list (0 "10 sekunder", 1 "1 minut" (default), 2 "10 minutter", 3 "1 time");
// bools[0] 0 the list's length, 1 the typed hours. A 120 x 80 plot of the
// value over that length; a true "clear" input wipes it and starts again.
#pragma once

#include <array>
#include <cstdint>

#include "engine/gadget.h"
#include "gadgets/kindshare.h"
#include "graphics/wingdib.h"

// The characters of both number windows.
inline constexpr cKindArt kDisplayCharacters{.artwork = 100};

class cDisplay : public cKind<cGadget, cKindArt{.artwork = 1013, .positionTable = 1013},
                              cKindPlan{.typeCode = "disp"_tc, .startFresh = true}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void step() override;

 private:
  cKindHold characters_{gKindShare<kDisplayCharacters>};
};

class cDisplay10 : public cKind<cGadget, cKindArt{.artwork = 1014, .positionTable = 1014},
                                cKindPlan{.typeCode = "di10"_tc, .startFresh = true}> {
 public:
  static constexpr int kCharacters = 10;

  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void reset() override;
  void step() override;

  // What the window shows: the number as the formatter wrote it at the last change.
  char shown[kCharacters + 1] = {};

 private:
  int decimals_ = 0;  // the formatter's remembered decimals, since Run
  cKindHold characters_{gKindShare<kDisplayCharacters>};
};

class cLightBulb : public cKind<cGadget, cKindArt{.artwork = 1016}, cKindPlan{.typeCode = "bulb"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void step() override;
};

// The colour mixer starts fresh, so that inputs that never change still give their colour.
class cRGBDisplay : public cKind<cGadget, cKindArt{.artwork = 1018}, cKindPlan{.typeCode = "rgbd"_tc, .startFresh = true}> {
 public:
  // The colour window of frame 1, relative to the gadget's position.
  static constexpr cRect kWindow{12, 22, 68, 70};

  explicit cRGBDisplay(cPoint dropPoint);
  explicit cRGBDisplay(const cGadgetRecord& record);
  void draw(CWinGDib& surface, const cRect& clip) override;
  void reset() override;
  void step() override;

  void setColour(uint32_t c);
  uint32_t colour = 0;  // 0x00BBGGRR
  // The palette indices that mix the colour, 8 x 8 in row order.
  std::array<uint8_t, 64> pattern{};
};

// The colour mixing pattern: 64 palette indices whose average follows the
// colour (0x00BBGGRR) as closely as the colour table allows, pixel by pixel.
std::array<uint8_t, 64> colourMixingPattern(uint32_t colour, const cColourTable& table);

class cGraphicProjector : public cKind<cGadget, cKindArt{.artwork = 1050}, cKindPlan{.typeCode = "GrPr"_tc}> {
 public:
  static constexpr int kSets = 6;
  static constexpr int kPictureCounts[kSets] = {8, 5, 12, 8, 10, 7};

  using cKind::cKind;
  ~cGraphicProjector() override;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void readInputs() override;
  void step() override;

  int pictureCount = 0;

 private:
  cKindShare* pictures_ = nullptr;  // the chosen set's share, held from Run on
};

class cStripChart : public cKind<cGadget, cKindArt{.artwork = 1049, .positionTable = 1049},
                                 cKindPlan{.typeCode = "StCh"_tc}> {
 public:
  static constexpr int kColumns = 120;
  static constexpr int kHeight = 80;
  static constexpr uint32_t kListLengths[4] = {600, 3600, 36000, 216000};

  explicit cStripChart(cPoint dropPoint);
  explicit cStripChart(const cGadgetRecord& record);
  void draw(CWinGDib& surface, const cRect& clip) override;
  void readInputs() override;
  void step() override;

  void clear();

  struct cColumn {
    int8_t min = 127, max = -128;
  };
  double low = 0.0, high = 100.0;
  uint32_t duration = 3600;
  int lastColumn = -1;
  int lastY = -1;
  std::array<cColumn, kColumns> columns{};
  uint32_t chartStart = 0;
};
