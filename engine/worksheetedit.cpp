// Editing the worksheet: what a press does with the current tool (the arrow
// picks, drags, draws wires and opens dialogs; the eraser deletes; the hand
// shifts everything), the drag operations the view's drag loops call, the
// worksheet's keys (Delete, L, keypad + and -) and the Edit and Background
// commands. The lists, hit tests, selection and drawing they work on are in
// worksheet.cpp.
#include "engine/worksheetedit.h"

#include <memory>
#include <utility>

#include "engine/cycle.h"
#include "engine/keyboard.h"
#include "engine/undo.h"
#include "engine/worksheet.h"
#include "platform/input.h"
#include "sound/soundsystem.h"

// ---- mouse ----

void cWorksheetPane::mouseDown(cPoint point, uint16_t keys, bool doubleClick) {
  // The cEditAction that pressAt returns is dropped on this path.
  pressAt(point, keys, doubleClick);
}

// The undo snapshot and changed() come before either branch touches a wire, so undo brings the pin
// back as it was. Both branches leave a.kind as dragWireEnd, with a.wireDrag filled in for
// dragWireEnd and releaseWireEnd.
void cWorksheetPane::startWire(cEditAction& a, cGadget* g, int pin) {
  cEditAction::cWireDrag& d = a.wireDrag;
  cConnection* existing = g->wireAt(pin);
  undoStore().snapshot(*this);
  changed();
  if (!existing) {
    // A new wire from this pin; its other end follows the mouse.
    const bool fromOutput = g->pins[size_t(pin)].direction == kPinOutput;
    // A press on an output pin makes g the wire's source and leaves the target free. On an input
    // pin g becomes the target and the free end is the source, which is why freeIsSource is the
    // opposite of fromOutput.
    auto wire = fromOutput ? std::make_unique<cConnection>(g, uint16_t(pin), nullptr, kFreePin)
                           : std::make_unique<cConnection>(nullptr, kFreePin, g, uint16_t(pin));
    // The raw pointer is taken before the unique_ptr is moved into addWire, which owns the wire
    // from then on.
    d.wire = wire.get();
    d.isNew = true;
    d.freeIsSource = !fromOutput;
    wire->setFreeEnd(g->pinPosition(pin), false);
    wire->attachEnds();
    addWire(std::move(wire));
    playSound(kSndWireAttach);
  } else {
    // The end of the wire on this pin comes loose.
    d.wire = existing;
    d.isNew = false;
    // The pin is compared as well as the gadget, so a wire with both ends on g still frees the end
    // on the pressed pin.
    d.freeIsSource = existing->source == g && existing->sourcePin == pin;
    // Remembered so that releaseWireEnd can put the end back when it is dropped over no free pin.
    d.oldGadget = g;
    d.oldPin = uint16_t(pin);
    // Invalidated before the end moves, so the area of the old drawing is redrawn too.
    existing->invalidate();
    existing->setFreeEnd(g->pinPosition(pin), false);
    if (d.freeIsSource) existing->detachSource(); else existing->detachTarget();
    playSound(kSndWireDetach);
  }
  a.kind = cEditAction::dragWireEnd;
}

