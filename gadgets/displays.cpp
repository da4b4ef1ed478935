/*
 * Steps and draws the display kinds. Each step reacts to its inputs and stores what will be shown:
 * a whole number, a formatted text, a lit flag, a colour pattern, a picture number or plot
 * columns. It invalidates when that may have changed. Each draw paints body frame 1, then works
 * from those stored values. The number windows and the chart add their contents only while
 * running. The projector and the chart derive their working values from the settings in
 * readInputs, where the chart also starts a fresh plot.
 */
#include "gadgets/displays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/cycle.h"
#include "gadgets/displaykit.h"
#include "graphics/frameset.h"
#include "shell/core/numbers.h"

namespace {

constexpr int kDigitFrame = 1;  // digit d is frame d + 1 of the characters
constexpr int kMinusFrame = 11;
constexpr int kPlusFrame = 12;
constexpr int kPointFrame = 13;
constexpr int kExponentFrame = 14;

cKindShare& characters() { return gKindShare<kDisplayCharacters>; }

// A character of the characters set at entry `entry` of the kind's position table.
void drawCharacter(const cGadget& g, const cKindShare& share, int frame, int entry, CWinGDib& surface,
                   const cRect& clip) {
  // The character's place is the gadget's position plus entry `entry` of this kind's position
  // table, so each window's table decides where its character slots sit.
  characters().frames().drawFrame(frame, g.position + share.position(entry), clip, surface);
}

// The frame of a character the ten-character window can show; 0 for a space, -1 for any other.
int characterFrame(char c) {
  if (c >= '0' && c <= '9') return kDigitFrame + (c - '0');
  switch (c) {
    case '-': return kMinusFrame;
    case '+': return kPlusFrame;
    case '.': return kPointFrame;
    case 'E':
    case 'e': return kExponentFrame;
    case ' ': return 0;
    default: return -1;
  }
}

}  // namespace

// ---- cDisplay ----

void cDisplay::step() {
  if (!inputChanged(0)) return;
  // Rounds half up before saturating: 2.5 shows 3 and -2.5 shows -2. Nothing is recomputed unless
  // the input changed.
  integerValue = saturatingInt(std::floor(inputValue(0) + 0.5));
  invalidate();
}

void cDisplay::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  if (!isRunning()) return;
  const int32_t v = integerValue;
  // Only -99 ... 999 fit the three slots; a value outside them shows the error marker alone, with
  // no digits.
  if (v > 999 || v < -99) {
    drawErrorMarker(surface, clip);
    return;
  }
  const int32_t m = v < 0 ? -v : v;
  // Slot 0 holds the minus sign or the hundreds digit, slot 1 holds the tens once m exceeds 9, and
  // slot 2 always holds the units: -45 draws -, 4, 5; 305 draws 3, 0, 5; 7 draws only 7 in slot 2.
  if (v < 0)
    drawCharacter(*this, share(), kMinusFrame, 0, surface, clip);
  else if (m > 99)
    drawCharacter(*this, share(), kDigitFrame + m / 100, 0, surface, clip);
  if (m > 9) drawCharacter(*this, share(), kDigitFrame + m / 10 % 10, 1, surface, clip);
  drawCharacter(*this, share(), kDigitFrame + m % 10, 2, surface, clip);
}

// ---- cDisplay10 ----

void cDisplay10::reset() {
  cGadget::reset();
  // A new run starts with an empty window until the input first changes.
  decimals_ = 0;
  shown[0] = 0;
}

void cDisplay10::step() {
  if (!inputChanged(0)) return;
  numberOut = inputValue(0);
  // Longer texts (many decimals) keep their first ten characters.
  std::snprintf(shown, sizeof shown, "%s", formatNumber(numberOut, decimals_));
  invalidate();
}

void cDisplay10::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  if (!isRunning()) return;
  // Every character is checked before any is drawn, so a text with one unshowable character gives
  // only the error marker, never a partial number.
  for (int k = 0; k < kCharacters && shown[k]; ++k)
    if (characterFrame(shown[k]) < 0) {
      drawErrorMarker(surface, clip);
      return;
    }
  // A space has frame 0 and is skipped, leaving its slot empty while later characters keep their
  // own slot k.
  for (int k = 0; k < kCharacters && shown[k]; ++k)
    if (const int frame = characterFrame(shown[k]); frame > 0) drawCharacter(*this, share(), frame, k, surface, clip);
}

