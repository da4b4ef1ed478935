/*
 * Keeps a wire's two ends entered in the pins of their gadgets and lays out its polyline from the
 * output pin, through the knot list, to the input pin. It hit-tests and edits that polyline, reads
 * the output end's value in three forms, and draws the wire clipped onto a one-byte-per-pixel
 * surface. Attach and detach keep each end and its gadget's pin pointing at each other. Editing
 * methods invalidate before a change that can shrink the extent and after one that can only grow
 * it. The hit tests and insertKnot share nearestSegment, so a press bends the same segment it
 * would hit.
 */
#include "engine/connection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/gadget.h"
#include "engine/worksheet.h"
#include "graphics/linewalk.h"
#include "graphics/wingdib.h"

namespace {

// Fills the part of r that lies in both the clip and the surface bounds, row by row. Right and
// bottom edges are exclusive, so the loops stop before them.
void fillClipped(CWinGDib& surface, const cRect& r, const cRect& clip, uint8_t colour) {
  const cRect c = r & clip & surface.bounds();
  for (int y = c.top; y < c.bottom; ++y) {
    uint8_t* row = surface.pixelAddress(0, y);
    std::fill(row + c.left, row + c.right, colour);
  }
}

}  // namespace

cConnection::cConnection(cGadget* source_, uint16_t sourcePin_, cGadget* target_, uint16_t targetPin_)
    : source(source_), target(target_), sourcePin(sourcePin_), targetPin(targetPin_) {}

// Invalidates first, while both ends still give their pin positions; once detached they fall back
// to freeEnd, and the old area on screen would be missed.
cConnection::~cConnection() {
  invalidate();
  detachSource();
  detachTarget();
  knots.clear();
}

namespace {

// An end can hold on to a pin the gadget has and that no other wire holds:
// a wire that pointed at a pin which does not point back would be left
// pointing at the gadget once the gadget is gone.
bool pinIsFreeFor(const cGadget* g, uint16_t pin, const cConnection* wire) {
  return g && g->validPin(pin) && (!g->wireAt(pin) || g->wireAt(pin) == wire);
}

}  // namespace

// Re-enters the stored gadgets and pins. An end whose pin is invalid or held by another wire comes
// back unattached, and the invalidate afterwards covers the extent as it now stands.
void cConnection::attachEnds() {
  signal = false;
  attachSource(source, sourcePin);
  attachTarget(target, targetPin);
  hiddenSegment1 = hiddenSegment2 = -1;
  invalidate();
}

void cConnection::attachSource(cGadget* gadget, uint16_t pin) {
  // A refused pin leaves the end unattached with pin 0, not kFreePin; a null gadget is accepted
  // and keeps the pin number given.
  if (gadget && !pinIsFreeFor(gadget, pin, this)) {
    source = nullptr;
    sourcePin = 0;
    return;
  }
  source = gadget;
  sourcePin = pin;
  if (gadget) gadget->attachWire(this, pin);
}

void cConnection::attachTarget(cGadget* gadget, uint16_t pin) {
  // Same rule as attachSource, for the input end.
  if (gadget && !pinIsFreeFor(gadget, pin, this)) {
    target = nullptr;
    targetPin = 0;
    return;
  }
  target = gadget;
  targetPin = pin;
  if (gadget) gadget->attachWire(this, pin);
}

void cConnection::detachSource() {
  // The gadget's pin is cleared only while it still points at this wire, so another wire that
  // holds the pin now is left in place.
  if (source && source->wireAt(sourcePin) == this) source->detachWire(sourcePin);
  source = nullptr;
  sourcePin = 0;
}

void cConnection::detachTarget() {
  if (target && target->wireAt(targetPin) == this) target->detachWire(targetPin);
  target = nullptr;
  targetPin = 0;
}

void cConnection::setFreeEnd(cPoint point, bool snap) {
  freeEnd = point;
  snapped = snap;
}

// An unattached end is drawn at freeEnd; with both ends loose, they share that one point.
cPoint cConnection::sourcePoint() const { return source ? source->pinPosition(sourcePin) : freeEnd; }
cPoint cConnection::targetPoint() const { return target ? target->pinPosition(targetPin) : freeEnd; }

