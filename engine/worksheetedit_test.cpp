// Editing the worksheet: presses with each tool, wire drags, keys, the Edit
// commands and undo.
#include "engine/worksheetedit.h"

#include <vector>

#include "engine/kinds.h"
#include "engine/worksheet_testing.h"

using namespace enginetest;

// Removing the gate takes its three wires and their knots with it. The second undo brings back the
// state after the delete, so undo swaps the present state with the snapshot rather than stepping
// further back.
TEST_F(WorksheetTest, DeleteGadgetWithThreeWiresAndUndoTwice) {
  cTestKind* gate = add("AndG"_tc, {200, 200});
  cTestKind* a = add("MiCo"_tc, {100, 50});
  cTestKind* b = add("MiCo"_tc, {300, 50});
  cTestKind* c = add("Stop"_tc, {200, 400});
  wire(a, 0, gate, 0, {{120, 100}});
  wire(b, 0, gate, 1, {{280, 120}, {250, 150}});
  wire(gate, 2, c, 0);
  const std::vector<uint8_t> before = save();

  // Hovering over the gate's body selects it, which the assertion checks before Delete acts on the
  // selection.
  ws->updateHover(gate->position + cPoint(20, 40));
  ASSERT_EQ(ws->selectedGadget, gate);
  EXPECT_TRUE(ws->keyDown(vk::delete_));
  EXPECT_EQ(countGadgets(), 3);
  EXPECT_EQ(ws->wires.count(), 0) << "the wires and their knots went with it";
  EXPECT_TRUE(sounds->played(kSndGadgetDeleted));
  // One delete counts as one change, however many wires went with it.
  EXPECT_EQ(host.changes, 1);
  const std::vector<uint8_t> after = save();

  ws->undo();
  EXPECT_EQ(countGadgets(), 4);
  EXPECT_EQ(ws->wires.count(), 3);
  // The saved bytes match exactly, so undo restores knots and order as well as counts.
  EXPECT_EQ(save(), before);
  ws->undo();
  EXPECT_EQ(countGadgets(), 3);
  EXPECT_EQ(ws->wires.count(), 0);
  EXPECT_EQ(save(), after);
}

// With no snapshot taken, undo leaves the single gadget where it was.
TEST_F(WorksheetTest, UndoWithoutASnapshotChangesNothing) {
  add("MiCo"_tc, {100, 100});
  ws->undo();
  EXPECT_EQ(countGadgets(), 1);
}

TEST_F(WorksheetTest, UndoThatCannotReadDropsTheSnapshotAndReadsAgain) {
  add("MiCo"_tc, {100, 100});
  undoStore().snapshot(*ws);  // one gadget: 32 + 344 bytes
  add("MiCo"_tc, {200, 200});
  // Undo first stores the present state (two gadgets) as the new snapshot;
  // the reader's memory check then asks for that size plus the spare, which
  // this budget refuses. Without the snapshot the check asks for the spare only.
  setMemoryProbeLimit({int64_t(kUndoSpare) + 32 + 2 * 344 - 1, -1});
  // The budget allows kUndoSpare + 719 bytes, while a two-gadget snapshot needs kUndoSpare + 32 +
  // 688 = kUndoSpare + 720, one byte too many.
  ws->undo();
  EXPECT_EQ(countGadgets(), 1) << "read again after the snapshot went";
  // After the fallback read, no snapshot remains.
  EXPECT_FALSE(undoStore().canUndo());
}

// With lock-edit off, removeAll keeps the two locked gadgets and the locked wire between them. The
// locked wire from free1 goes with free1, and the unlocked wire to free2 goes as well. With
// lock-edit on, everything goes.
TEST_F(WorksheetTest, RemoveAllSparesLockedGadgetsAndTheirWires) {
  cTestKind* lockedA = add("MiCo"_tc, {100, 100});
  cTestKind* lockedB = add("AndG"_tc, {100, 300});
  cTestKind* free1 = add("MiCo"_tc, {300, 100});
  cTestKind* free2 = add("Stop"_tc, {300, 400});
  lockedA->locked = lockedB->locked = true;
  cConnection* keep = wire(lockedA, 0, lockedB, 0);
  keep->locked = true;
  cConnection* goesWithGadget = wire(free1, 0, lockedB, 1);
  goesWithGadget->locked = true;
  wire(lockedB, 2, free2, 0);  // not locked

  ws->removeAll();
  EXPECT_EQ(countGadgets(), 2);
  ASSERT_EQ(ws->wires.count(), 1);
  EXPECT_EQ(ws->wires.head()->data, keep);

  ws->lockEdit = true;
  ws->removeAll();
  EXPECT_EQ(countGadgets(), 0);
  EXPECT_EQ(ws->wires.count(), 0);
}

