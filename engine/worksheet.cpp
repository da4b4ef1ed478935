// The worksheet's lists, hit tests, dirty rectangle, rendering and selection.
// What a press, a key or an Edit command does to them is in worksheetedit.cpp.
#include "engine/worksheet.h"

#include "engine/cycle.h"
#include "engine/keyboard.h"
#include "engine/kinds.h"
#include "graphics/wingdib.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "sound/soundsystem.h"

// Looks the gadget's type code up in the kind table. removeGadget reads this before the gadget is
// destroyed, because the lookup needs the gadget.
int cWorksheetPane::kindNumberOf(const cGadget* g) {
  const cKindInfo* k = kindByCode(g->typeCode);
  return k ? k->number : 0;
}

// A function-local static: one do-nothing host, made on first use and shared by every worksheet
// that setHost gives no host. This way host_ always points at something after setHost.
cWorksheetHost& quietHost() {
  static cWorksheetHost host;
  return host;
}

// Without a platform (the headless tests), this reports false. Otherwise it converts the pointer's
// position to worksheet coordinates and returns true, without checking that the point lies inside
// the worksheet.
bool cWorksheetHost::cursorOverWorksheet(cPoint& point) {
  if (!hasPlatform()) return false;
  point = cKeyboard::toWorksheet(platform().input().cursorPosition());
  return true;
}

// ---- cAbstractPane: the hooks a pane may take ----

void cAbstractPane::mouseDown(cPoint, uint16_t, bool) {}
bool cAbstractPane::keyDown(int, uint32_t) { return false; }
// Only the low byte reaches keyDown: a key of 0x1F41 arrives as 0x41.
void cAbstractPane::charTyped(int key, uint32_t flags) { keyDown(key & 0xFF, flags); }
void cAbstractPane::mouseMoved(cPoint, uint16_t) {}
void cAbstractPane::mouseUp(cPoint, uint16_t) {}
void cAbstractPane::rightMouseDown(cPoint, uint16_t) {}

// ---- life ----

void cWorksheetPane::setHost(cWorksheetHost* host) { host_ = host ? host : &quietHost(); }

// The area starts at the origin and takes the new size. The background layer is resized to match,
// so render's clip grows with the window.
void cWorksheetPane::setSize(int width, int height) {
  area = cRect(0, 0, height, width);
  resizeBackground();
}

void cWorksheetPane::changed() { host_->documentChanged(); }

// ---- lists ----

void cWorksheetPane::addGadget(std::unique_ptr<cGadget> gadget) {
  // Insertion at the head puts the gadget at the front: render walks from tail to head, so the
  // head is drawn last and on top. If the list refuses the gadget, the unique_ptr still owns it
  // and destroys it on return. Ownership passes to the owning list only after insertion succeeds.
  cGadget* g = gadget.get();
  if (!gadgets.insertBefore(gadgets.head(), g)) return;  // the list is full: the gadget goes
  gadget.release();
  g->invalidate();
}

void cWorksheetPane::addWire(std::unique_ptr<cConnection> wire) {
  cConnection* w = wire.get();
  if (!wires.insertBefore(wires.head(), w)) return;
  wire.release();
  w->invalidate();
}

// The gadget is deselected before it is removed, so selectedGadget never points at a destroyed
// gadget. Only a kind that has a limit gets a part back; an unlimited kind is left alone.
void cWorksheetPane::removeGadget(cGadget* gadget) {
  cGadgetList::Node* node = gadgets.find(gadget);
  if (!node) return;
  if (selectedGadget == gadget) clearSelection();
  const int kind = kindNumberOf(gadget);
  gadgets.remove(node);  // its destructor removes its wires
  if (limits.hasLimit(kind)) {
    limits.returnPart(kind);
    host_->limitsChanged();
  }
}

void cWorksheetPane::removeWire(cConnection* wire) {
  cWireList::Node* node = wires.find(wire);
  if (!node) return;
  // A selected knot lying on this wire also goes, since it dies with the wire.
  if (selectedWire == wire || (selectedKnot && selectedKnot->data->wire == wire)) clearSelection();
  wires.remove(node);
}

// The selection is cleared first, so no selection pointer outlives the lists.
void cWorksheetPane::removeEverything() {
  clearSelection();
  while (!gadgets.isEmpty()) gadgets.remove(gadgets.head());
  // Wires that lost both ends in a file do not go with any gadget.
  while (!wires.isEmpty()) wires.remove(wires.head());
  setBackgroundQuietly(kBackgroundNone);
}

// The walk starts at the tail, where the oldest head insertion sits, so among duplicate keys the
// earliest gadget added wins. This holds unless bringToFront has moved that gadget.
cGadget* cWorksheetPane::gadgetByKey(uint32_t key) const {
  for (cGadgetList::Node* n = gadgets.tail(); n; n = n->previous)
    if (n->data->id == key) return n->data;
  return nullptr;
}

// The walk runs from head to tail, so where gadgets overlap, the front-most one, which is drawn on
// top, is the one hit.
cGadget* cWorksheetPane::gadgetAt(cPoint point) const {
  for (cGadget* g : gadgets)
    if (g->hitTest(point)) return g;
  return nullptr;
}

// segment may be null. On a miss it is set to kNoSegment, so callers can always read it.
cConnection* cWorksheetPane::wireAt(cPoint point, int* segment) const {
  for (cConnection* w : wires) {
    const int s = w->hitSegment(point);
    if (s != kNoSegment) {
      if (segment) *segment = s;
      return w;
    }
  }
  if (segment) *segment = kNoSegment;
  return nullptr;
}

cKnotNode* cWorksheetPane::knotAt(cPoint point) const {
  for (cConnection* w : wires)
    if (cKnotNode* k = w->hitKnot(point)) return k;
  return nullptr;
}