// Indices below 0 clamp to the output end and those above the knot count to the input end. With
// two knots, i = 1 and 2 are knots 0 and 1, and i = 3 is the input end.
cPoint cConnection::polylinePoint(int i) const {
  if (i <= 0) return sourcePoint();
  if (i > knots.count()) return targetPoint();
  return positionOfKnot(i - 1);
}

// The 3-pixel margin covers the 5-by-5 knot squares of drawKnots, which reach 2 pixels past a
// knot, and the second line of a two-pixel segment, drawn one pixel lower and to the right.
cRect cConnection::extent() const {
  const cPoint a = sourcePoint(), b = targetPoint();
  int top = std::min(a.v, b.v), bottom = std::max(a.v, b.v);
  int left = std::min(a.h, b.h), right = std::max(a.h, b.h);
  for (const cKnot* k : knots) {
    top = std::min<int>(top, k->point.v);
    bottom = std::max<int>(bottom, k->point.v);
    left = std::min<int>(left, k->point.h);
    right = std::max<int>(right, k->point.h);
  }
  return cRect(top, left, bottom, right).grownBy(3);
}

void cConnection::invalidate() const {
  if (cWorksheetPane* ws = theWorksheet()) ws->invalidate(extent());
}

// ---- hit tests ----

int cConnection::nearestSegment(cPoint point, double bound, double* distance) const {
  // Starts from the bound, so only a segment strictly closer than it wins; ties keep the earlier
  // segment.
  int best = kNoSegment;
  double bestDistance = bound;
  const int n = segmentCount();
  cPoint a = sourcePoint();
  for (int s = 0; s < n; ++s) {
    const cPoint b = polylinePoint(s + 1);
    const cRect box = cRect(std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v),
                            std::max(a.h, b.h)).grownBy(5);
    // Only segments whose box, grown by 5, holds the point are measured. The distance below is to
    // the whole line, so the box is what keeps a point far beyond a segment's end from counting.
    if (box.contains(point)) {
      // The line through a and b as A*h + B*v + C = 0.
      const double A = double(b.v) - a.v, B = double(a.h) - b.h;
      const double C = -(A * a.h + B * a.v);
      const double norm = std::sqrt(A * A + B * B);
      // Example: a = (v 0, h 0) and b = (v 0, h 10) give A = 0, B = -10, C = 0, so the point (v 3,
      // h 5) lies |-30| / 10 = 3 away. A zero-length segment counts as distance 0.
      const double d = norm == 0.0 ? 0.0 : std::fabs(A * point.h + B * point.v + C) / norm;
      if (d < bestDistance) {
        bestDistance = d;
        best = s;
      }
    }
    a = b;
  }
  // When no segment is near, the distance written back is the bound itself.
  if (distance) *distance = bestDistance;
  return best;
}

int cConnection::hitSegment(cPoint point) const {
  if (!extent().contains(point)) return kNoSegment;
  double d = 0;
  // Searches within 10 but accepts only under 5. A miss writes back 10, which fails the test.
  const int s = nearestSegment(point, 10.0, &d);
  return s != kNoSegment && d < 5.0 ? s : kNoSegment;
}

cKnotNode* cConnection::hitKnot(cPoint point) const {
  if (!extent().contains(point)) return nullptr;
  cKnotNode* best = nullptr;
  // Squared distances below 37 hit, that is up to 6 pixels: an offset of (6, 0) gives 36 and hits,
  // while (6, 1) gives 37 and misses. Ties keep the knot nearer the output end.
  int64_t bestDistance = 37;
  for (cKnotNode* n = knots.head(); n; n = n->next) {
    const int64_t d = squaredDistance(n->data->point, point);
    if (d < bestDistance) {
      bestDistance = d;
      best = n;
    }
  }
  return best;
}

// ---- knots ----

cKnotNode* cConnection::insertKnot(cPoint point) {
  auto knot = std::make_unique<cKnot>();
  knot->point = point;
  knot->wire = this;
  // No cutoff beyond the bound of 10 is applied here, so a point up to 10 from a segment's line,
  // inside its grown box, still bends that segment.
  const int s = nearestSegment(point, 10.0, nullptr);
  // Segment s ends at knot s; the last segment ends at the input end.
  cKnotNode* before = (s == kNoSegment || s >= knots.count()) ? nullptr : knotNode(s);
  // Inserting before knot s makes the new knot the new knot s, between the segment's two points.
  // For example, with two knots a press on segment 1 lands between knot 0 and knot 1.
  cKnotNode* node = knots.insertBefore(before, knot.get());
  // Ownership passes to the list only when it returns a node; otherwise the unique_ptr frees the
  // knot.
  if (node) knot.release();
  // Invalidating after the insertion is enough, because a new point can only grow the extent.
  invalidate();
  return node;
}