// removeAllKnots leaves the locked wire's one knot and takes both of the plain wire's.
// removeAllWires then keeps only the locked wire, and one undo goes back to before removeAllWires,
// with both wires.
TEST_F(WorksheetTest, RemoveAllWiresAndKnotsSpareLockedWires) {
  cTestKind* a = add("MiCo"_tc, {100, 100});
  cTestKind* b = add("MiCo"_tc, {300, 100});
  cTestKind* g = add("AndG"_tc, {200, 300});
  cConnection* locked = wire(a, 0, g, 0, {{100, 200}});
  locked->locked = true;
  cConnection* plain = wire(b, 0, g, 1, {{300, 200}, {250, 250}});
  ws->removeAllKnots();
  EXPECT_EQ(locked->knots.count(), 1);
  EXPECT_EQ(plain->knots.count(), 0);
  ws->removeAllWires();
  ASSERT_EQ(ws->wires.count(), 1);
  EXPECT_EQ(ws->wires.head()->data, locked);
  ws->undo();
  EXPECT_EQ(ws->wires.count(), 2);
}

// The second choice of the same background returns early, so the change count stays at 1 and the
// single undo returns to no background.
TEST_F(WorksheetTest, ChoosingSteelTwiceTakesOneSnapshot) {
  ws->setBackground(kBackgroundSteel);
  EXPECT_EQ(host.changes, 1);
  ws->setBackground(kBackgroundSteel);
  EXPECT_EQ(host.changes, 1);
  ws->undo();
  EXPECT_EQ(ws->backgroundNumber(), kBackgroundNone) << "the one snapshot was taken before the first";
}

// The two gadgets get the colours 11 and 12, so a pixel in their overlap shows which one is drawn
// on top.
TEST_F(WorksheetTest, ClickingAGadgetBehindAnotherBringsItToTheFront) {
  cTestKind* back = add("AndG"_tc, {200, 200});
  cTestKind* front = add("AndG"_tc, {210, 250});
  back->colour = 11;
  front->colour = 12;
  ws->redrawAll();
  const cPoint onlyBack = back->position + cPoint(5, 10);
  const cPoint overlap = front->position + cPoint(5, 5);
  EXPECT_EQ(*surface->pixelAddress(overlap.h, overlap.v), 12);

  // The press is on a part only back covers, yet it raises back and redraws the overlap.
  ws->pressAt(onlyBack, 0, false);
  EXPECT_EQ(ws->gadgets.head()->data, back);
  EXPECT_EQ(*surface->pixelAddress(overlap.h, overlap.v), 11) << "now drawn on top";
  // It is also stepped first (see the cycle's tests for the order of values).
}

TEST_F(WorksheetTest, HandToolKeepsSomeGadgetInTheInnerArea) {
  host.tool = kHandTool;
  cTestKind* g = add("MiCo"_tc, {270, 360});  // in the middle
  // The inner area of 720 x 540 is left 72, top 54, right 648, bottom 486.
  const cEditAction a = ws->pressAt({270, 360}, 0, false);
  EXPECT_EQ(a.kind, cEditAction::dragHand);
  // After {100, 100} the gadget moves from {270, 360} to {370, 460}, still over the inner area.
  // Adding 400 to either coordinate carries it past the inner area's far edge, so both later
  // shifts are refused and leave the position alone.
  EXPECT_TRUE(ws->handShift({100, 100}));
  EXPECT_FALSE(ws->handShift({0, 400})) << "would leave the inner area";
  const cPoint p = g->position;
  EXPECT_FALSE(ws->handShift({400, 0}));
  EXPECT_EQ(g->position, p);

  // Out of the inner area already: moves freely.
  g->position = {0, 0};
  // Nothing touches the inner area now, so any shift is allowed.
  EXPECT_TRUE(ws->handShift({-10, -10}));
  EXPECT_EQ(g->position, cPoint(-10, -10));
  // Knots move with the invention.
  cTestKind* h = add("Stop"_tc, {270, 360});
  cConnection* w = wire(g, 0, h, 0, {{200, 200}});
  EXPECT_TRUE(ws->handShift({5, 5}));
  EXPECT_EQ(w->positionOfKnot(0), cPoint(205, 205));
}

