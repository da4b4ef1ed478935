/*
 * Shares one kind's art among all of that kind's gadgets. The first acquire loads the frame set
 * and the position table and fetches the sound, and the last release drops the frames and the
 * points. The drawing helpers hand frames to the loaded frame set at the gadget's position, offset
 * by a table entry where one is given. completeKind fills a gadget's common fields in a fixed
 * order, and passSignals merges inputs 0 and 1 into one output signal.
 */
#include "gadgets/kindshare.h"

#include <algorithm>
#include <cassert>

#include "engine/kinds.h"
#include "graphics/frameset.h"
#include "base/byteio.h"
#include "shell/core/resources.h"
#include "sound/soundsystem.h"

cKindShare::~cKindShare() = default;

void cKindShare::cFramesDeleter::operator()(cFrameSet* frames) const { delete frames; }

void cKindShare::acquire() {
  // Post-increment: only the call that finds the count at 0 goes on to load, and every later call
  // only counts.
  if (instances_++ > 0) return;
  frames_.reset(new cFrameSet(art_.artwork));
  if (art_.positionTable) {
    cByteReader r(lockResource(findResource(kPositionTableResourceType, art_.positionTable)), cEndian::little);
    // A table shorter than its count gives only the points it holds.
    const size_t n = std::min<size_t>(r.u16(), r.remaining() / 4);
    positions_.resize(n);
    for (cPoint& p : positions_) {
      // v is read before h, as the table stores them.
      p.v = r.s16();
      p.h = r.s16();
    }
  }
  // Loading the sound now keeps the first play from waiting for the library.
  if (art_.sound) soundData(art_.sound, false);
}

void cKindShare::release() {
  assert(instances_ > 0);
  if (--instances_ > 0) return;
  // Only the frames and the points are dropped here; the sound fetched in acquire is left as it
  // is.
  frames_.reset();
  positions_.clear();
}

cRect cKindShare::frameRect(int frame) const { return frames_->frameRect(frame); }

cPoint cKindShare::position(int i) const {
  // Any index outside the table, negatives included, gives a default cPoint instead of reading
  // past the vector.
  return i >= 0 && size_t(i) < positions_.size() ? positions_[size_t(i)] : cPoint();
}

void cKindShare::draw(const cGadget& g, int frame, CWinGDib& surface, const cRect& clip) const {
  frames_->drawFrame(frame, g.position, clip, surface);
}

void cKindShare::drawAt(const cGadget& g, int frame, int entry, CWinGDib& surface, const cRect& clip) const {
  frames_->drawFrame(frame, g.position + position(entry), clip, surface);
}

void completeKind(cGadget& g, const cKindShare& share, const cKindPlan& plan, const cPoint* dropPoint) {
  const cKindInfo* info = kindByCode(plan.typeCode);
  assert(info && "a kind's plan names a code of the kind table");
  g.typeCode = plan.typeCode;
  // Bounds are the rectangle of the plan's bounds frame in the shared frame set, so the share must
  // already be acquired.
  g.bounds = share.frameRect(plan.boundsFrame);
  g.textNumber = static_cast<int16_t>(info->textNumber);
  // This only ever sets the flag, so a true value read from a record is never cleared.
  if (plan.startFresh) g.startFresh = true;
  // A null drop point keeps the position the record gave.
  if (dropPoint) g.centreOn(*dropPoint);
  if (info->pinTable) g.loadPins(info->pinTable);
  g.invalidate();
}

void drawSingleFrame(cGadget& g, const cKindShare& share, int frame, CWinGDib& surface, const cRect& clip) {
  share.draw(g, frame, surface, clip);
  if (g.inputError) g.drawErrorMarker(surface, clip);
}

void passSignals(cGadget& g, int outputPin) {
  // Both takes are stored before the test, because `||` would skip the second take whenever the
  // first one succeeds.
  const bool first = g.takeSignal(0);
  const bool second = g.takeSignal(1);
  if (first || second) g.signalPin(outputPin);
}
