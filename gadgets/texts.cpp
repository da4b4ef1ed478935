/*
 * Three text gadgets. The notice board shows its multi-line text while input 0 is nonzero. When it
 * is saved, its CR LF pairs become spaces and their offsets go into the boolean settings; they are
 * turned back into line breaks when the record is read. The text line shows the text that input 0
 * chooses, and when that text starts with '@' it asks before starting the program the text names.
 * The label sizes its bounds to its text and font, and redraws after its dialog is saved.
 */
#include "gadgets/texts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "base/text.h"
#include "engine/cycle.h"
#include "engine/kinds.h"
#include "engine/worksheet.h"
#include "gadgets/displaykit.h"
#include "graphics/textdraw.h"
#include "platform/platform.h"

namespace {

// The view stops at the first NUL or at capacity, whichever comes first, so a full buffer without
// a terminator is not read past its end.
std::string_view settingsText(const char* text, size_t capacity) { return {text, strnlen(text, capacity)}; }

}  // namespace

// ---- cTextBox ----

namespace {

constexpr char kNoticeDefault[] = "Du kan skrive\r\n4 linier tekst\r\npå denne\r\nopslagstavle.";
// The text's area, relative to the gadget's position.
constexpr cRect kNoticeArea{8, 15, 80, 178};
// Line breaks are looked for in the first 239 characters only.
constexpr int kCountedCharacters = kSingleTextLength - 1;
constexpr int kStoredBreaks = 4;
// Marks an unused offset slot; being above kCountedCharacters, it fails the range test in
// restoreLineBreaks and is skipped.
constexpr uint8_t kNoBreak = 255;

}  // namespace

cTextBox::cTextBox(cPoint dropPoint) : cKind(dropPoint) {
  singleText = true;
  std::string text = utf8ToCp1252(kNoticeDefault);
  // Copies the converted text, with its terminating NUL, into the start of the text block.
  std::memcpy(settings.texts, text.c_str(), text.size() + 1);
}

cTextBox::cTextBox(const cGadgetRecord& record) : cKind(record) {
  singleText = true;
  // A loaded record carries its line breaks as spaces plus offsets, and they are put back here.
  restoreLineBreaks();
}

// Clears every offset slot, then turns each CR LF pair in the counted range into two spaces and
// records where the first four began; for "ab\r\ncd" it stores 2 and leaves "ab  cd". Pairs after
// the fourth keep no offset, so their breaks are lost.
void cTextBox::storeLineBreaks() {
  char* t = settings.texts;
  int stored = 0;
  for (uint8_t& b : settings.bools) b = kNoBreak;
  for (int i = 0; i + 1 < kCountedCharacters; ++i) {
    if (t[i] != '\r' || t[i + 1] != '\n') continue;
    if (stored < kStoredBreaks) settings.bools[stored++] = static_cast<uint8_t>(i);
    t[i] = t[i + 1] = ' ';
    ++i;
  }
  // Pairs beyond the counted characters become spaces as well.
  for (int i = kCountedCharacters; i + 1 < kSingleTextLength; ++i)
    if (t[i] == '\r' && t[i + 1] == '\n') t[i] = t[i + 1] = ' ';
  // The marker tells restoreLineBreaks that the bools hold offsets.
  settings.flags32 = kLineBreakMarker;
}

void cTextBox::restoreLineBreaks() {
  // Without the marker the bools hold no offsets, so the text is left as it is.
  if (settings.flags32 != kLineBreakMarker) return;
  settings.flags32 = 0;
  char* t = settings.texts;
  for (uint8_t& offset : settings.bools) {
    // A pair is restored only where both characters are still spaces, so text edited since the
    // save is not overwritten.
    if (offset < kCountedCharacters && t[offset] == ' ' && t[offset + 1] == ' ') {
      t[offset] = '\r';
      t[offset + 1] = '\n';
    }
    offset = 0;  // the offsets belong to the file only
  }
}

int cTextBox::writeRecord(std::span<uint8_t> buffer) {
  // storeLineBreaks overwrites the text, bools and flags32; this copy lets the bools and flags be
  // put back afterwards.
  const cSettingsBlock kept = settings;
  storeLineBreaks();
  const int written = cGadget::writeRecord(buffer);
  // The gadget keeps what the file keeps: the first four line breaks.
  restoreLineBreaks();
  // restoreLineBreaks zeroed the offsets, so the gadget's own bools and flags are returned here.
  std::copy(std::begin(kept.bools), std::end(kept.bools), settings.bools);
  settings.flags32 = kept.flags32;
  return written;
}

void cTextBox::step() {
  // Redraws only when the shown state flips, so a steady input causes no redraw.
  const bool shown = inputValue(0) != 0.0;
  if (shown == boolOut) return;
  boolOut = shown;
  invalidate();
}

void cTextBox::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  if (!isRunning() || !boolOut) return;
  drawTextClipped(surface, clip, CWFont::helvetica16(), settingsText(settings.texts, kSingleTextLength),
                  kNoticeArea.offsetBy(position), rgb(0, 0, 0), kTextCenter | kTextWordBreak | kTextNoPrefix);
}

// ---- cTextLine ----