// ---- cLightBulb ----

void cLightBulb::step() {
  // Any non-zero input lights the bulb, NaN included since it compares unequal to 0. The bulb
  // repaints only when its state flips.
  const bool lit = inputValue(0) != 0.0;
  if (lit == boolOut) return;
  boolOut = lit;
  invalidate();
}

void cLightBulb::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, boolOut ? 2 : 1, surface, clip);
}

// ---- cRGBDisplay ----

std::array<uint8_t, 64> colourMixingPattern(uint32_t colour, const cColourTable& table) {
  constexpr int kPixels = 64;
  const int r = redOf(colour), g = greenOf(colour), b = blueOf(colour);
  // The nearest entry of each octant around the colour, and the nearest of all.
  int octantEntry[8] = {}, octantDistance[8];
  std::fill(std::begin(octantDistance), std::end(octantDistance), 1000000);
  int nearest = 0, nearestDistance = 1000000;
  for (int i = 0; i < 256; ++i) {
    const cRGBQuad& e = table[size_t(i)];
    const int dr = e.red - r, dg = e.green - g, db = e.blue - b;
    const int d = dr * dr + dg * dg + db * db;
    // Octant bits 0, 1 and 2 are set when the entry's red, green or blue lies strictly above the
    // colour's, so octant 0 gathers entries at or below it in all three channels.
    const int octant = (e.red > r ? 1 : 0) | (e.green > g ? 2 : 0) | (e.blue > b ? 4 : 0);
    if (d < octantDistance[octant]) {
      octantDistance[octant] = d;
      octantEntry[octant] = i;
    }
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = i;
    }
  }
  std::array<uint8_t, 64> pattern{};
  // Pixel 0 is the single nearest entry; the sums keep the running channel totals of the chosen
  // pixels.
  pattern[0] = static_cast<uint8_t>(nearest);
  int64_t sumR = table[size_t(nearest)].red, sumG = table[size_t(nearest)].green, sumB = table[size_t(nearest)].blue;
  // Each further pixel is the octant candidate that brings the average of the first k + 1 pixels
  // nearest the colour, by the squared error of sum + candidate - n * colour over n squared. In
  // one channel with target 100 and candidates 96 (octant 0) and 112, pixel 0 is 96. Pixel 1 ties
  // at 16 and keeps 96, since a tie keeps the lower octant. Pixel 2 takes 112 (error 1 against
  // 16).
  for (int k = 1; k < kPixels; ++k) {
    const int64_t n = k + 1;
    int best = 0;
    int64_t bestError = 0;
    for (int o = 0; o < 8; ++o) {
      const cRGBQuad& e = table[size_t(octantEntry[o])];
      const int64_t er = sumR + e.red - n * r, eg = sumG + e.green - n * g, eb = sumB + e.blue - n * b;
      const int64_t error = (er * er + eg * eg + eb * eb) / (n * n);
      if (o == 0 || error < bestError) {
        bestError = error;
        best = o;
      }
    }
    const cRGBQuad& e = table[size_t(octantEntry[best])];
    sumR += e.red;
    sumG += e.green;
    sumB += e.blue;
    pattern[size_t(k)] = static_cast<uint8_t>(octantEntry[best]);
  }
  return pattern;
}

// Both constructors start black, so the pattern is valid before the first step.
cRGBDisplay::cRGBDisplay(cPoint dropPoint) : cKind(dropPoint) { setColour(0); }
cRGBDisplay::cRGBDisplay(const cGadgetRecord& record) : cKind(record) { setColour(0); }

void cRGBDisplay::setColour(uint32_t c) {
  colour = c;
  // The pattern is recomputed from the current palette's colour table on each change of colour.
  pattern = colourMixingPattern(c, wingInfo().colourTable());
}

void cRGBDisplay::reset() {
  cGadget::reset();
  setColour(0);
}

