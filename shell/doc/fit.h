// Fitting an invention into a screen size: its extent, the scale and offset
// that gather it into the screen less a margin of 14 points, and moving
// every gadget and wire by them.
#pragma once

#include <array>
#include <cstdint>

#include "base/types.h"

class cWorksheetPane;

inline constexpr int kFitMargin = 14;

struct cScreenSize {
  int width, height;
};
// The sizes of the fit dialog, index 0 to 4 (the setting "FitSize").
inline constexpr std::array<cScreenSize, 5> kFitSizes{{{640, 480}, {720, 540}, {800, 600}, {1024, 768}, {1280, 1024}}};

// The union of every gadget's rectangle and every wire's bounds.
cRect inventionExtent(const cWorksheetPane& worksheet);
// A width x height screen less the margin: left 14, top 14, right W - 14, bottom H - 14.
cRect fitTarget(int width, int height);
// The extent lies inside the target (their intersection is the extent).
bool fitsInside(const cRect& extent, const cRect& target);
// "Skærmen er allerede tilpasset Windows": left >= 15, top >= 15, right <= 625, bottom <= 465.
bool alreadyFittedForWindows(const cRect& extent);
// The export's check: strictly inside left 14, top 14, right 626, bottom 466.
bool fitsPlayerScreen(const cRect& extent);

struct cFit {
  bool needed = false;
  double scaleH = 1, scaleV = 1;
  double offsetH = 0, offsetV = 0;
};
// Per axis: a scale below 1 when the target is smaller than the extent, and
// an offset that brings the scaled extent's start to the target's start
// when it would stick out on either side.
cFit computeFit(const cRect& extent, const cRect& target);
// Moves every gadget to (offset + scale x position), rounded toward zero,
// and scales every wire's knots the same way. Gadget sizes stay.
void applyFit(cWorksheetPane& worksheet, const cFit& fit);
