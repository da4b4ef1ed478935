/*
 * Works out how an invention is moved into a screen size. inventionExtent joins every gadget's
 * rectangle and every wire's bounds into one rectangle, and fitTarget gives the screen less
 * kFitMargin on each side. computeFit compares the two and, per axis through fitAxis, picks a
 * scale and an offset. applyFit then moves each gadget's position by offset plus scale, and scales
 * each wire's knots by the same numbers. The two screen checks only test the extent against fixed
 * bounds.
 */
#include "shell/doc/fit.h"

#include "engine/worksheet.h"

cRect inventionExtent(const cWorksheetPane& worksheet) {
  cRect extent;
  for (const auto* n = worksheet.gadgets.head(); n; n = n->next) extent |= n->data->worksheetRect();
  for (const auto* n = worksheet.wires.head(); n; n = n->next) extent |= n->data->extent();
  return extent;
}

cRect fitTarget(int width, int height) {
  return cRect(kFitMargin, kFitMargin, height - kFitMargin, width - kFitMargin);
}

bool fitsInside(const cRect& extent, const cRect& target) { return (extent & target) == extent; }

bool alreadyFittedForWindows(const cRect& extent) {
  return extent.left >= 15 && extent.top >= 15 && extent.right <= 625 && extent.bottom <= 465;
}

bool fitsPlayerScreen(const cRect& extent) {
  return extent.left > 14 && extent.top > 14 && extent.right < 626 && extent.bottom < 466;
}

namespace {

// Shrinks only, never enlarges: scale is targetSize / extentSize when the target is smaller,
// otherwise 1. The offset stays 0 unless the scaled span would stick out of the target on either
// end, and then it shifts the scaled start onto targetStart. Example: extent 100..1100 into target
// 14..526 gives scale 512/1000 = 0.512. The scaled end 563.2 passes 526, so offset = 14 - 51.2 =
// -37.2, and the span lands on 14..526.
void fitAxis(double extentStart, double extentEnd, double targetStart, double targetEnd, double& scale,
             double& offset) {
  const double extentSize = extentEnd - extentStart, targetSize = targetEnd - targetStart;
  scale = targetSize < extentSize ? targetSize / extentSize : 1.0;
  offset = 0;
  if (targetStart > extentStart * scale || targetEnd < extentEnd * scale) offset = targetStart - extentStart * scale;
}

}  // namespace

cFit computeFit(const cRect& extent, const cRect& target) {
  cFit fit;
  // An empty extent, or one already inside the target, returns the default cFit: needed false,
  // scale 1, offset 0.
  if (extent.isEmpty() || fitsInside(extent, target)) return fit;
  fit.needed = true;
  fitAxis(extent.left, extent.right, target.left, target.right, fit.scaleH, fit.offsetH);
  fitAxis(extent.top, extent.bottom, target.top, target.bottom, fit.scaleV, fit.offsetV);
  return fit;
}

// Positions are cut toward zero by int(), so the callers' tests compare against the same truncated
// expression.
void applyFit(cWorksheetPane& worksheet, const cFit& fit) {
  for (auto* n = worksheet.gadgets.head(); n; n = n->next) {
    cGadget* g = n->data;
    const int h = int(fit.offsetH + fit.scaleH * g->position.h);
    const int v = int(fit.offsetV + fit.scaleV * g->position.v);
    // Invalidating both before and after the move marks the old area and the new area for
    // redrawing.
    g->invalidate();
    // Wires are scaled below; only the gadget itself moves here.
    g->position = cPoint(v, h);
    g->invalidate();
  }
  for (auto* n = worksheet.wires.head(); n; n = n->next) {
    n->data->invalidate();
    n->data->scaleKnots(fit.scaleH, fit.scaleV, fit.offsetH, fit.offsetV);
    n->data->invalidate();
  }
  worksheet.redrawAll();
}
