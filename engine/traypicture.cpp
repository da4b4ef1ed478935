/*
 * Paints the tray into an 8-bit palette surface from frame sets: a grey fill, the body, the three
 * tool buttons, the seven drawer tabs, the page buttons and indicator, the open page's slots and
 * the information line, each chosen by the cTray's state. iconSize gives the tray its layout sizes
 * from the icon artwork, so the picture and the tray's slot rectangles agree. drawPage can place a
 * page shifted sideways by dx, and greyPageArea fills the page area without needing a tray.
 */
#include "engine/traypicture.h"

#include <string>

#include "base/text.h"
#include "graphics/textdraw.h"
#include "graphics/wingdib.h"
#include "shell/core/resources.h"
#include "shell/core/strings.h"

namespace {

// Frame `index` of the set with its rectangle's top-left at (left, top).
void drawAt(const cFrameSet& set, int index, int left, int top, const cRect& clip, CWinGDib& surface) {
  // drawFrame takes an offset, so the frame's own top-left is subtracted to put it at (left, top);
  // a frame with an empty rectangle is skipped.
  const cRect r = set.frameRect(index);
  if (r.isEmpty()) return;
  set.drawFrame(index, cPoint(top - r.top, left - r.left), clip, surface);
}

void fill(CWinGDib& surface, const cRect& area, uint8_t index) {
  // Clipped to the surface, then each pixel gets the palette index directly.
  const cRect r = area & surface.bounds();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) *surface.pixelAddress(x, y) = index;
}

}  // namespace

cTrayPicture::cTrayPicture()
    : body_(kTrayBodySet), tools_(kTrayToolSet), tabs_(kTrayTabSet), pageButtons_(kTrayPageButtonSet),
      indicator_(kTrayIndicatorSet), markers_(kTrayMarkerSet), icons_(kTrayIconSet) {}

cPoint cTrayPicture::iconSize(int kind) const {
  const cRect r = icons_.frameRect(kind);
  // An icon missing from the artwork gets the default size.
  if (r.isEmpty()) return defaultTrayIconSize(kind);
  // Height first, then width, matching the cTray size function's v and h.
  return {r.height(), r.width()};
}

void cTrayPicture::draw(const cTray& tray, CWinGDib& surface) const {
  const cRect all = surface.bounds();
  fill(surface, all, nearestIndex(rgb(192, 192, 192)));
  drawAt(body_, 1, 0, 0, all, surface);
  const int tool = tray.currentTool();
  // Each tool has a pair of frames; the higher one of the pair draws the selected tool.
  drawAt(tools_, tool == kArrowTool ? 2 : 1, kArrowToolRect.left, kArrowToolRect.top, all, surface);
  drawAt(tools_, tool == kEraserTool ? 4 : 3, kEraserToolRect.left, kEraserToolRect.top, all, surface);
  drawAt(tools_, tool == kHandTool ? 6 : 5, kHandToolRect.left, kHandToolRect.top, all, surface);
  for (int d = 0; d < kDrawerCount; ++d) {
    const cRect& tab = kDrawerTabs[size_t(d)];
    // Tabs use frames 1 to 7, and the open drawer's tab the frame seven higher; drawer 3 open
    // draws frame 11.
    drawAt(tabs_, d + 1 + (d == tray.currentDrawer() ? kDrawerCount : 0), tab.left, tab.top, all, surface);
  }
  // Frames 1 and 3 are the usable buttons, 2 and 4 the ones with nowhere to go.
  drawAt(pageButtons_, tray.canGoBack() ? 1 : 2, kPreviousPageRect.left, kPreviousPageRect.top, all, surface);
  drawAt(pageButtons_, tray.canGoOn() ? 3 : 4, kNextPageRect.left, kNextPageRect.top, all, surface);
  drawAt(indicator_, tray.pageNumber() + 1, kPageIndicatorRect.left, kPageIndicatorRect.top, all, surface);
  drawPage(tray, tray.pageNumber(), 0, surface);
  drawInfoLine(tray, surface);
}

void cTrayPicture::drawPage(const cTray& tray, int page, int dx, CWinGDib& surface) const {
  const cTrayDrawer& drawer = tray.drawer(tray.currentDrawer());
  // The well of the page area comes from the body; only the part the page covers is drawn.
  const cRect well = kPageArea.grownBy(-1);
  body_.drawFrame(1, cPoint(0, 0), well, surface);
  // A page number out of range leaves only the empty well.
  if (page < 0 || page >= int(drawer.pages.size())) return;
  for (const cTraySlot& slot : drawer.pages[size_t(page)].slots) drawSlot(tray, slot, dx, surface);
}

void cTrayPicture::drawSlot(const cTray& tray, const cTraySlot& slot, int dx, CWinGDib& surface) const {
  const cRect clip = kPageArea.grownBy(-1);
  // offsetBy takes vertical first, so dx moves the slot sideways only.
  const cRect r = slot.rect.offsetBy(cPoint(0, dx));
  drawAt(icons_, slot.kind, r.left, r.top, clip, surface);
  // A covered slot shows the cover marker centred on its icon and no count.
  if (tray.isCovered(slot.kind)) {
    const cRect cover = markers_.frameRect(1);
    drawAt(markers_, 1, r.left + (r.width() - cover.width()) / 2, r.top + (r.height() - cover.height()) / 2,
           clip, surface);
    return;
  }
  int n = tray.limit(slot.kind);
  // Unlimited kinds (-1) show no count; 0 was already drawn as covered.
  if (n <= 0) return;
  const cRect digit = markers_.frameRect(2);
  int right = r.right;
  // Digits go right to left from the slot's bottom-right corner using frames 2 to 11 for 0 to 9; a
  // limit of 12 draws frame 4 and then frame 3 to its left.
  do {
    right -= digit.width();
    drawAt(markers_, n % 10 + 2, right, r.bottom - digit.height(), clip, surface);
    n /= 10;
  } while (n > 0);
}

// Static: fills the inside of the page area with mid grey, with no tray state needed.
void cTrayPicture::greyPageArea(CWinGDib& surface) {
  fill(surface, kPageArea.grownBy(-1), nearestIndex(rgb(128, 128, 128)));
}

void cTrayPicture::drawInfoLine(const cTray& tray, CWinGDib& surface) const {
  const cRect line = kInfoLineRect.grownBy(-1);
  body_.drawFrame(1, cPoint(0, 0), line, surface);
  // A kind of 0 or less leaves the line blank after its background is redrawn.
  if (tray.shownKind() <= 0) return;
  // The kind's name is a string numbered from kKindNameStringBase, turned from UTF-8 into code
  // page 1252 before drawing.
  const std::string name = loadString(uint16_t(kKindNameStringBase + tray.shownKind()));
  const cWinRect rect{line.left + 4, line.top, line.right - 4, line.bottom};
  drawText(surface, CWFont::smallFonts11(), utf8ToCp1252(name), rect, rgb(0, 0, 0),
           kTextLeft | kTextSingleLine | kTextVCenter);
}