namespace {

constexpr int kTextLineLeftMargin = 17;
constexpr int kTextLineRightMargin = 6;

// Asks before a program named by a text is started: a text anyone may have
// typed into an invention must not start programs behind the child's back.
void offerToStart(const std::string& program) {
  // The CP1252 text is converted to UTF-8 for both the question and the launch; any answer but yes
  // ends here, and a failed launch shows a warning.
  const std::string name = cp1252ToUtf8(program);
  cMessageRequest ask;
  ask.text = "Opfindelsen vil starte programmet \"" + name + "\". Vil du det?";
  ask.buttons = cMessageButtons::yesNo;
  ask.icon = cMessageIcon::question;
  if (platform().ui().messageBox(ask) != cMessageResult::yes) return;
  // The whole name is the program: nothing of it is split into arguments.
  if (platform().launcher().launch(name, {})) return;
  cMessageRequest failed;
  failed.text = "Programmet \"" + name + "\" kunne ikke startes.";
  failed.icon = cMessageIcon::warning;
  platform().ui().messageBox(failed);
}

}  // namespace

cTextLine::cTextLine(cPoint dropPoint) : cKind(dropPoint) {
  for (int i = 0; i < kTextCount; ++i) std::snprintf(settings.text(i), kTextLength, "Linie %d", i + 1);
}

std::string cTextLine::programOf(const char* text) {
  // Texts that do not start with '@' name no program. After the '@' at most kProgramCharacters are
  // taken, and leading and trailing spaces are trimmed: "@ ab " gives "ab".
  std::string_view t = settingsText(text, kTextLength);
  if (t.empty() || t.front() != '@') return {};
  t.remove_prefix(1);
  t = t.substr(0, kProgramCharacters);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

void cTextLine::readInputs() {
  cGadget::readInputs();
  // -1 is the no-text index, so the next step with an input of 1 or more sees a change.
  integerValue = -1;
}

void cTextLine::step() {
  // An input of 1.7 floors to 1 and gives index 0; inputs below 1 give -1 or less, which shows
  // nothing. The program is offered only when the index changes, and only while running.
  const int32_t i = saturatingInt(std::floor(inputValue(0))) - 1;
  if (i == integerValue) return;
  integerValue = i;
  invalidate();
  if (i < 0 || i >= kTextCount || !isRunning()) return;
  if (const std::string program = programOf(settings.text(i)); !program.empty()) offerToStart(program);
}

void cTextLine::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, 1, surface, clip);
  if (!isRunning() || integerValue < 0 || integerValue >= kTextCount) return;
  // At most kShownCharacters are drawn, centred in green on one line between the two margins.
  const std::string_view text = settingsText(settings.text(integerValue), kShownCharacters);
  cRect area = worksheetRect();
  area.left = int16_t(area.left + kTextLineLeftMargin);
  area.right = int16_t(area.right - kTextLineRightMargin);
  drawTextClipped(surface, clip, CWFont::helvetica16Bold(), text, area, rgb(0, 255, 0),
                  kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix);
}

// ---- cTextLabel ----

namespace {

constexpr int kLabelMarginH = 2;
constexpr int kLabelMarginV = 6;

const CWFont& labelFont(const cGadget& g) {
  // A bools[0] of 1 picks the larger font; any other value picks the bold 16-point one.
  return g.settings.bools[0] == 1 ? CWFont::helvetica24() : CWFont::helvetica16Bold();
}

// Both constructors build the plain cGadget base, so the type code and text number are set here
// from the label's plan and its registered kind.
void labelKind(cGadget& g) {
  g.typeCode = cTextLabel::kPlan.typeCode;
  g.textNumber = static_cast<int16_t>(kindByCode(g.typeCode)->textNumber);
}

}  // namespace

cTextLabel::cTextLabel(cPoint dropPoint) {
  labelKind(*this);
  std::strcpy(settings.text(0), "Etiket");
  // Measuring comes before centring, so centreOn works from the text's size.
  measure();
  centreOn(dropPoint);
  position.v = int16_t(position.v - kRaise);
  invalidate();
}

cTextLabel::cTextLabel(const cGadgetRecord& record) : cGadget(record) {
  labelKind(*this);
  measure();
  invalidate();
}

void cTextLabel::measure() {
  const cSpriteSize extent = textExtent(labelFont(*this), settingsText(settings.text(0), kTextLength));
  // Bounds are top, left, bottom, right: text 40 wide and 18 high gives bounds 30 high and 44
  // wide.
  bounds = {0, 0, extent.height + 2 * kLabelMarginV, extent.width + 2 * kLabelMarginH};
}

void cTextLabel::saveDialog(cGadgetDialog& dialog) {
  cGadget::saveDialog(dialog);
  // The old area is invalidated before remeasuring and the new one after, so a label that shrinks
  // leaves no trace behind.
  invalidate();
  measure();
  reset();
  invalidate();
  if (cWorksheetPane* ws = theWorksheet()) ws->redrawAll();
}

void cTextLabel::draw(CWinGDib& surface, const cRect& clip) {
  const cRect area = worksheetRect().grownBy(0);
  // The text is inset by the same margins that measure added.
  const cRect inner{area.top + kLabelMarginV, area.left + kLabelMarginH, area.bottom - kLabelMarginV,
                    area.right - kLabelMarginH};
  drawTextClipped(surface, clip, labelFont(*this), settingsText(settings.text(0), kTextLength), inner,
                  rgb(0, 0, 0), kTextLeft | kTextSingleLine | kTextNoPrefix);
}
