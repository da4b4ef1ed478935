// The tray's picture: everything the tray window shows, drawn on an 8-bit
// surface of 449 x 93 from the tray's frame sets, so that the window only
// copies it and tests can look at it without a window.
//
// Frame sets (artwork library):
//   600  1 the tray's body
//   601  1/2 arrow up/down, 3/4 eraser up/down, 5/6 hand up/down
//   602  1-7 the drawer tabs closed, 8-14 open
//   603  1/2 previous page enabled/disabled, 3/4 next page enabled/disabled
//   604  the page indicator's digits 0-5 (frame = digit + 1)
//   605  1 the cover of a slot; 2-11 the count's digits (frame = digit + 2)
//   606  the kinds' icons (frame = kind number)
//
// A slot's count is drawn over the icon's bottom-right corner: the last
// digit rightmost, each further digit one digit width to the left.
#pragma once

#include <cstdint>

#include "engine/tray.h"
#include "graphics/frameset.h"

class CWinGDib;

enum : uint16_t {
  kTrayBodySet = 600,
  kTrayToolSet = 601,
  kTrayTabSet = 602,
  kTrayPageButtonSet = 603,
  kTrayIndicatorSet = 604,
  kTrayMarkerSet = 605,
  kTrayIconSet = 606,
};

class cTrayPicture {
 public:
  cTrayPicture();

  // The icon sizes the tray lays its pages out with (height, width).
  cPoint iconSize(int kind) const;
  cTray::cIconSize iconSizes() const {
    return [this](int kind) { return iconSize(kind); };
  }

  // The whole tray.
  void draw(const cTray& tray, CWinGDib& surface) const;
  // One page of the open drawer into the page area, shifted right by dx
  // (the slide draws two pages side by side).
  void drawPage(const cTray& tray, int page, int dx, CWinGDib& surface) const;
  // The page area in one grey (the slide's intermediate picture).
  static void greyPageArea(CWinGDib& surface);
  // The information line: the kind's name (string 2500 + kind), or nothing.
  void drawInfoLine(const cTray& tray, CWinGDib& surface) const;

 private:
  void drawSlot(const cTray& tray, const cTraySlot& slot, int dx, CWinGDib& surface) const;
  cFrameSet body_, tools_, tabs_, pageButtons_, indicator_, markers_, icons_;
};
