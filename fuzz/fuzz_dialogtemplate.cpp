// Dialog templates against arbitrary bytes: a template read, written out
// again as an extended template, reads back the same; the look-ups and the
// conversion to pixels work on whatever was read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/dialogtemplate.h"
#include "shell/core/strings.h"

namespace {

class cWriter {
 public:
  std::vector<uint8_t> out;
  void u8(uint8_t v) { out.push_back(v); }
  void u16(uint16_t v) {
    u8(uint8_t(v));
    u8(uint8_t(v >> 8));
  }
  void u32(uint32_t v) {
    u16(uint16_t(v));
    u16(uint16_t(v >> 16));
  }
  void text(const std::string& s) {
    for (char16_t c : utf8ToUtf16(s)) u16(c);
    u16(0);
  }
  void align4() {
    while (out.size() % 4) u8(0);
  }
};

std::vector<uint8_t> writeExtended(const cDialogTemplate& t) {
  cWriter w;
  w.u16(1);
  w.u16(0xFFFF);
  w.u32(t.helpId);
  w.u32(t.exStyle);
  w.u32(t.style);
  w.u16(uint16_t(t.items.size()));
  for (int16_t v : {t.x, t.y, t.cx, t.cy}) w.u16(uint16_t(v));
  w.u16(0);  // menu
  w.u16(0);  // class
  w.text(t.title);
  if (t.style & kDsSetFont) {
    w.u16(t.pointSize);
    w.u16(t.weight);
    w.u8(t.italic);
    w.u8(0);
    w.text(t.typeface);
  }
  for (const cDialogItemTemplate& i : t.items) {
    w.align4();
    w.u32(i.helpId);
    w.u32(i.exStyle);
    w.u32(i.style);
    for (int16_t v : {i.x, i.y, i.cx, i.cy}) w.u16(uint16_t(v));
    w.u32(i.id);
    w.text(i.className);
    if (i.textNumber) {
      w.u16(0xFFFF);
      w.u16(*i.textNumber);
    } else {
      w.text(i.text);
    }
    w.u16(uint16_t(i.creationData.size()));
    for (uint8_t b : i.creationData) w.u8(b);
  }
  return w.out;
}

bool same(const cDialogItemTemplate& a, const cDialogItemTemplate& b) {
  return a.helpId == b.helpId && a.exStyle == b.exStyle && a.style == b.style && a.x == b.x && a.y == b.y &&
         a.cx == b.cx && a.cy == b.cy && a.id == b.id && a.className == b.className && a.text == b.text &&
         a.textNumber == b.textNumber && a.creationData == b.creationData;
}

// The plain form has no help ids, weight or italic; they read as 0.
bool same(const cDialogTemplate& a, const cDialogTemplate& b) {
  if (a.helpId != b.helpId || a.exStyle != b.exStyle || a.style != b.style || a.x != b.x || a.y != b.y ||
      a.cx != b.cx || a.cy != b.cy || a.title != b.title || a.pointSize != b.pointSize ||
      a.weight != b.weight || a.italic != b.italic || a.typeface != b.typeface || a.items.size() != b.items.size())
    return false;
  for (size_t i = 0; i < a.items.size(); ++i)
    if (!same(a.items[i], b.items[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so that a read past it is seen.
  const std::vector<uint8_t> bytes(data, data + size);
  const std::optional<cDialogTemplate> t = parseDialogTemplate(bytes);
  if (!t) return 0;
  const std::vector<uint8_t> written = writeExtended(*t);
  const std::optional<cDialogTemplate> again = parseDialogTemplate(written);
  if (!again || !again->extended || !same(*again, *t)) std::abort();
  if (writeExtended(*again) != written) std::abort();

  const cDialogBaseUnits base = dialogBaseUnits(size > 0 ? data[0] * 8 : 0, size > 1 ? data[1] : 13);
  for (const cDialogItemTemplate& i : t->items) {
    if (t->item(i.id) == nullptr || t->item(i.id)->id != i.id) std::abort();
    (void)itemPixelRect(i, base);
    (void)isWindowClass(i.className, "Button");
  }
  return 0;
}
