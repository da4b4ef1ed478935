/*
 * Lets a drag redraw only its moving items (gadgets, knots and single wire segments) on the
 * worksheet's off-screen surface, with the worksheet's own drawing left out of it. Each element
 * hides its item and reports it dirty when made, and shows and reports it again when destroyed.
 * Box elements copy a rectangle to a small surface of their own, while segment elements save the
 * pixels along one line into a byte buffer. cDragStep orders the passes: flush, fill the list,
 * start (flush, save, clear dirty), then restore, move, save and draw on each step.
 */
#include "engine/redrawlist.h"

#include <algorithm>
#include <cstring>

#include "engine/gadget.h"
#include "engine/worksheet.h"
#include "graphics/linewalk.h"
#include "graphics/wingdib.h"

namespace {

// Copies the part of `area` (worksheet coordinates) that lies on the
// worksheet surface between the surface and a small surface that holds the
// whole area at its (0, 0).
void copyArea(CWinGDib& worksheet, CWinGDib& small, const cRect& area, bool toSmall) {
  // Row y of the clipped part goes to row y - area.top of the small surface and x to x -
  // area.left, one byte per pixel. For example, area left -1, top -1 clipped at 0 lands at small
  // (1, 1), so parts off the surface keep their place.
  const cRect r = area & worksheet.bounds();
  // An area wholly off the surface copies nothing.
  if (r.isEmpty()) return;
  const int width = r.width();
  for (int y = r.top; y < r.bottom; ++y) {
    uint8_t* w = worksheet.pixelAddress(r.left, y);
    uint8_t* s = small.pixelAddress(r.left - area.left, y - area.top);
    if (toSmall) std::memcpy(s, w, size_t(width));
    else std::memcpy(w, s, size_t(width));
  }
}

// Width and height are raised to at least 1, so an empty item still gets a surface.
std::unique_ptr<CWinGDib> smallSurface(int width, int height) {
  auto s = std::make_unique<CWinGDib>(1, 1, 1);
  s->resize(std::max(width, 1), std::max(height, 1));
  return s;
}

// Right and bottom are one past the larger end point, so both end points are inside: a = (v 10, h
// 5), b = (v 4, h 20) gives top 4, left 5, bottom 11, right 21.
cRect lineArea(cPoint a, cPoint b) {
  return {std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v) + 1, std::max(a.h, b.h) + 1};
}

}  // namespace

// May be null, and every caller checks before drawing or copying.
CWinGDib* cOffscreenUpdateElement::surface() const { return worksheet_.surface; }

// Areas off the worksheet (a new part waits at -2000, -2000) are not reported.
void cOffscreenUpdateElement::report(const cRect& area) { worksheet_.invalidate(area & worksheet_.area); }

// ---- rectangles ----

cBoxUpdateElement::cBoxUpdateElement(cWorksheetPane& worksheet, int width, int height)
    : cOffscreenUpdateElement(worksheet), saved_(smallSurface(width, height)) {}

// The area is kept as it is at save time, so restore puts the pixels back where they came from
// even after the item has moved.
void cBoxUpdateElement::saveBackground() {
  savedArea_ = area();
  if (CWinGDib* w = surface()) copyArea(*w, *saved_, savedArea_, true);
  report(savedArea_);
}

// Uses savedArea_, not area(), since the item may have moved between save and restore.
void cBoxUpdateElement::restoreBackground() {
  if (CWinGDib* w = surface()) copyArea(*w, *saved_, savedArea_, false);
  report(savedArea_);
}

// ---- gadget ----

cGadgetUpdateElement::cGadgetUpdateElement(cWorksheetPane& worksheet, cGadget& gadget)
    : cBoxUpdateElement(worksheet, gadget.bounds.width() + 2, gadget.bounds.height() + 2), gadget_(gadget) {
  // The small surface is the gadget's size plus 2 (40 × 20 gives 42 × 22) to hold area(), which is
  // grown by 1 on every side. Both rectangles are reported around the hiding so the next flush
  // draws the worksheet there without the gadget.
  report(gadget_.worksheetRect());
  gadget_.visible = false;
  report(area());
}