void cRGBDisplay::step() {
  // Inputs 0 and 1 are asked first; input 2 only when neither changed.
  const bool changed0 = inputChanged(0), changed1 = inputChanged(1);
  if (!changed0 && !changed1 && !inputChanged(2)) return;
  // An unwired channel stays 0. A numeric input is read as a percentage: NaN gives 0, values are
  // clamped to 0 ... 100, and scaling makes 100 give 65535 and 50 give 32767. Any other input is
  // all or nothing.
  uint32_t channel[3] = {};
  for (int c = 0; c < 3; ++c) {
    const cConnection* w = wireAt(c);
    if (!w) continue;
    const double x = inputValue(c);
    if (producesNumber(*this, c)) {
      const double limited = std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 100.0);
      channel[c] = static_cast<uint32_t>(limited * 655.35);
    } else {
      channel[c] = x != 0.0 ? 65535 : 0;
    }
  }
  // Only the high byte of each 16-bit channel is kept, placed as 0x00BBGGRR: red 100, green 50 and
  // blue 0 give 255, 0x7F00 and 0, so colour 0x007FFF.
  setColour(channel[0] / 256 + (channel[1] & 0xFF00) + channel[2] / 256 * 65536);
  invalidate();
}

void cRGBDisplay::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  // The window is moved to the gadget's position, and the pattern tiles it anchored at the
  // window's corner.
  fillWithPattern(surface, clip, kWindow.offsetBy(position), pattern);
}

// ---- cGraphicProjector ----

cGraphicProjector::~cGraphicProjector() {
  if (pictures_) pictures_->release();
}

void cGraphicProjector::readInputs() {
  cGadget::readInputs();
  // The set is clamped to 0 ... 5, and its picture count comes from kPictureCounts.
  const int set = std::clamp<int32_t>(settings.values[0], 0, kSets - 1);
  pictureCount = kPictureCounts[set];
  cKindShare& wanted = pictureShare(set);
  // A changed set is acquired before the old share is released, so the gadget holds only the
  // chosen set's share; the destructor releases it.
  if (pictures_ != &wanted) {
    wanted.acquire();
    if (pictures_) pictures_->release();
    pictures_ = &wanted;
  }
}

void cGraphicProjector::step() {
  int32_t a = saturatingInt(std::floor(inputValue(0)));
  // In repeat mode (bools[0] 1), positive numbers wrap into 1 ... n: with 8 pictures, 9 shows 1
  // and 16 shows 8. Zero and negatives stay as they are and show no picture.
  if (settings.bools[0] == 1 && a > 0 && pictureCount > 0) a = (a - 1) % pictureCount + 1;
  if (a == integerValue) return;
  integerValue = a;
  invalidate();
}

void cGraphicProjector::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  // Only 1 ... pictureCount select a picture frame; other numbers leave the body empty.
  if (pictures_ && integerValue >= 1 && integerValue <= pictureCount)
    pictures_->draw(*this, integerValue, surface, clip);
}

// ---- cStripChart ----

namespace {

constexpr int kPlotEntry = 0;  // bottom-left corner of the plot area
constexpr int kPenFrame = 3;
// 216000 ticks over 3600 seconds is 60 ticks a second, so kListLengths are 10 seconds, 1 minute,
// 10 minutes and 1 hour.
constexpr uint32_t kTicksPerHour = 216000;

// These are the settings of a newly dropped chart: a plot of 0 ... 100 over the list's one minute.
// A chart made from a record keeps its stored settings.
void chartDefaults(cGadget& g) {
  std::strcpy(g.settings.text(0), "0");
  std::strcpy(g.settings.text(1), "100");
  std::strcpy(g.settings.text(2), "1");
  g.settings.values[0] = 1;
}

double readNumber(const char* text) {
  double x = 0.0;
  // Text that does not start with a number reads as 0. A number followed by other text keeps its
  // leading number, since sscanf stops there.
  if (std::sscanf(text, "%lf", &x) != 1) return 0.0;
  return x;
}

// A column is in the plot when its range touches rows 0 ... kHeight - 1. An empty column (min 127,
// max -128) never is.
bool columnInPlot(const cStripChart::cColumn& c) { return c.min < cStripChart::kHeight && c.max >= 0; }

}  // namespace

cStripChart::cStripChart(cPoint dropPoint) : cKind(dropPoint) {
  chartDefaults(*this);
  secondRect = share().frameRect(2);
}

cStripChart::cStripChart(const cGadgetRecord& record) : cKind(record) { secondRect = share().frameRect(2); }

