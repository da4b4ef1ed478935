/*
 * Drives worksheet drags through cDragLoops with scripted mouse input on the headless platform.
 * The tests check where gadgets, knots and wire ends end up and which drag sounds played, and that
 * a press without movement changes no pixel. PlaceToolTest does the same for CWPlaceGadgetTool,
 * which captures and confines the mouse while a part from the tray is carried; it compares a drop
 * on the worksheet with a drop back on the tray. cTestView records what the tools ask of their
 * view.
 */
#include "engine/dragloops.h"

#include <gtest/gtest.h>

#include "engine/placetool.h"
#include "engine/tray.h"
#include "engine/worksheet_testing.h"

namespace enginetest {
namespace {

// The view as the tools see it: the tray stands at the right of the view.
class cTestView : public cToolView {
 public:
  bool captured = false, confined = false;
  std::vector<CWInputTool*> ended;
  int cursor = -1;
  // Top 0, left 600, bottom 93, right 720: the strip the place tests drop into.
  cRect tray{0, 600, 93, 720};
  void captureMouse(bool on) override { captured = on; }
  void confineCursor(bool on) override { confined = on; }
  cRect trayArea() override { return tray; }
  void refresh(const cRect&) override {}
  void endTool(CWInputTool* tool) override { ended.push_back(tool); }
  void showCursor(int kind) override { cursor = kind; }
};

class DragLoopTest : public WorksheetTest {
 protected:
  // Presses at `from`, moves through `path` (10 ms apart) and releases;
  // the press is decided by the worksheet and the loop run to its end.
  cEditAction drag(cPoint from, const std::vector<cPoint>& path) {
    cScriptedInput& in = hp.scriptedInput();
    in.moveTo(from);
    holdButton(true);
    uint32_t t = hp.virtualClock().milliseconds();
    // Moves are 10 ms apart because between advances the stepped clock by 10 ms per look at the
    // mouse, so each look sees the next point. The release comes 10 ms after the last move.
    for (cPoint p : path) in.scheduleMove(t += 10, p);
    in.scheduleKey(t + 10, vk::lbutton, false);
    // pressAt decides what the press becomes before the loop runs.
    cEditAction a = ws->pressAt(from, 0, false);
    cDragLoops(*ws).run(a, from);
    return a;
  }
  cPoint centre(const cGadget* g) const {
    const cRect r = g->worksheetRect();
    // cPoint takes v first, then h.
    return {(r.top + r.bottom) / 2, (r.left + r.right) / 2};
  }
};

TEST_F(DragLoopTest, MovingAGadgetTakesItsWiresAlongWithTheDragSounds) {
  cTestKind* a = add("MiCo"_tc, {100, 100});
  cTestKind* b = add("AndG"_tc, {300, 400});
  cConnection* w = wire(a, 0, b, 0, {{200, 250}});
  const cPoint start = centre(b);
  const cEditAction act = drag(start, {start + cPoint(5, 5), start + cPoint(40, -30)});
  EXPECT_EQ(act.kind, cEditAction::dragGadget);
  // The pointer went by (5, 5) and then to (40, -30) in total, so the centre ends at the last
  // point.
  EXPECT_EQ(centre(b), start + cPoint(40, -30));
  EXPECT_EQ(w->targetPoint(), b->pinPosition(0));
  // The knot stays, because a gadget drag moves only the segments on the gadget's pins.
  EXPECT_EQ(w->positionOfKnot(0), cPoint(200, 250));
  for (uint16_t s : {kSndDragStart, kSndDragLoop, kSndDragEnd}) EXPECT_TRUE(sounds->played(s)) << s;
  EXPECT_TRUE(b->visible);
  EXPECT_EQ(w->hiddenSegment1, -1);
  EXPECT_TRUE(undoStore().canUndo());
}

TEST_F(DragLoopTest, APressWithoutMovementPlaysNoDragSoundAndChangesNoPixel) {
  cTestKind* g = add("AndG"_tc, {300, 400});
  // The press selects the gadget, as the pointer coming onto it does.
  ws->updateHover(centre(g));
  ws->redrawAll();
  std::vector<uint8_t> before(surface->pixelAddress(0, 0),
                              surface->pixelAddress(0, 0) + surface->rowStride() * surface->height());
  sounds->forget();
  const cPoint start = centre(g);
  // A path that repeats the press point makes follow return each time, so moved_ stays false.
  drag(start, {start, start});
  EXPECT_EQ(centre(g), start);
  for (uint16_t s : {kSndDragStart, kSndDragLoop, kSndDragEnd}) EXPECT_FALSE(sounds->played(s)) << s;
  std::vector<uint8_t> after(surface->pixelAddress(0, 0),
                             surface->pixelAddress(0, 0) + surface->rowStride() * surface->height());
  EXPECT_EQ(before, after);
}

TEST_F(DragLoopTest, AKnotFollowsThePointerAndAWireGetsANewKnotWhereItIsPressed) {
  cTestKind* a = add("MiCo"_tc, {100, 100});
  cTestKind* b = add("AndG"_tc, {100, 400});
  cConnection* w = wire(a, 0, b, 0, {{100, 250}});
  // The knot itself.
  drag({100, 250}, {{120, 260}, {160, 270}});
  // The knot takes the last pointer position.
  EXPECT_EQ(w->positionOfKnot(0), cPoint(160, 270));
  // A press on the wire's first segment, away from the knot, bends it there.
  const cPoint from = w->sourcePoint();
  // The midpoint between the output end and the knot's new place lies well outside the knot's
  // 6-pixel hit radius.
  const cPoint onWire((from.v + 160) / 2, (from.h + 270) / 2);
  ASSERT_EQ(w->hitSegment(onWire), 0);
  drag(onWire, {onWire + cPoint(30, 0)});
  ASSERT_EQ(w->knots.count(), 2);
  // The new knot is inserted before the old one on segment 0, so it becomes knot 0 and is then
  // moved by the drag.
  EXPECT_EQ(w->positionOfKnot(0), onWire + cPoint(30, 0));
  EXPECT_TRUE(w->knotNode(0)->data->visible);
}

TEST_F(DragLoopTest, ANewWireFromAFreePinJoinsTheInputItIsReleasedOn) {
  cTestKind* a = add("MiCo"_tc, {100, 100});
  cTestKind* b = add("AndG"_tc, {100, 400});
  const cPoint target = b->pinPosition(1);
  sounds->forget();
  // The end passes one pixel off the input pin and then onto it, so both the snap and the attach
  // sounds must play.
  const cEditAction act = drag(a->pinPosition(0), {{150, 250}, target + cPoint(1, 1), target});
  EXPECT_EQ(act.kind, cEditAction::none);  // released
  ASSERT_EQ(ws->wires.count(), 1);
  const cConnection* w = ws->wires.head()->data;
  EXPECT_EQ(w->source, a);
  EXPECT_EQ(w->target, b);
  EXPECT_EQ(w->targetPin, 1);
  EXPECT_TRUE(sounds->played(kSndWireAttach));
  EXPECT_TRUE(sounds->played(kSndWireSnap));
  EXPECT_EQ(w->hiddenSegment1, -1);
}

TEST_F(DragLoopTest, TheHandMovesEverythingButKeepsAGadgetInTheInnerArea) {
  host.tool = kHandTool;
  cTestKind* g = add("MiCo"_tc, {270, 360});
  const cPoint start = centre(g);
  // A press at (10, 10) and a move to (30, 40) shift everything by (20, 30).
  drag({10, 10}, {{30, 40}});
  EXPECT_EQ(centre(g), start + cPoint(20, 30));
  // Far to the right: the gadget would leave the inner area; refused.
  drag({10, 10}, {{10, 700}});
  EXPECT_EQ(centre(g), start + cPoint(20, 30));
}

class PlaceToolTest : public DragLoopTest {
 protected:
  void SetUp() override {
    DragLoopTest::SetUp();
    tray = std::make_unique<cTray>(ws->limits, nullptr);
    kind = kindByCode("AndG"_tc)->number;
  }
  std::unique_ptr<cTray> tray;
  cTestView view;
  int kind = 0;
};

TEST_F(PlaceToolTest, ADropOnTheWorksheetLandsCentredUnderThePointer) {
  {
    CWPlaceGadgetTool tool(view, *ws, tray.get(), kind, {40, 650});
    EXPECT_TRUE(view.captured);
    EXPECT_TRUE(view.confined);
    EXPECT_TRUE(sounds->played(kSndPartTaken));
    // While the part is carried, no gadget is on the worksheet yet.
    EXPECT_EQ(tool.dispatch(kMsgMouseMove, 0, 300, 200), 0);
    EXPECT_EQ(ws->gadgets.count(), 0);
    // The message carries h then v, so 311, 222 puts the centre at v 222, h 311.
    tool.dispatch(kMsgLeftUp, 0, 311, 222);
    ASSERT_EQ(view.ended.size(), 1u);
    EXPECT_EQ(view.ended[0], &tool);
  }
  // Leaving the block destroys the tool, which releases capture and confinement.
  EXPECT_FALSE(view.captured);
  EXPECT_FALSE(view.confined);
  ASSERT_EQ(ws->gadgets.count(), 1);
  cGadget* g = ws->gadgets.head()->data;
  EXPECT_EQ(centre(g), cPoint(222, 311));
  EXPECT_TRUE(g->visible);
  EXPECT_TRUE(sounds->played(kSndGadgetDropped));
}

TEST_F(PlaceToolTest, ADropOnTheTrayGivesThePartBackAndLeavesTheWorksheetAlone) {
  tray->changeLimit(kind, 3);  // 2 left
  ws->redrawAll();
  std::vector<uint8_t> before(surface->pixelAddress(0, 0),
                              surface->pixelAddress(0, 0) + surface->rowStride() * surface->height());
  const cTraySlot* slot = nullptr;
  for (const cTraySlot& s : tray->drawer(3).pages[4].slots)
    if (s.kind == kind) slot = &s;
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(tray->takePart(*slot, *ws, false), cTakeResult::taken);
  // Taking the part lowers the count left from 2 to 1.
  EXPECT_EQ(tray->limit(kind), 1);
  const int live = cGadget::liveGadgets();
  {
    CWPlaceGadgetTool tool(view, *ws, tray.get(), kind, {40, 650});
    // The tool creates the carried gadget, which counts as live until it is dropped.
    EXPECT_EQ(cGadget::liveGadgets(), live + 1);
    tool.dispatch(kMsgMouseMove, 0, 300, 200);
    // h 650, v 40 lies inside the tray rectangle, so the part goes back: the gadget is destroyed
    // and the limit returns to 2.
    tool.dispatch(kMsgLeftUp, 0, 650, 40);
  }
  EXPECT_EQ(cGadget::liveGadgets(), live);
  EXPECT_EQ(tray->limit(kind), 2);
  EXPECT_EQ(ws->gadgets.count(), 0);
  EXPECT_FALSE(sounds->played(kSndGadgetDropped));
  std::vector<uint8_t> after(surface->pixelAddress(0, 0),
                             surface->pixelAddress(0, 0) + surface->rowStride() * surface->height());
  EXPECT_EQ(before, after);
}

TEST_F(PlaceToolTest, ToolsDispatchTheMouseMessagesAndNothingElse) {
  CWInputTool base(view);
  EXPECT_EQ(base.dispatch(kMsgLeftDown, 0, 1, 1), 0);
  EXPECT_EQ(base.dispatch(kMsgRightDoubleClick, 0, 1, 1), 0);
  // Mouse messages give 0, while kMsgReleaseTool gives its own number less 512.
  EXPECT_EQ(base.dispatch(kMsgReleaseTool, 0, 1, 1), kMsgReleaseTool - 512);
  base.setCursor();
  EXPECT_EQ(view.cursor, 0);
  CWorksheetDragTool dragTool(view);
  dragTool.setCursor();
  EXPECT_EQ(view.cursor, 6);
}

}  // namespace
}  // namespace enginetest