// Shown again before reporting, so the flush draws the gadget at wherever it is now.
cGadgetUpdateElement::~cGadgetUpdateElement() {
  gadget_.visible = true;
  report(gadget_.worksheetRect());
  report(area());
}

cRect cGadgetUpdateElement::area() const { return gadget_.worksheetRect().grownBy(1); }

// Draws clipped to the surface bounds, so a gadget partly off the worksheet is drawn only where it
// lies on the surface.
void cGadgetUpdateElement::drawItem() {
  if (CWinGDib* w = surface()) gadget_.draw(*w, gadget_.worksheetRect() & w->bounds());
}

// ---- knot ----

cKnotUpdateElement::cKnotUpdateElement(cWorksheetPane& worksheet, cKnot& knot)
    : cBoxUpdateElement(worksheet, 6, 6), knot_(knot) {
  report(area());
  knot_.visible = false;
}

cKnotUpdateElement::~cKnotUpdateElement() {
  knot_.visible = true;
  report(area());
}

// Exactly 6 × 6, matching the small surface: point (v 50, h 80) gives top 47, left 77, bottom 53,
// right 83.
cRect cKnotUpdateElement::area() const {
  return {knot_.point.v - 3, knot_.point.h - 3, knot_.point.v + 3, knot_.point.h + 3};
}

// A knot on no wire has nothing to draw it, so nothing is drawn. The flag is cleared again after
// drawing so the worksheet's own drawing keeps skipping it.
void cKnotUpdateElement::drawItem() {
  CWinGDib* w = surface();
  if (!w || !knot_.wire) return;
  // The wire draws its visible knots; only this one is let through the clip.
  knot_.visible = true;
  knot_.wire->drawKnots(*w, area());
  knot_.visible = false;
}

// ---- segment ----

cConnectionSegmentUpdateElement::cConnectionSegmentUpdateElement(cWorksheetPane& worksheet,
                                                                 cConnection& wire, int segment)
    : cOffscreenUpdateElement(worksheet), wire_(wire), segment_(int16_t(segment)) {
  // Without a surface the buffer stays empty until saveBackground sizes it. The segment takes the
  // first slot when it is free (-1) and the second otherwise, and the whole wire's extent is
  // reported so it is redrawn without the segment.
  if (CWinGDib* w = surface()) buffer_.resize(size_t(lineBufferSize(*w)));
  if (wire_.hiddenSegment1 == -1) wire_.hiddenSegment1 = segment_;
  else wire_.hiddenSegment2 = segment_;
  report(wire_.extent());
}

// Frees whichever slot holds this segment, then reports the wire so the worksheet draws it whole.
cConnectionSegmentUpdateElement::~cConnectionSegmentUpdateElement() {
  if (wire_.hiddenSegment1 == segment_) wire_.hiddenSegment1 = -1;
  else if (wire_.hiddenSegment2 == segment_) wire_.hiddenSegment2 = -1;
  report(wire_.extent());
}

cRect cConnectionSegmentUpdateElement::area() const {
  return lineArea(wire_.polylinePoint(segment_), wire_.polylinePoint(segment_ + 1));
}

// End points are kept so restoreBackground walks the same line even after the wire's points have
// moved. saveLine takes x (h) before y (v).
void cConnectionSegmentUpdateElement::saveBackground() {
  savedFrom_ = wire_.polylinePoint(segment_);
  savedTo_ = wire_.polylinePoint(segment_ + 1);
  if (CWinGDib* w = surface()) {
    // The surface may have grown since the buffer was made.
    if (buffer_.size() < size_t(lineBufferSize(*w))) buffer_.resize(size_t(lineBufferSize(*w)));
    saveLine(*w, savedFrom_.h, savedFrom_.v, savedTo_.h, savedTo_.v, buffer_);
  }
  report(lineArea(savedFrom_, savedTo_));
}

void cConnectionSegmentUpdateElement::restoreBackground() {
  if (CWinGDib* w = surface())
    restoreLine(*w, savedFrom_.h, savedFrom_.v, savedTo_.h, savedTo_.v, buffer_);
  report(lineArea(savedFrom_, savedTo_));
}