TEST_F(WorksheetTest, DrawingAWireFromAFreePinToAnInput) {
  cTestKind* src = add("MiCo"_tc, {100, 100});
  cTestKind* gate = add("AndG"_tc, {300, 300});
  holdButton(true);
  // Pressing 3 off the pin in each coordinate gives a squared distance of 18, within
  // kPinGrabDistance2, and starts a new wire.
  cEditAction a = ws->pressAt(pinOf(src, 0) + cPoint(3, -3), 0, false);
  ASSERT_EQ(a.kind, cEditAction::dragWireEnd);
  EXPECT_TRUE(a.wireDrag.isNew);
  EXPECT_TRUE(sounds->played(kSndWireAttach));
  // The new wire is put at the head of wires.
  EXPECT_EQ(ws->wires.head()->data, a.wireDrag.wire);

  // Over the gate the loose input end jumps to the nearest free input.
  sounds->forget();
  // The wire starts at an output, so its free end is an input end and snaps to the gate's nearest
  // free input, pin 1 here.
  ws->dragWireEnd(a, gate->position + cPoint(30, 30));
  EXPECT_TRUE(a.wireDrag.wire->snapped);
  EXPECT_EQ(a.wireDrag.wire->freeEnd, pinOf(gate, 1));
  EXPECT_TRUE(sounds->played(kSndWireSnap));
  sounds->forget();
  // Staying near the same pin plays no snap sound; moving nearer pin 0 snaps there and plays it
  // again.
  ws->dragWireEnd(a, gate->position + cPoint(32, 31));
  EXPECT_FALSE(sounds->played(kSndWireSnap)) << "the same pin again";
  ws->dragWireEnd(a, gate->position + cPoint(10, 10));
  EXPECT_EQ(a.wireDrag.wire->freeEnd, pinOf(gate, 0));
  EXPECT_TRUE(sounds->played(kSndWireSnap));

  cConnection* w = a.wireDrag.wire;
  // Release attaches the snapped end, and both gadgets report the wire on their pins.
  ws->releaseWireEnd(a);
  EXPECT_TRUE(w->isComplete());
  EXPECT_EQ(gate->wireAt(0), w);
  EXPECT_EQ(src->wireAt(0), w);
}

// A new wire dropped over nothing is removed, and the source pin is free again.
TEST_F(WorksheetTest, ANewWireReleasedOverNothingIsDeleted) {
  cTestKind* src = add("MiCo"_tc, {100, 100});
  cEditAction a = ws->pressAt(pinOf(src, 0), 0, false);
  ASSERT_EQ(a.kind, cEditAction::dragWireEnd);
  ws->dragWireEnd(a, {400, 600});
  ws->releaseWireEnd(a);
  EXPECT_EQ(ws->wires.count(), 0);
  EXPECT_EQ(src->wireAt(0), nullptr);
}

TEST_F(WorksheetTest, AMovedEndReleasedOverNothingGoesBack) {
  cTestKind* src = add("MiCo"_tc, {100, 100});
  cTestKind* gate = add("AndG"_tc, {300, 300});
  cConnection* w = wire(src, 0, gate, 1);
  // Pressing the gate's input pin that carries a wire frees that end; dropped over nothing, it
  // returns to gate pin 1.
  cEditAction a = ws->pressAt(pinOf(gate, 1), 0, false);
  ASSERT_EQ(a.kind, cEditAction::dragWireEnd);
  EXPECT_FALSE(a.wireDrag.isNew);
  EXPECT_EQ(a.wireDrag.wire, w);
  EXPECT_EQ(gate->wireAt(1), nullptr) << "the end came loose";
  EXPECT_TRUE(sounds->played(kSndWireDetach));
  ws->dragWireEnd(a, {500, 600});
  ws->releaseWireEnd(a);
  EXPECT_EQ(gate->wireAt(1), w);
  EXPECT_EQ(w->target, gate);
  EXPECT_EQ(w->targetPin, 1);

  // A locked wire's end stays where it is.
  w->locked = true;
  // With the wire locked the pin cannot be grabbed, so the press starts no wire drag and the wire
  // stays attached.
  const cEditAction b = ws->pressAt(pinOf(gate, 1), 0, false);
  EXPECT_NE(b.kind, cEditAction::dragWireEnd);
  EXPECT_EQ(gate->wireAt(1), w);
}

