/*
 * Keeps the state of the parts tray apart from any window: at construction it lays out every
 * drawer's kinds into pages of slots, and afterwards it tracks the open drawer, each drawer's own
 * page, the current tool, a tool saved while Shift or Control is held, a low-memory flag and the
 * kind named in the information line. Part limits live in the cPartLimits it is given by reference
 * and shares with the worksheet; the tray only forwards calls to it. Each change that a window
 * must redraw goes through notify, which calls the changed callback if one is set. pressButton
 * turns command numbers into tool, drawer and page changes with their sounds, while takePart and
 * the keypad keys record an undo snapshot and mark the document changed before they change a
 * limit.
 */
#include "engine/tray.h"

#include "engine/cycle.h"
#include "engine/invention.h"
#include "engine/memoryprobe.h"
#include "engine/partlimits.h"
#include "engine/undo.h"
#include "engine/worksheet.h"
#include "platform/input.h"
#include "shell/core/alert.h"
#include "sound/soundsystem.h"

namespace {
// Pixels each icon takes beyond its own width when the page's remaining width is counted; also the
// per-slot share handed back when slots are spread.
constexpr int kSlotGap = 3;
constexpr int kLowMemoryAlert = 9;  // string 8009
}  // namespace

// The fallback ignores the kind: every icon is 36 high (v) and 56 wide (h).
cPoint defaultTrayIconSize(int) { return {36, 56}; }

cTray::cTray(cPartLimits& limits, const cIconSize& iconSize)
    : limits_(limits), iconSize_(iconSize ? iconSize : cIconSize(defaultTrayIconSize)) {
  // build reads iconSize_, so it can only run once the members are initialised.
  build();
}

// Worked example for the 350-pixel page area (417 - 67): the first 56-wide icon leaves 350 - 59 =
// 291, so its gap is (3 + 291) / 2 = 147 and its left edge is 67 + 147 = 214.
void cTray::build() {
  const int pageWidth = kPageArea.width(), pageHeight = kPageArea.height();
  for (int d = 0; d < kDrawerCount; ++d) {
    cTrayDrawer& drawer = drawers_[size_t(d)];
    // Resets the drawer, so its pages and open page start empty before its kinds are added.
    drawer = {};
    // Starting true makes the first kind open a page, so pages.back() below is only read once a
    // page exists; the || short-circuits before it.
    bool breakNext = true;
    for (const int8_t entry : drawerKinds(d)) {
      if (entry == kPageBreak) {
        breakNext = true;
        continue;
      }
      const cPoint icon = iconSize_(entry);
      if (breakNext || drawer.pages.back().widthLeft < icon.h + kSlotGap) {
        drawer.pages.push_back({{}, pageWidth});
        breakNext = false;
      }
      cTrayPage& page = drawer.pages.back();
      page.widthLeft -= icon.h + kSlotGap;
      cTraySlot slot;
      slot.kind = entry;
      // The page area is 40 high, so a 36-high icon starts at 51 + 2 = 53 and ends at 89.
      const int top = kPageArea.top + (pageHeight - icon.v) / 2;
      // Left and right start at 0 and 56 only to carry the width; the spreading loop sets the real
      // edges.
      slot.rect = cRect(top, 0, top + icon.v, icon.h);
      page.slots.push_back(slot);
      // Spread the page's slots evenly over its width.
      const int n = int(page.slots.size());
      // The 3 pixels per slot already taken from widthLeft are given back and the total shared
      // over n + 1 gaps; e.g. three 56-wide icons leave 173, so the gap is (9 + 173) / 4 = 45.
      const int gap = (kSlotGap * n + page.widthLeft) / (n + 1);
      int left = kPageArea.left + gap;
      // Every slot on the page is placed again after each addition, so the positions that stay are
      // those computed after the page's last slot.
      for (cTraySlot& s : page.slots) {
        const int width = s.rect.width();
        s.rect.left = int16_t(left);
        s.rect.right = int16_t(left + width);
        left += width + gap;
      }
    }
  }
}

void cTray::selectTool(int tool) {
  // Values outside kArrowTool..kHandTool are ignored, and choosing the current tool again sends no
  // redraw.
  if (tool < kArrowTool || tool > kHandTool || tool == tool_) return;
  tool_ = tool;
  notify();
}

const cTrayPage& cTray::currentPage() const {
  // Relies on the open drawer having at least one page; openDrawer refuses drawers without pages.
  const cTrayDrawer& d = drawers_[size_t(drawer_)];
  return d.pages[size_t(d.page)];
}

bool cTray::openDrawer(int index) {
  // A drawer with no pages is refused so currentPage always has a page to return.
  if (index < 0 || index >= kDrawerCount || drawers_[size_t(index)].pages.empty()) return false;
  drawer_ = index;
  notify();
  return true;
}

bool cTray::showPage(int page) {
  cTrayDrawer& d = drawers_[size_t(drawer_)];
  if (page < 0 || page >= int(d.pages.size())) return false;
  // The page is stored in the drawer itself, so switching drawers and back returns to the page
  // last shown there.
  d.page = page;
  notify();
  return true;
}

const cTraySlot* cTray::slotAt(cPoint point) const {
  for (const cTraySlot& s : currentPage().slots)
    if (s.rect.contains(point)) return &s;
  return nullptr;
}

// Searches drawer by drawer, page by page, returning the first match; each output pointer may be
// null when that part is not wanted.
bool cTray::findKind(int kind, int* drawer, int* page, int* slot) const {
  for (int d = 0; d < kDrawerCount; ++d) {
    const cTrayDrawer& dr = drawers_[size_t(d)];
    for (size_t p = 0; p < dr.pages.size(); ++p)
      for (size_t s = 0; s < dr.pages[p].slots.size(); ++s)
        if (dr.pages[p].slots[s].kind == kind) {
          if (drawer) *drawer = d;
          if (page) *page = int(p);
          if (slot) *slot = int(s);
          return true;
        }
  }
  return false;
}