// Nothing happens for a gadget not in the list, or one already at the head. Besides the gadget,
// only the wires on its output pins are repainted.
void cWorksheetPane::bringToFront(cGadget* gadget) {
  cGadgetList::Node* node = gadgets.find(gadget);
  if (!node || node == gadgets.head()) return;
  gadgets.moveToHead(node);
  gadget->invalidate();
  for (int i = 0; i < gadget->pinCount; ++i)
    if (gadget->pins[size_t(i)].direction == kPinOutput)
      if (const cConnection* w = gadget->pins[size_t(i)].wire) w->invalidate();
}

// ---- dirty rectangle and drawing ----

void cWorksheetPane::invalidate(const cRect& rect) {
  // An empty rectangle is ignored. Otherwise the pending rectangle grows to cover both rectangles,
  // or the new one replaces it when nothing is pending.
  if (rect.isEmpty()) return;
  dirty = dirtyPending && !dirty.isEmpty() ? (dirty | rect) : rect;
  dirtyPending = true;
}

// Tracing how: -1 renders only; 0 invalidates the window and renders; 1 also updates the window; 2
// invalidates and updates without rendering. The dirty state is cleared before rendering, so
// anything invalidated during render stays pending for the next flush.
void cWorksheetPane::flush(int how) {
  if (!dirtyPending) return;
  const cRect r = dirty;
  if (how >= 0) host_->invalidateWindow(r);
  dirtyPending = false;
  dirty = cRect();
  if (how != 2) render(r);
  if (how == 1 || how == 2) host_->updateWindow();
}

void cWorksheetPane::redrawAll() {
  invalidate(area);
  flush(0);
}

// Painting runs from back to front: background, then gadgets from tail to head, then every wire
// over the gadgets, then the border over everything. Only while editing are invisible gadgets
// skipped and selection marks drawn.
void cWorksheetPane::render(const cRect& rect) {
  if (!surface) return;
  const cRect clip = rect & area & surface->bounds();
  if (clip.isEmpty()) return;
  const bool editing = isEditing();
  drawBackgroundUnder(clip);
  for (cGadgetList::Node* n = gadgets.tail(); n; n = n->previous) {
    cGadget* g = n->data;
    if (editing && !g->visible) continue;
    if (!g->worksheetRect().intersects(clip)) continue;
    g->draw(*surface, clip);
    if (editing && g == selectedGadget) g->drawSelection(clip, *surface);
  }
  for (cWireList::Node* n = wires.tail(); n; n = n->previous) {
    const cConnection* w = n->data;
    w->draw(*surface, clip);
    if (!editing) continue;
    if (w == selectedWire) w->drawSelected(*surface, clip, selectedSegment);
    if (selectedKnot && selectedKnot->data->wire == w)
      cConnection::drawSelectedKnot(*surface, clip, *selectedKnot->data);
  }
  drawBorderOver(clip);
}

// ---- selection ----

void cWorksheetPane::invalidateSelection() {
  if (selectedGadget) selectedGadget->invalidate();
  if (selectedWire) selectedWire->invalidate();
  // A knot has no rectangle of its own, so its whole wire is repainted.
  if (selectedKnot) selectedKnot->data->wire->invalidate();
}

// If the same item is chosen with another segment, the item is repainted but plays no sound and
// shows no name. The old selection is invalidated before the fields change and the new one after,
// so both the old and the new highlights get repainted.
void cWorksheetPane::select(cGadget* g, cConnection* w, int segment, cKnotNode* k) {
  if (g == selectedGadget && w == selectedWire && k == selectedKnot && segment == selectedSegment)
    return;
  const bool sameItem = g == selectedGadget && w == selectedWire && k == selectedKnot;
  invalidateSelection();
  selectedGadget = g;
  selectedWire = w;
  selectedSegment = static_cast<int16_t>(segment);
  selectedKnot = k;
  invalidateSelection();
  if (!sameItem && (g || w || k)) playSound(kSndHover);
  if (g && !sameItem) host_->showKindName(kindNumberOf(g));
}

void cWorksheetPane::clearSelection() { select(nullptr, nullptr, kNoSegment, nullptr); }

// The priority is knot, then wire, then gadget. A locked item under the cursor clears the
// selection instead of falling through to whatever lies beneath it.
void cWorksheetPane::updateHover(cPoint point) {
  if (cKnotNode* k = knotAt(point)) {
    if (isEditable(k->data->wire)) select(nullptr, nullptr, kNoSegment, k);
    else clearSelection();
    return;
  }
  int segment = kNoSegment;
  if (cConnection* w = wireAt(point, &segment)) {
    if (isEditable(w)) select(nullptr, w, segment, nullptr);
    else clearSelection();
    return;
  }
  if (cGadget* g = gadgetAt(point)) {
    if (isEditable(g)) select(g, nullptr, kNoSegment, nullptr);
    else clearSelection();
    return;
  }
  clearSelection();
}

// ---- running ----

void cWorksheetPane::prepareRun() {
  // Each gadget reads its inputs and is repainted before the run starts, and the tick count starts
  // again from zero.
  host_->selectTool(kArrowTool);
  clearSelection();
  runTicks = 0;
  for (cGadget* g : gadgets) {
    g->readInputs();
    g->invalidate();
  }
}

// Gadgets return to their reset state, every wire signal drops, both clocks are zeroed, and the
// whole area is redrawn.
void cWorksheetPane::resetRun() {
  for (cGadget* g : gadgets) g->reset();
  for (cConnection* w : wires) w->signal = false;
  runStart = 0;
  pauseStart = 0;
  redrawAll();
}