TEST_F(WorksheetTest, ClickingAWireInsertsAKnotToDrag) {
  cTestKind* src = add("MiCo"_tc, {100, 100});
  cTestKind* gate = add("AndG"_tc, {100, 400});
  cConnection* w = wire(src, 0, gate, 0);
  const cPoint ends = pinOf(src, 0) + pinOf(gate, 0);
  // p is the midpoint of the two pins, on the straight wire between them.
  const cPoint p(ends.v / 2, ends.h / 2);
  holdButton(true);
  // The press inserts a knot and selects it, and with the button held it starts a knot drag.
  const cEditAction a = ws->pressAt(p, 0, false);
  ASSERT_EQ(a.kind, cEditAction::dragKnot);
  EXPECT_EQ(w->knots.count(), 1);
  EXPECT_EQ(ws->selectedKnot, a.knot);
  ws->moveKnotTo(a.knot, {50, 250});
  EXPECT_EQ(w->positionOfKnot(0), cPoint(50, 250));
  // The snapshot was taken before the knot went in, so one undo removes both the knot and its
  // move.
  ws->undo();
  EXPECT_EQ(ws->wires.head()->data->knots.count(), 0);
}

TEST_F(WorksheetTest, PressOnAGadgetDragsItOrOpensItsDialog) {
  cTestKind* g = add("AndG"_tc, {200, 200});
  const cPoint inside = g->position + cPoint(20, 40);
  // Without the button held, the press only selects.
  EXPECT_EQ(ws->pressAt(inside, 0, false).kind, cEditAction::none) << "released at once: no drag";
  EXPECT_EQ(ws->selectedGadget, g);
  holdButton(true);
  EXPECT_EQ(ws->pressAt(inside, 0, false).kind, cEditAction::dragGadget);
  holdButton(false);
  // A double-click on a gadget with a dialog opens it; the host counts one dialog and both sounds
  // play.
  EXPECT_EQ(ws->pressAt(inside, 0, true).kind, cEditAction::openedDialog);
  EXPECT_EQ(host.dialogs, 1);
  EXPECT_TRUE(sounds->played(kSndDialogOpen));
  EXPECT_TRUE(sounds->played(kSndDialogClose));

  // Once locked, the gadget is neither dragged nor opened.
  g->locked = true;
  holdButton(true);
  EXPECT_EQ(ws->pressAt(inside, 0, false).kind, cEditAction::none) << "locked gadgets stay";
  EXPECT_EQ(ws->pressAt(inside, 0, true).kind, cEditAction::none);
}

TEST_F(WorksheetTest, EraserDeletesKnotThenWireThenGadget) {
  host.tool = kEraserTool;
  cTestKind* src = add("MiCo"_tc, {100, 100});
  cTestKind* gate = add("AndG"_tc, {100, 400});
  const cPoint knot(pinOf(src, 0).v, 250);
  cConnection* w = wire(src, 0, gate, 0, {knot});

  // The knot goes first. The same point then hits the wire, and finally the gate's body is erased.
  struct { cPoint at; uint16_t sound; int gadgets, wires, knots; } steps[] = {
      {knot, kSndKnotDeleted, 2, 1, 0},
      {knot, kSndWireDeleted, 2, 0, 0},
      {gate->position + cPoint(20, 40), kSndGadgetDeleted, 1, 0, 0},
  };
  for (const auto& s : steps) {
    sounds->forget();
    EXPECT_EQ(ws->pressAt(s.at, 0, false).kind, cEditAction::erased);
    EXPECT_TRUE(sounds->played(s.sound));
    EXPECT_EQ(countGadgets(), s.gadgets);
    EXPECT_EQ(ws->wires.count(), s.wires);
    // Once the wire is erased w is gone, so its knots are read only while a wire remains.
    if (s.wires) {
      EXPECT_EQ(w->knots.count(), s.knots);
    }
  }
  // The remaining gadget is locked, so the eraser finds nothing editable and the press yields
  // none.
  src->locked = true;
  EXPECT_EQ(ws->pressAt(src->position + cPoint(2, 2), 0, false).kind, cEditAction::none);
  EXPECT_EQ(countGadgets(), 1);
}