// The tests run in a fixed order. The hand tool wins even while running, a running worksheet hands
// the press to the gadget under it, and then come the eraser and the arrow. A press that does
// nothing returns kind none.
cEditAction cWorksheetPane::pressAt(cPoint point, uint16_t keys, bool doubleClick) {
  cEditAction a;
  const int tool = host_->currentTool();
  if (tool == kHandTool) {
    // The one snapshot for the whole hand drag is taken here, because handShift takes none.
    undoStore().snapshot(*this);
    a.kind = cEditAction::dragHand;
    return a;
  }
  if (!isEditing()) {
    if (cGadget* g = gadgetAt(point)) {
      g->mouseDown(point, keys, doubleClick);
      a.kind = cEditAction::gadgetClick;
      a.gadget = g;
    }
    return a;
  }
  if (tool == kEraserTool) {
    cKnotNode* k = knotAt(point);
    int segment = kNoSegment;
    cConnection* w = wireAt(point, &segment);
    cGadget* g = gadgetAt(point);
    // Only one item goes per press, tried knot first, then wire, then gadget. A hit on a locked
    // item falls through to the next kind, and if nothing is editable no snapshot is taken.
    if (k && isEditable(k->data->wire)) {
      undoStore().snapshot(*this);
      changed();
      deleteKnot(k);
      playSound(kSndKnotDeleted);
    } else if (w && isEditable(w)) {
      undoStore().snapshot(*this);
      changed();
      removeWire(w);
      playSound(kSndWireDeleted);
    } else if (g && isEditable(g)) {
      undoStore().snapshot(*this);
      changed();
      removeGadget(g);
      playSound(kSndGadgetDeleted);
    } else {
      return a;
    }
    a.kind = cEditAction::erased;
    return a;
  }

  // The arrow tool.
  cGadget* g = gadgetAt(point);
  // The head of gadgets is the front one. g is raised even when the press goes on to a knot or a
  // pin, and even when g is locked.
  if (g && gadgets.head()->data != g) {
    bringToFront(g);
    flush(1);
  }
  // A double-click skips knots, pins and wires and reaches the gadget test below, where it may
  // open the dialog.
  if (!doubleClick) {
    if (cKnotNode* k = knotAt(point); k && isEditable(k->data->wire)) {
      select(nullptr, nullptr, kNoSegment, k);
      // A quick click only selects; the snapshot and the drag come only while the button is still
      // held.
      if (cKeyboard::mouseStillDown()) {
        undoStore().snapshot(*this);
        changed();
        a.kind = cEditAction::dragKnot;
        a.knot = k;
      }
      return a;
    }
    if (g) {
      const cPinChoice pin = g->nearestPin(point);
      if (pin.found() && squaredDistance(g->pinPosition(pin.pin), point) <= kPinGrabDistance2) {
        const cConnection* w = g->wireAt(pin.pin);
        // A pin whose wire is locked cannot be grabbed, so the press goes on to the wire and
        // gadget tests.
        if (!w || isEditable(w)) {
          clearSelection();
          startWire(a, g, pin.pin);
          return a;
        }
      }
    }
    int segment = kNoSegment;
    if (cConnection* w = wireAt(point, &segment); w && isEditable(w)) {
      wires.moveToHead(wires.find(w));
      // Unlike a press on a knot, this takes the snapshot even for a quick click, because
      // insertKnot changes the wire whether or not a drag follows.
      undoStore().snapshot(*this);
      changed();
      cKnotNode* k = w->insertKnot(point);
      // If insertKnot gives no knot, nothing is selected and kind stays none, though the snapshot
      // remains.
      if (k) {
        select(nullptr, nullptr, kNoSegment, k);
        if (cKeyboard::mouseStillDown()) {
          a.kind = cEditAction::dragKnot;
          a.knot = k;
        }
      }
      return a;
    }
  }
  // A locked gadget is not selected and yields kind none, but it may already have been raised
  // above.
  if (!g || !isEditable(g)) return a;
  select(g, nullptr, kNoSegment, nullptr);
  a.gadget = g;
  if (doubleClick) {
    if (g->hasDialog) {
      playSound(kSndDialogOpen);
      // kind becomes openedDialog only when the host returns true; the closing sound plays either
      // way.
      if (host_->openPropertyDialog(*g)) a.kind = cEditAction::openedDialog;
      playSound(kSndDialogClose);
    }
  } else if (cKeyboard::mouseStillDown()) {
    undoStore().snapshot(*this);
    changed();
    a.kind = cEditAction::dragGadget;
  }
  return a;
}

// Moves the free end to the mouse. Over a gadget it snaps the end to the nearest free pin of the
// matching direction: outputs when the free end is the source, inputs otherwise. d.snapGadget and
// d.snapPin carry the last snap from call to call, so the snap sound plays only when the end
// reaches a different pin.
void cWorksheetPane::dragWireEnd(cEditAction& action, cPoint point) {
  cEditAction::cWireDrag& d = action.wireDrag;
  // After releaseWireEnd has reset the drag, the wire is null and further calls do nothing.
  if (!d.wire) return;
  d.wire->invalidate();
  d.wire->setFreeEnd(point, false);
  cGadget* snapGadget = nullptr;
  int snapPin = -1;
  if (cGadget* g = gadgetAt(point)) {
    // A negative result means the gadget has no free pin of that direction, and the end stays at
    // the mouse unsnapped.
    snapPin = d.freeIsSource ? g->nearestFreeOutput(point) : g->nearestFreeInput(point);
    if (snapPin >= 0) {
      snapGadget = g;
      d.wire->setFreeEnd(g->pinPosition(snapPin), true);
    }
  }
  if (snapGadget && (snapGadget != d.snapGadget || snapPin != d.snapPin)) playSound(kSndWireSnap);
  d.snapGadget = snapGadget;
  d.snapPin = snapPin;
  // Invalidating again after the move covers the new extent as well as the old one.
  d.wire->invalidate();
}

