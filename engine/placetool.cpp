/*
 * Routes the worksheet view's mouse messages to the current tool and carries a new gadget from the
 * tray onto the worksheet. The base tool maps messages to its handlers; the drag tool captures and
 * confines the mouse for as long as it exists. The place tool makes the gadget off-sight, and a
 * gadget dragger restores, saves and redraws the picture under the pointer on each move. On
 * release the gadget is either returned to the tray or handed to the worksheet; a tool destroyed
 * without a release returns the part itself.
 */
#include "engine/placetool.h"

#include "engine/factory.h"
#include "engine/gadget.h"
#include "engine/kinds.h"
#include "engine/tray.h"
#include "engine/worksheet.h"
#include "sound/soundsystem.h"

// ---- the base tool ----

void CWInputTool::mouseMove(uint16_t, int, int) {}
void CWInputTool::leftDown(uint16_t, int, int) {}
void CWInputTool::leftUp(uint16_t, int, int) {}
void CWInputTool::leftDoubleClick(uint16_t, int, int) {}
void CWInputTool::rightDown(uint16_t, int, int) {}
void CWInputTool::rightUp(uint16_t, int, int) {}
void CWInputTool::rightDoubleClick(uint16_t, int, int) {}
void CWInputTool::setCursor() { view_.showCursor(0); }

int CWInputTool::dispatch(int message, uint16_t keys, int x, int y) {
  switch (message) {
    case kMsgMouseMove: mouseMove(keys, x, y); return 0;
    case kMsgLeftDown: leftDown(keys, x, y); return 0;
    case kMsgLeftUp: leftUp(keys, x, y); return 0;
    case kMsgLeftDoubleClick: leftDoubleClick(keys, x, y); return 0;
    case kMsgRightDown: rightDown(keys, x, y); return 0;
    case kMsgRightUp: rightUp(keys, x, y); return 0;
    case kMsgRightDoubleClick: rightDoubleClick(keys, x, y); return 0;
    // Any other message gives its distance from the first mouse message, never 0: kMsgReleaseTool
    // gives 612.
    default: return message - kMsgMouseMove;
  }
}

// ---- the drag tool ----

CWorksheetDragTool::CWorksheetDragTool(cToolView& view) : CWInputTool(view) {
  // The destructor undoes these two in reverse order.
  view_.captureMouse(true);
  view_.confineCursor(true);
}

CWorksheetDragTool::~CWorksheetDragTool() {
  view_.confineCursor(false);
  view_.captureMouse(false);
}

void CWorksheetDragTool::leftUp(uint16_t, int, int) { end(); }
void CWorksheetDragTool::setCursor() { view_.showCursor(6); }

// ---- the gadget dragger ----

CWGadgetDragger::CWGadgetDragger(cWorksheetPane& worksheet, cGadget& gadget, int grabX, int grabY,
                                 cPoint paneOrigin)
    : worksheet_(worksheet), gadget_(gadget), grabX_(grabX), grabY_(grabY), origin_(paneOrigin),
      list_(worksheet) {
  if (grabX_ == -1) {
    // A 40 by 20 gadget is grabbed at 20, 10.
    grabX_ = gadget.bounds.width() / 2;
    grabY_ = gadget.bounds.height() / 2;
  }
  list_.addGadget(gadget);
  // The background under the gadget is saved before its first drawing, so the first move can
  // restore it.
  list_.saveAll();
}

CWGadgetDragger::~CWGadgetDragger() {
  list_.drawAll();
  list_.clear();
}

void CWGadgetDragger::moveTo(int x, int y) {
  // Old background back, move, save the new background, then draw; drawing before saving would
  // save the gadget itself.
  list_.restoreAll();
  // The gadget's top-left goes where the pointer is, less the grab offset.
  const cPoint topLeft = cPoint(y - grabY_, x - grabX_) - origin_;
  gadget_.position = topLeft - gadget_.bounds.topLeft();
  list_.saveAll();
  list_.drawAll();
  worksheet_.flush(2);
}

cRect CWGadgetDragger::dragRect() const { return gadget_.worksheetRect(); }

// ---- the place tool ----

CWPlaceGadgetTool::CWPlaceGadgetTool(cToolView& view, cWorksheetPane& worksheet, cTray* tray,
                                     int kind, cPoint press)
    : CWorksheetDragTool(view), worksheet_(worksheet), tray_(tray), kind_(kind) {
  playSound(kSndPartTaken);
  const cKindInfo* info = kindByNumber(kind);
  if (info) gadget_ = mNewGadget(&worksheet_, info->typeCode, cPoint(-2000, -2000), {}, false);
  if (!gadget_) {
    // Nothing to carry: the part goes back at once.
    if (tray_) tray_->returnPart(kind_);
    return;
  }
  dragger_ = std::make_unique<CWGadgetDragger>(worksheet_, *gadget_, -1, -1, view_.paneOrigin());
  // The first move puts the picture under the pointer at once.
  dragger_->moveTo(press.h, press.v);
}

CWPlaceGadgetTool::~CWPlaceGadgetTool() {
  // The dragger holds a reference to the gadget and redraws in its destructor, so it must go
  // before the gadget is freed.
  dragger_.reset();
  if (gadget_) {
    // Ended without a release (the view closed): the part goes back.
    const cRect r = gadget_->worksheetRect();
    gadget_.reset();
    if (tray_) tray_->returnPart(kind_);
    worksheet_.invalidate(r);
    worksheet_.flush(1);
  }
}

void CWPlaceGadgetTool::mouseMove(uint16_t, int x, int y) {
  if (dragger_) dragger_->moveTo(x, y);
}

void CWPlaceGadgetTool::leftUp(uint16_t, int x, int y) {
  if (!dragger_) {
    // An empty tool has nothing to drop and just ends.
    end();
    return;
  }
  dragger_->moveTo(x, y);
  const cRect dragged = dragger_->dragRect();
  const cPoint grab = dragger_->grab();
  // The dragger goes before the gadget is freed or handed over, for the reason given in the
  // destructor.
  dragger_.reset();
  const cRect tray = view_.trayArea();
  // A release over the tray returns the part and discards the gadget.
  if (tray.contains(cPoint(y, x))) {
    gadget_.reset();
    if (tray_) tray_->returnPart(kind_);
    worksheet_.invalidate(dragged);
  } else {
    playSound(kSndGadgetDropped);
    // The same placement as the dragger's moveTo, with the grab offset it used.
    const cPoint topLeft = cPoint(y, x) - view_.paneOrigin() - grab;
    gadget_->position = topLeft - gadget_->bounds.topLeft();
    worksheet_.invalidate(dragged);
    // The worksheet now owns the gadget, so the destructor finds no gadget and returns nothing to
    // the tray.
    worksheet_.addGadget(std::move(gadget_));
  }
  view_.refresh(dragged);
  worksheet_.flush(1);
  // The view destroys the tool later, after it receives the release message.
  end();
}