void cStripChart::readInputs() {
  cGadget::readInputs();
  low = readNumber(settings.text(0));
  high = readNumber(settings.text(1));
  if (settings.bools[0] == 1) {
    // Typed hours become ticks, so 2 hours gives 432000. NaN or non-positive lengths become 0 and
    // huge ones saturate at the largest uint32_t, before the 60-tick floor below.
    const double hours = readNumber(settings.text(2)) * kTicksPerHour;
    duration = std::isnan(hours) || hours <= 0 ? 0 : hours >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(hours);
  } else {
    duration = kListLengths[std::clamp<int32_t>(settings.values[0], 0, 3)];
  }
  // Equal ends would make high - low zero in step; the tiny span keeps that division non-zero.
  if (low == high) {
    low = -2e-300;
    high = 1e-300;
  }
  // Reversed ends are swapped so that larger values always plot higher.
  if (low > high) std::swap(low, high);
  // The floor of 60 ticks also keeps step's division by duration from being zero.
  duration = std::max<uint32_t>(duration, 60);
  // Each Run starts a fresh, empty plot from the current clock.
  clear();
}

void cStripChart::clear() {
  // Empty columns have min above max, and draw skips them.
  columns.fill({});
  lastColumn = lastY = -1;
  chartStart = runClock();
}

void cStripChart::step() {
  // A non-zero clear input wipes the plot and restarts its clock on every step it stays set. A
  // repaint is needed only if a column had been drawn.
  if (inputValue(1) != 0.0) {
    const bool drawn = lastColumn >= 0;
    clear();
    if (drawn) invalidate();
    return;
  }
  // The row is truncated: low 0, high 100 and value 50 give row 40. The column scales elapsed
  // ticks to 120 across duration in 64 bits so that elapsed * 120 cannot overflow: 1800 of 3600
  // ticks gives column 60.
  const int y = saturatingInt(std::trunc((inputValue(0) - low) / (high - low) * kHeight));
  const uint64_t c64 = uint64_t(runClock() - chartStart) * kColumns / duration;
  if (c64 >= kColumns) return;  // a full chart stays as it is
  const int c = int(c64);
  cColumn& col = columns[size_t(c)];
  // Rows beyond int8_t are clamped to -128 ... 127, so an off-plot value still records which side
  // it left by.
  const int8_t kept = static_cast<int8_t>(std::clamp(y, -128, 127));
  col.min = std::min(col.min, kept);
  col.max = std::max(col.max, kept);
  // For example, a previous column at 10 ... 12 followed by a sample at 20 makes this column 12
  // ... 20.
  if (c > 0 && columnInPlot(columns[size_t(c - 1)])) {
    const cColumn& prev = columns[size_t(c - 1)];
    // Joined to the previous column so that the curve has no gaps.
    if (prev.max < col.min)
      col.min = prev.max;
    else if (prev.min > col.max)
      col.max = prev.min;
  }
  // Repaints only when the pen reaches a new column. lastY keeps the row of that column's first
  // sample, where the pen is drawn.
  if (c == lastColumn) return;
  lastColumn = c;
  lastY = y;
  invalidate();
}

void cStripChart::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  if (!isRunning()) return;
  const cPoint corner = position + share().position(kPlotEntry);  // just below the bottom row
  const uint8_t black = nearestIndex(rgb(0, 0, 0));
  // Columns after lastColumn have had no sample since the clear and are skipped.
  for (int c = 0; c <= lastColumn && c < kColumns; ++c) {
    const cColumn& col = columns[size_t(c)];
    if (col.min > col.max || !columnInPlot(col)) continue;
    // Each column becomes a one-pixel-wide black bar over its rows, cut to 0 ... kHeight - 1 and
    // counted up from the corner: rows 10 ... 12 with the corner at v 100 fill v 87 ... 89.
    const int from = std::max<int>(col.min, 0), to = std::max(std::min<int>(col.max, kHeight - 1), from);
    const cRect line{int16_t(corner.v - 1 - to), int16_t(corner.h + c), int16_t(corner.v - from),
                     int16_t(corner.h + c + 1)};
    fillClipped(surface, clip, line, black);
  }
  // The pen sits at the last column, at its row clamped to 0 ... kHeight.
  if (lastColumn >= 0)
    share().frames().drawFrame(kPenFrame, {int16_t(corner.v - 1 - std::clamp(lastY, 0, kHeight)), int16_t(corner.h + lastColumn)},
                               clip, surface);
}