cTraySlide cTray::pressButton(int command) {
  switch (command) {
    // The arrow tool button changes the tool without any sound.
    case kCmdArrowTool:
      selectTool(kArrowTool);
      return cTraySlide::none;
    case kCmdEraserTool:
    case kCmdHandTool:
      playSound(kSndButtonClick);
      selectTool(command == kCmdEraserTool ? kEraserTool : kHandTool);
      return cTraySlide::none;
    case kCmdPreviousPage:
    case kCmdNextPage: {
      // On the last page, next gives a page past the end; showPage refuses it, so no sound plays
      // and nothing slides.
      const int to = pageNumber() + (command == kCmdNextPage ? 1 : -1);
      if (!showPage(to)) return cTraySlide::none;
      playSound(kSndPageSlide);
      return cTraySlide::page;
    }
    default:
      break;
  }
  // The seven drawer tabs are numbered from kCmdFirstDrawer, so 1511 opens drawer index 3; any
  // other unknown command falls out here and does nothing.
  const int d = command - kCmdFirstDrawer;
  if (d < 0 || d >= kDrawerCount) return cTraySlide::none;
  playSound(kSndButtonClick);
  // The tab of the drawer already open still clicks but does not slide.
  if (d == drawer_) return cTraySlide::none;
  openDrawer(d);
  playSound(kSndDrawerSlide);
  return cTraySlide::drawer;
}

int16_t cTray::limit(int kind) const { return limits_.limit(kind); }

void cTray::returnPart(int kind) {
  // Only kinds with a limit get a part back; unlimited kinds are left untouched.
  if (!limits_.hasLimit(kind)) return;
  limits_.returnPart(kind);
  notify();
}

void cTray::changeLimit(int kind, int delta) {
  // Kinds that have no slot in the tray are ignored.
  if (!findKind(kind, nullptr, nullptr, nullptr)) return;
  const int16_t before = limits_.limit(kind);
  limits_.changeLimit(kind, delta);
  // A redraw is asked for only when the limit actually changed.
  if (limits_.limit(kind) != before) notify();
}

void cTray::clearLimits() {
  limits_.clear();
  notify();
}

int cTray::limitCount() const { return limits_.limitCount(); }

void cTray::setLowMemory(bool low) {
  if (low == lowMemory_) return;
  lowMemory_ = low;
  notify();
}

void cTray::showKindName(int kind) {
  if (kind == shownKind_) return;
  shownKind_ = kind;
  notify();
}

cTakeResult cTray::takePart(const cTraySlot& slot, cWorksheetPane& worksheet, bool surfaceTooSmall) {
  // Outside editing nothing happens at all, not even the tool change.
  if (!isEditing()) return cTakeResult::nothing;
  // The arrow tool and the cleared selection come before the limit and memory checks, so they
  // happen even when no part is taken.
  selectTool(kArrowTool);
  worksheet.clearSelection();
  worksheet.flush(1);
  // A limit of 0 means none left; -1 means unlimited and passes this check.
  if (limit(slot.kind) == 0) return cTakeResult::none;
  // Memory counts as low when the probe fails for the invention's current size, or when the caller
  // says the surface is too small.
  const bool low = !memoryProbe(uint32_t(inventionSize(worksheet))) || surfaceTooSmall;
  if (low) {
    setLowMemory(true);
    cAlert().show(kLowMemoryAlert);
    return cTakeResult::lowMemory;
  }
  // The snapshot comes before the limit drops, so undoing brings the count back.
  undoStore().snapshot(worksheet);
  worksheet.host().documentChanged();
  // Unlimited kinds stay at -1; only a limited kind loses one part.
  if (limits_.hasLimit(slot.kind)) {
    limits_.changeLimit(slot.kind, -1);
    notify();
  }
  return cTakeResult::taken;
}

// Returns true when the tray took the key, false to let it go elsewhere.
bool cTray::keyDown(int key, bool editing, const cPoint* hovered, cWorksheetPane* worksheet) {
  switch (key) {
    case vk::shift:
    case vk::control:
      // Control lends the hand at any time, but Shift lends the eraser only while editing.
      if (key == vk::shift && !editing) return false;
      // Key repeats, or a second modifier while one is held, keep the first saved tool, so
      // releasing restores the tool chosen before any modifier.
      if (savedTool_ == kNoSavedTool) {
        savedTool_ = tool_;
        selectTool(key == vk::shift ? kEraserTool : kHandTool);
      }
      return true;
    case vk::add:
    case vk::subtract: {
      if (!editing || !hovered) return false;
      const cTraySlot* slot = slotAt(*hovered);
      if (!slot) return false;
      // An unlimited slot ignores minus: no undo step for nothing.
      if (key == vk::subtract && !limits_.hasLimit(slot->kind)) return true;
      // Without a worksheet the limit still changes, but no undo step is recorded.
      if (worksheet) {
        undoStore().snapshot(*worksheet);
        worksheet->host().documentChanged();
      }
      // Plus on an unlimited kind (-1) gives 0; minus on 0 gives -1 again, as the tray tests
      // check.
      changeLimit(slot->kind, key == vk::add ? 1 : -1);
      return true;
    }
    default:
      return false;
  }
}

bool cTray::keyUp(int key) {
  // Either modifier's release restores the saved tool, whichever key saved it.
  if (key != vk::shift && key != vk::control) return false;
  if (savedTool_ == kNoSavedTool) return false;
  const int back = savedTool_;
  savedTool_ = kNoSavedTool;
  selectTool(back);
  return true;
}