cKnotNode* cConnection::appendKnot(cPoint point) {
  auto knot = std::make_unique<cKnot>();
  knot->point = point;
  knot->wire = this;
  // Neither invalidates nor looks for a segment, so the knots must arrive in order from the output
  // end.
  cKnotNode* node = knots.append(std::move(knot));
  return node;
}

void cConnection::removeKnot(cKnotNode* knot) {
  // Invalidating before removal covers the extent that still includes the knot; afterwards the
  // extent may be smaller.
  invalidate();
  knots.remove(knot);
}

void cConnection::removeAllKnots() {
  invalidate();
  knots.clear();
}

// Moves the knots only, without invalidating; the ends follow their gadgets or freeEnd.
void cConnection::moveKnotsBy(cPoint delta) {
  for (cKnot* k : knots) k->point += delta;
}

void cConnection::scaleKnots(double scaleH, double scaleV, double offsetH, double offsetV) {
  for (cKnot* k : knots) {
    // Each coordinate is truncated toward zero through int32 and then narrowed to 16 bits. For
    // example, offset 10, scale 1.5 and v 7 give 20.5, stored as 20.
    k->point.v = static_cast<int16_t>(static_cast<int32_t>(offsetV + scaleV * k->point.v));
    k->point.h = static_cast<int16_t>(static_cast<int32_t>(offsetH + scaleH * k->point.h));
  }
}

cKnotNode* cConnection::knotNode(int i) const {
  cKnotNode* n = knots.head();
  while (n && i-- > 0) n = n->next;
  // The index is decremented past zero only when a node exists at position i, so an index at or
  // past the knot count gives null. With one knot, i = 0 returns it and i = 1 returns null.
  return i < 0 ? n : nullptr;
}

cPoint cConnection::positionOfKnot(int i) const {
  const cKnotNode* n = knotNode(i);
  // A missing knot reads as a default cPoint.
  return n ? n->data->point : cPoint();
}

int cConnection::indexOfKnot(const cKnot* knot) const {
  int i = 0;
  for (const cKnot* k : knots) {
    if (k == knot) return i;
    ++i;
  }
  return -2;
}

int cConnection::endOfPin(const cGadget* gadget, uint16_t pin) const {
  // With bit 15 set, the pin matches either end of the gadget. The output end is tested first, so
  // a gadget at both ends gives 0.
  const bool any = (pin & 0x8000) != 0;
  if (source == gadget && (any || sourcePin == pin)) return 0;
  // The knot count is also the index of the last segment, the one that ends at the input pin.
  if (target == gadget && (any || targetPin == pin)) return knots.count();
  return -1;
}

// ---- values ----

bool cConnection::asBool() const {
  if (!source) return false;
  // Tests the output kinds in the order bool, number, sound; a sound output reads true when a
  // record is present.
  if (source->hasBoolOutput(sourcePin)) return source->boolOutput(sourcePin);
  if (source->hasNumberOutput(sourcePin)) {
    const double x = source->numberOutput(sourcePin);
    return x < 0.0 || x > 0.0;  // NaN reads false
  }
  if (source->hasSoundOutput(sourcePin)) return source->soundOutput(sourcePin) != nullptr;
  return false;
}

double cConnection::asNumber() const {
  if (!source) return 0.0;
  // Number comes first here, then bool and sound as 1 or 0.
  if (source->hasNumberOutput(sourcePin)) return source->numberOutput(sourcePin);
  if (source->hasBoolOutput(sourcePin)) return source->boolOutput(sourcePin) ? 1.0 : 0.0;
  if (source->hasSoundOutput(sourcePin)) return source->soundOutput(sourcePin) ? 1.0 : 0.0;
  return 0.0;
}

const cSoundRecord* cConnection::asSound() const {
  if (!source || !source->hasSoundOutput(sourcePin)) return nullptr;
  return source->soundOutput(sourcePin);
}