void cWorksheetPane::releaseWireEnd(cEditAction& action) {
  cEditAction::cWireDrag& d = action.wireDrag;
  cConnection* w = d.wire;
  if (!w) return;
  w->invalidate();
  // The end is attached only if the last dragWireEnd left the wire snapped to a pin. Otherwise a
  // new wire is removed, and a moved end returns to oldGadget and oldPin.
  if (w->snapped && d.snapGadget) {
    if (d.freeIsSource) w->attachSource(d.snapGadget, uint16_t(d.snapPin));
    else w->attachTarget(d.snapGadget, uint16_t(d.snapPin));
    w->snapped = false;
    playSound(kSndWireAttach);
    w->invalidate();
  } else if (d.isNew) {
    removeWire(w);
  } else {
    // The moved end goes back to the pin it was taken from.
    if (d.freeIsSource) w->attachSource(d.oldGadget, d.oldPin);
    else w->attachTarget(d.oldGadget, d.oldPin);
    w->invalidate();
  }
  // Clearing d makes later drag calls on this action return at once.
  d = {};
  action.kind = cEditAction::none;
}

// Takes no snapshot of its own; pressAt took one when it started the knot drag.
void cWorksheetPane::moveKnotTo(cKnotNode* knot, cPoint point) {
  cConnection* w = knot->data->wire;
  w->invalidate();
  knot->data->point = point;
  w->invalidate();
}

// The inner rectangle is area with a tenth of its height and width cut from each side; for 720 by
// 540 that is 72 to 648 across and 54 to 486 down. The shift is refused only when some gadget
// touches the inner rectangle now and none would afterward, so an empty worksheet, or one already
// clear of it, moves freely.
bool cWorksheetPane::handShift(cPoint delta) {
  const cRect inner(area.top + area.height() / 10, area.left + area.width() / 10,
                    area.bottom - area.height() / 10, area.right - area.width() / 10);
  bool inNow = false, inAfter = false;
  for (const cGadget* g : gadgets) {
    const cRect r = g->worksheetRect();
    inNow = inNow || r.intersects(inner);
    inAfter = inAfter || r.offsetBy(delta).intersects(inner);
  }
  if (inNow && !inAfter) return false;
  // On success every gadget and every wire's knots move by the same delta.
  for (cGadget* g : gadgets) g->moveBy(delta);
  for (cConnection* w : wires) {
    w->invalidate();
    w->moveKnotsBy(delta);
    w->invalidate();
  }
  return true;
}

// Follows pressAt's order of tests so the cursor shows what a press would do, leaving out knot
// insertion and double-clicks.
int cWorksheetPane::cursorKind(cPoint point) const {
  const int tool = host_->currentTool();
  if (tool == kHandTool) return kCursorHand;
  if (!isEditing()) return kCursorArrow;
  if (tool == kEraserTool) return kCursorEraser;
  if (cKnotNode* k = knotAt(point); k && isEditable(k->data->wire)) return kCursorMove;
  const cGadget* g = gadgetAt(point);
  if (g) {
    const cPinChoice pin = g->nearestPin(point);
    if (pin.found() && squaredDistance(g->pinPosition(pin.pin), point) <= kPinGrabDistance2) {
      const cConnection* w = g->wireAt(pin.pin);
      if (!w || isEditable(w)) return kCursorPin;
    }
  }
  if (cConnection* w = wireAt(point, nullptr); w && isEditable(w)) return kCursorWire;
  // g is the topmost gadget even when its pin test above failed, so its body still shows the move
  // cursor.
  if (g && isEditable(g)) return kCursorMove;
  return kCursorArrow;
}

// ---- keys ----

void cWorksheetPane::deleteKnot(cKnotNode* knot) {
  // The selection is cleared first so selectedKnot never names a removed knot.
  if (selectedKnot == knot) clearSelection();
  knot->data->wire->removeKnot(knot);
}