// A wire that is complete or snapped is dark green, and any other is dark red.
void cConnectionSegmentUpdateElement::drawItem() {
  CWinGDib* w = surface();
  if (!w) return;
  const cPoint a = wire_.polylinePoint(segment_), b = wire_.polylinePoint(segment_ + 1);
  const bool complete = wire_.isComplete() || wire_.snapped;
  drawLine(*w, a.h, a.v, b.h, b.v, nearestIndex(complete ? kDarkGreen : kDarkRed));
}

// ---- the list ----

cGadgetUpdateElement* cOffscreenUpdateList::addGadget(cGadget& gadget) {
  return static_cast<cGadgetUpdateElement*>(
      insert(std::make_unique<cGadgetUpdateElement>(worksheet_, gadget)));
}

cKnotUpdateElement* cOffscreenUpdateList::addKnot(cKnot& knot) {
  return static_cast<cKnotUpdateElement*>(
      insert(std::make_unique<cKnotUpdateElement>(worksheet_, knot)));
}

cConnectionSegmentUpdateElement* cOffscreenUpdateList::addSegment(cConnection& wire, int segment) {
  return static_cast<cConnectionSegmentUpdateElement*>(
      insert(std::make_unique<cConnectionSegmentUpdateElement>(worksheet_, wire, segment)));
}

// Checks the wire's slots, not this list, and never matches -1, so a free slot never counts as a
// hidden segment.
bool cOffscreenUpdateList::hasSegment(const cConnection& wire, int segment) const {
  // Hidden segments are exactly those with an element in some list.
  return (wire.hiddenSegment1 == segment || wire.hiddenSegment2 == segment) && segment != -1;
}

// A pin where the gadget is the source moves segment 0, and one where it is the target moves the
// last segment. For a one-segment wire from pin 2 to pin 0 of the same gadget, both give segment
// 0, so it is added once and the list holds 2 elements.
void cOffscreenUpdateList::addGadgetWithWires(cGadget& gadget) {
  addGadget(gadget);
  for (int pin = 0; pin < gadget.pinCount; ++pin) {
    cConnection* wire = gadget.wireAt(pin);
    if (!wire) continue;
    int segment = -1;
    if (wire->source == &gadget && wire->sourcePin == pin) segment = 0;
    else if (wire->target == &gadget && wire->targetPin == pin) segment = wire->segmentCount() - 1;
    if (segment >= 0 && !hasSegment(*wire, segment)) addSegment(*wire, segment);
  }
}

void cOffscreenUpdateList::addKnotWithSegments(cKnotNode& knot) {
  cConnection* wire = knot.data->wire;
  // -2 when the knot is on no wire, so only the knot element is added.
  const int index = wire ? wire->indexOfKnot(knot.data) : -2;
  if (index >= 0) {
    // Knot i joins segment i (from the point before it) and segment i + 1.
    addSegment(*wire, index);
    addSegment(*wire, index + 1);
  }
  addKnot(*knot.data);
}

// All saves come before any draw in a step, so every element saves pixels without any moving item
// drawn on them.
void cOffscreenUpdateList::saveAll() {
  for (cOffscreenUpdateElement& e : *this) e.saveBackground();
}

void cOffscreenUpdateList::restoreAll() {
  for (cOffscreenUpdateElement& e : *this) e.restoreBackground();
}

void cOffscreenUpdateList::drawAll() {
  for (cOffscreenUpdateElement& e : *this) e.drawItem();
}

// ---- the drag step ----

cDragStep::cDragStep(cWorksheetPane& worksheet) : worksheet_(worksheet), list_(worksheet) {
  // Shows the worksheet's current state before any item is hidden.
  worksheet_.flush(1);
}

// Clearing dirty after the save drops the areas reported by hiding and saving, so the first step
// sends only what it touches.
void cDragStep::start() {
  worksheet_.flush(-1);
  list_.saveAll();
  worksheet_.dirtyPending = false;
  worksheet_.dirty = cRect();
}

void cDragStep::showTouchedArea() {
  // The surface is already right: the dirty area goes to the window as it is.
  worksheet_.flush(2);
}

// The list is cleared before the last flush so the destroyed elements' reports, with their items
// visible again, are drawn at the new places.
cDragStep::~cDragStep() {
  list_.clear();
  worksheet_.flush(0);
}
