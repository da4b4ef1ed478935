// The tray of parts: the three editing tools, seven drawers of parts laid
// out in pages, the limit of each part slot, and the tray's keys. This is the
// tray without a window: the editor's tray window draws it and passes its
// presses and keys on; tests drive it directly.
//
// Layout of the tray (449 x 93), left, top, right, bottom:
//   arrow tool 5,18,63,52   eraser 5,54,33,88   hand 35,54,63,88
//   information line 4,3,445,15   page area 67,51,417,91
//   previous page 423,27,444,43   next page 423,65,444,81   indicator 427,48,439,59
//   drawer tabs: kDrawerTabs below.
//
// Pages: the kinds of a drawer are added in table order; a kind goes on the
// last page while the page's remaining width allows its icon width + 3,
// else (or after a page break) a new page starts. After each addition the
// slots of the page are spread: with n slots and w pixels left, the gap is
// (3n + w) / (n + 1), the first slot one gap from the left edge, each
// further one a gap after the previous one's right edge; icons are centred
// vertically.
//
// The limits are the worksheet's (cPartLimits, saved as "numG"); each kind
// has at most one slot in the whole tray.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/types.h"
#include "engine/kinds.h"
#include "engine/worksheetedit.h"

class cPartLimits;
class cWorksheetPane;

inline constexpr int kTrayWidth = 449;
inline constexpr int kTrayHeight = 93;

// Command numbers of the tray's parts.
enum : int {
  kCmdArrowTool = 1505,
  kCmdEraserTool = 1506,
  kCmdHandTool = 1507,
  kCmdFirstDrawer = 1508,  // .. 1514
  kCmdPreviousPage = 1515,
  kCmdNextPage = 1516,
};

// A rectangle given as the tray's table gives it.
constexpr cRect trayRect(int left, int top, int right, int bottom) { return {top, left, bottom, right}; }

inline constexpr cRect kArrowToolRect = trayRect(5, 18, 63, 52);
inline constexpr cRect kEraserToolRect = trayRect(5, 54, 33, 88);
inline constexpr cRect kHandToolRect = trayRect(35, 54, 63, 88);
inline constexpr cRect kInfoLineRect = trayRect(4, 3, 445, 15);
inline constexpr cRect kPageArea = trayRect(67, 51, 417, 91);
inline constexpr cRect kPreviousPageRect = trayRect(423, 27, 444, 43);
inline constexpr cRect kNextPageRect = trayRect(423, 65, 444, 81);
inline constexpr cRect kPageIndicatorRect = trayRect(427, 48, 439, 59);
// The seven drawer tabs, side by side over the page area.
inline constexpr std::array<cRect, kDrawerCount> kDrawerTabs = {
    trayRect(67, 18, 116, 48),  trayRect(117, 18, 166, 48), trayRect(167, 18, 216, 48),
    trayRect(217, 18, 266, 48), trayRect(267, 18, 316, 48), trayRect(317, 18, 366, 48),
    trayRect(367, 18, 416, 48)};

inline constexpr int kNoSavedTool = 3;
inline constexpr int kMaxPages = 6;

struct cTraySlot {
  int kind = 0;
  cRect rect;  // in tray coordinates, inside the page area
};

struct cTrayPage {
  std::vector<cTraySlot> slots;
  int widthLeft = 0;
};

struct cTrayDrawer {
  std::vector<cTrayPage> pages;
  int page = 0;
};

// What pressing on a part slot came to.
enum class cTakeResult : uint8_t {
  nothing,     // no slot there, or not editing
  none,        // the slot's limit is 0
  lowMemory,   // message 8009 was shown
  taken,       // a place tool should now carry the kind
};

// What the tray window is asked to do after a button.
enum class cTraySlide : uint8_t { none, drawer, page };

class cTray {
 public:
  // The icon's width and height of each kind, as the tray's artwork has them.
  using cIconSize = std::function<cPoint(int kind)>;  // v = height, h = width

  cTray(cPartLimits& limits, const cIconSize& iconSize);

  // ---- tools ----
  int currentTool() const { return tool_; }
  void selectTool(int tool);
  int savedTool() const { return savedTool_; }

  // ---- drawers and pages ----
  const cTrayDrawer& drawer(int index) const { return drawers_[size_t(index)]; }
  int currentDrawer() const { return drawer_; }
  const cTrayPage& currentPage() const;
  int pageNumber() const { return drawers_[size_t(drawer_)].page; }
  int pageCount() const { return int(drawers_[size_t(drawer_)].pages.size()); }
  bool canGoBack() const { return pageNumber() > 0; }
  bool canGoOn() const { return pageNumber() + 1 < pageCount(); }
  // A drawer or page of its own (no sound); false when there is none such.
  bool openDrawer(int index);
  bool showPage(int page);
  // The slot of the open page under the point (tray coordinates), or null.
  const cTraySlot* slotAt(cPoint point) const;
  // Where in the whole tray the kind sits: drawer, page and slot, or false.
  bool findKind(int kind, int* drawer, int* page, int* slot) const;

  // A button of the tray (kCmd...): plays its sound, changes the state and
  // says which slide the window should show.
  cTraySlide pressButton(int command);

  // ---- limits (on the worksheet's limits) ----
  int16_t limit(int kind) const;
  void returnPart(int kind);
  void changeLimit(int kind, int delta);
  void clearLimits();
  int limitCount() const;
  // The slot is covered: limit 0, or memory low.
  bool isCovered(int kind) const { return lowMemory_ || limit(kind) == 0; }

  bool lowMemory() const { return lowMemory_; }
  void setLowMemory(bool low);

  // ---- the information line ----
  void showKindName(int kind);
  int shownKind() const { return shownKind_; }

  // ---- pressing on a part (edit mode) ----
  // Steps 1 to 4 of taking a part: arrow tool, selection cleared, then the
  // limit, the memory, an undo step and one part less. `surfaceTooSmall`:
  // the view's surface lacks the window's size.
  cTakeResult takePart(const cTraySlot& slot, cWorksheetPane& worksheet, bool surfaceTooSmall);

  // ---- keys (those the worksheet did not take) ----
  // `hovered`: the point of the cursor in tray coordinates, when over the tray.
  bool keyDown(int key, bool editing, const cPoint* hovered, cWorksheetPane* worksheet);
  bool keyUp(int key);

  // Something the window must redraw changed (drawer, page, limits, tool, memory).
  std::function<void()> changed;

 private:
  void build();
  void notify() {
    if (changed) changed();
  }

  cPartLimits& limits_;
  cIconSize iconSize_;
  std::array<cTrayDrawer, kDrawerCount> drawers_;
  int drawer_ = 0;
  int tool_ = 0;
  int savedTool_ = kNoSavedTool;
  bool lowMemory_ = false;
  int shownKind_ = 0;
};

// The icon sizes the tray is laid out with when no artwork is at hand.
cPoint defaultTrayIconSize(int kind);