// ---- drawing ----

void cConnection::drawSegment(CWinGDib& surface, const cRect& clip, int segment, uint8_t colour,
                              int thickness) const {
  const cPoint a = polylinePoint(segment), b = polylinePoint(segment + 1);
  const cRect c = clip & surface.bounds();
  // An empty visible area ends the draw before any pixel is touched.
  if (c.isEmpty()) return;
  // Wholly inside the clip (as in a full redraw): the walk needs no test per pixel.
  const cRect box(std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v) + thickness,
                  std::max(a.h, b.h) + thickness);
  if ((box & c) == box) {
    for (int t = 0; t < thickness; ++t) drawLine(surface, a.h + t, a.v + t, b.h + t, b.v + t, colour);
    return;
  }
  const uint8_t* bits = surface.bits();
  // The absolute stride turns a pixel's byte offset into a row and column whichever way the rows
  // are stored.
  const ptrdiff_t stride = surface.rowStride() < 0 ? -surface.rowStride() : surface.rowStride();
  const int height = surface.height();
  const bool topDown = surface.isTopDown();
  for (int t = 0; t < thickness; ++t) {
    // A thicker pen is the line again one pixel lower and to the right.
    walkLine(surface, a.h + t, a.v + t, b.h + t, b.v + t, [&](uint8_t& pixel) {
      // The walk hands out pixels; their place tells whether they lie in the clip.
      const ptrdiff_t offset = &pixel - bits;
      // Example: stride 800 and offset 1650 give row 2 and x 50; on a bottom-up surface of height
      // 600, that row is y 597.
      const int row = static_cast<int>(offset / stride), x = static_cast<int>(offset % stride);
      const int y = topDown ? row : height - 1 - row;
      if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) pixel = colour;
    });
  }
}

void cConnection::draw(CWinGDib& surface, const cRect& clip) const {
  if (!(extent() & clip).isEmpty()) {
    // Dark green marks a wire that is complete or snapped, dark red one that is not.
    const uint8_t colour = nearestIndex(snapped || isComplete() ? kDarkGreen : kDarkRed);
    const int n = segmentCount();
    for (int s = 0; s < n; ++s)
      if (s != hiddenSegment1 && s != hiddenSegment2) drawSegment(surface, clip, s, colour, 1);
  }
  // Knots are drawn even when the extent misses the clip, since drawKnots clips each square
  // itself.
  drawKnots(surface, clip);
}

void cConnection::drawSelected(CWinGDib& surface, const cRect& clip, int segment) const {
  // A segment number out of range draws only the knots. The selected segment is two pixels thick
  // and dark red when locked.
  if (segment >= 0 && segment < segmentCount())
    drawSegment(surface, clip, segment, nearestIndex(locked ? kDarkRed : kDarkGreen), 2);
  drawKnots(surface, clip);
}

void cConnection::drawKnots(CWinGDib& surface, const cRect& clip) const {
  if (knots.isEmpty()) return;
  const uint8_t colour = nearestIndex(kDarkBlue);
  // Each visible knot is a 5-by-5 square, from 2 pixels before its point to 2 after.
  for (const cKnot* k : knots)
    if (k->visible)
      fillClipped(surface, cRect(k->point.v - 2, k->point.h - 2, k->point.v + 3, k->point.h + 3),
                  clip, colour);
}

void cConnection::drawSelectedKnot(CWinGDib& surface, const cRect& clip, const cKnot& knot) {
  // The outline is 7 by 7, from 3 before the knot to 3 after; the four fills below draw its
  // one-pixel top, bottom, left and right edges.
  const cRect r(knot.point.v - 3, knot.point.h - 3, knot.point.v + 4, knot.point.h + 4);
  const uint8_t colour = nearestIndex(kDarkGreen);
  fillClipped(surface, cRect(r.top, r.left, r.top + 1, r.right), clip, colour);
  fillClipped(surface, cRect(r.bottom - 1, r.left, r.bottom, r.right), clip, colour);
  fillClipped(surface, cRect(r.top, r.left, r.bottom, r.left + 1), clip, colour);
  fillClipped(surface, cRect(r.top, r.right - 1, r.bottom, r.right), clip, colour);
}