// Returns false while running, or for keys it does not handle, so handleKey can pass the key on. A
// handled key with nothing to act on still returns true.
bool cWorksheetPane::keyDown(int key, uint32_t) {
  if (!isEditing()) return false;
  switch (key) {
    case vk::delete_: {
      if (!selectedGadget && !selectedWire && !selectedKnot) return true;
      cGadget* g = selectedGadget;
      cConnection* w = selectedWire;
      cKnotNode* k = selectedKnot;
      // A locked item that got selected anyhow is still spared.
      if ((g && !isEditable(g)) || (w && !isEditable(w)) || (k && !isEditable(k->data->wire)))
        return true;
      undoStore().snapshot(*this);
      changed();
      // The selection is cleared before anything goes; g, w and k keep hold of the items to
      // remove.
      clearSelection();
      if (w) { removeWire(w); playSound(kSndWireDeleted); }
      if (g) { removeGadget(g); playSound(kSndGadgetDeleted); }
      if (k) { deleteKnot(k); playSound(kSndKnotDeleted); }
      return true;
    }
    // The L key, counted from vk::keyA.
    case vk::keyA + ('L' - 'A'): {
      if (!selectedGadget && !selectedWire) return true;
      if ((selectedGadget && !isEditable(selectedGadget)) || (selectedWire && !isEditable(selectedWire)))
        return true;
      undoStore().snapshot(*this);
      changed();
      // The item must be editable to get here, so a locked item can be unlocked with L only while
      // lock-edit is on.
      if (selectedGadget) selectedGadget->setLocked(!selectedGadget->locked);
      if (selectedWire) {
        selectedWire->locked = !selectedWire->locked;
        selectedWire->invalidate();
      }
      return true;
    }
    case vk::add:
    case vk::subtract: {
      // Without a selected gadget the key is unhandled and goes on to handleKey's other keys. A
      // limit change takes no snapshot and does not call changed().
      if (!selectedGadget) return false;
      limits.changeLimit(kindNumberOf(selectedGadget), key == vk::add ? 1 : -1);
      host_->limitsChanged();
      return true;
    }
    default:
      return false;
  }
}

// keyDown goes first. Enter starts a run only while editing, Escape stops one only while running,
// and anything left goes to the tray.
bool cWorksheetPane::handleKey(int key) {
  if (keyDown(key)) return true;
  if (key == vk::return_ && isEditing()) {
    startRun();
    return true;
  }
  if (key == vk::escape && isRunning()) {
    stopRun();
    return true;
  }
  return host_->trayKeyDown(key);
}

// ---- commands ----

void cWorksheetPane::bulkRemove(bool gadgetsToo, bool wiresToo, bool knotsToo) {
  // The snapshot is taken, and changed() called, even when nothing is removed.
  undoStore().snapshot(*this);
  clearSelection();
  // Locked items stay unless lock-edit is on; a wire goes with any gadget that goes.
  if (gadgetsToo)
    for (cGadgetList::Node* n = gadgets.head(); n;) {
      // next is read before the removal, which takes n out of the list.
      cGadgetList::Node* next = n->next;
      if (isEditable(n->data)) removeGadget(n->data);
      n = next;
    }
  if (wiresToo)
    for (cWireList::Node* n = wires.head(); n;) {
      cWireList::Node* next = n->next;
      if (isEditable(n->data)) removeWire(n->data);
      n = next;
    }
  // Only editable wires lose their knots.
  if (knotsToo)
    for (cConnection* w : wires)
      if (isEditable(w)) w->removeAllKnots();
  changed();
  redrawAll();
}

void cWorksheetPane::removeAll() { bulkRemove(true, true, false); }
void cWorksheetPane::removeAllWires() { bulkRemove(false, true, false); }
void cWorksheetPane::removeAllKnots() { bulkRemove(false, false, true); }

void cWorksheetPane::setBackground(uint16_t number) {
  // Choosing the current background again takes no snapshot and makes no change.
  if (number == backgroundNumber_) return;
  undoStore().snapshot(*this);
  setBackgroundQuietly(number);
  host_->updateCommands();
  changed();
  redrawAll();
}

void cWorksheetPane::undo() {
  undoStore().undo(*this);
  // updateCommands runs after the undo so the host can refresh its commands.
  host_->updateCommands();
}

void cWorksheetPane::toggleLockEdit() {
  // Not an edit: no snapshot and no changed() call.
  lockEdit = !lockEdit;
  host_->updateCommands();
  redrawAll();
}