TEST_F(WorksheetTest, KeysDeleteLockAndChangeTheLimit) {
  cTestKind* g = add("AndG"_tc, {200, 200});
  const int kind = kindByCode("AndG"_tc)->number;
  ws->updateHover(g->position + cPoint(20, 40));

  // The first plus gives an unlimited kind a limit of 0 and the second gives 1. Two minuses go to
  // -1, and a further minus leaves it there.
  EXPECT_TRUE(ws->keyDown(vk::add));
  EXPECT_EQ(ws->limits.limit(kind), 0) << "an unlimited kind gets a limit of 0";
  EXPECT_TRUE(ws->keyDown(vk::add));
  EXPECT_EQ(ws->limits.limit(kind), 1);
  ws->keyDown(vk::subtract);
  ws->keyDown(vk::subtract);
  EXPECT_EQ(ws->limits.limit(kind), -1);
  ws->keyDown(vk::subtract);
  EXPECT_EQ(ws->limits.limit(kind), -1) << "no limit ignores minus";

  // L locks the hovered gadget, and this press takes the snapshot that the undo below returns to.
  EXPECT_TRUE(ws->keyDown('L'));
  EXPECT_TRUE(g->locked);
  // Once locked the hover lets go of it, and neither L nor Delete reaches it.
  ws->selectedGadget = g;  // as if it had been selected just before
  ws->keyDown('L');
  // Delete spares the locked gadget even though it is selected.
  ws->keyDown(vk::delete_);
  EXPECT_TRUE(g->locked);
  EXPECT_EQ(countGadgets(), 1);
  ws->undo();
  // Undo goes back to before the first L, so the gadget is unlocked again.
  EXPECT_FALSE(ws->gadgets.head()->data->locked);
}

TEST_F(WorksheetTest, EnterRunsEscapeStopsOtherKeysGoToTheTray) {
  // The worksheet does not handle Escape while editing, so it passes to the tray.
  EXPECT_TRUE(ws->handleKey(vk::escape));
  EXPECT_TRUE(isEditing()) << "Escape while editing does nothing but reach the tray";
  EXPECT_EQ(host.trayKeys, std::vector<int>{vk::escape});
  ws->handleKey(vk::return_);
  EXPECT_TRUE(isRunning());
  // Enter while running is ignored, Escape stops the run, and other keys, shift here, reach the
  // tray.
  ws->handleKey(vk::return_);
  EXPECT_TRUE(isRunning()) << "Enter while running does nothing";
  ws->handleKey(vk::escape);
  EXPECT_TRUE(isEditing());
  ws->handleKey(vk::shift);
  EXPECT_EQ(host.trayKeys.back(), vk::shift);
}

TEST_F(WorksheetTest, CursorKindNamesWhatIsUnderThePoint) {
  cTestKind* src = add("MiCo"_tc, {100, 100});
  cTestKind* gate = add("AndG"_tc, {100, 400});
  wire(src, 0, gate, 0, {{pinOf(src, 0).v, 250}});
  // The cases cover empty space, the gate's free input pin, the knot, a point on the wire, the
  // gate's body, and the eraser and hand tools, which ignore the point.
  struct { int tool; cPoint at; int kind; } cases[] = {
      {kArrowTool, {500, 600}, kCursorArrow},
      {kArrowTool, pinOf(gate, 1), kCursorPin},
      {kArrowTool, {pinOf(src, 0).v, 250}, kCursorMove},
      {kArrowTool, {pinOf(src, 0).v, 200}, kCursorWire},
      {kArrowTool, gate->position + cPoint(23, 40), kCursorMove},
      {kEraserTool, {500, 600}, kCursorEraser},
      {kHandTool, {500, 600}, kCursorHand},
  };
  for (const auto& c : cases) {
    host.tool = c.tool;
    EXPECT_EQ(ws->cursorKind(c.at), c.kind) << c.at.v << "," << c.at.h;
  }
  host.tool = kArrowTool;
  // Once locked, the gate's body gives only the arrow.
  gate->locked = true;
  EXPECT_EQ(ws->cursorKind(gate->position + cPoint(23, 40)), kCursorArrow);
}
