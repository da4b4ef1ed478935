#include "engine/redrawlist.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/worksheet_testing.h"

namespace enginetest {
namespace {

// Records every area the worksheet sends to the window.
class cWindowLog : public cTestHost {
 public:
  std::vector<cRect> shown;
  void invalidateWindow(const cRect& r) override { shown.push_back(r); }
};

class RedrawListTest : public WorksheetTest {
 protected:
  void SetUp() override {
    WorksheetTest::SetUp();
    ws->setHost(&log);
  }
  // Every pixel of the surface, row by row.
  std::vector<uint8_t> pixels() const {
    std::vector<uint8_t> p;
    for (int y = 0; y < surface->height(); ++y) {
      const uint8_t* row = surface->pixelAddress(0, y);
      p.insert(p.end(), row, row + surface->width());
    }
    return p;
  }
  // A surface that is not one colour, so that a pixel put back at the
  // wrong place shows.
  void noise() {
    for (int y = 0; y < surface->height(); ++y)
      for (int x = 0; x < surface->width(); ++x) *surface->pixelAddress(x, y) = uint8_t((x * 7 + y * 13) % 251);
  }
  uint8_t at(cPoint p) const { return *surface->pixelAddress(p.h, p.v); }
  cWindowLog log;
};

TEST_F(RedrawListTest, RestoreAfterSaveLeavesTheSurfaceAsItWasAlsoWhereElementsOverlap) {
  cTestKind* a = add("AndG"_tc, {200, 200});
  cTestKind* b = add("MiCo"_tc, {210, 220});  // lies over a
  cConnection* w = wire(b, 0, a, 0, {{150, 300}});
  noise();
  const std::vector<uint8_t> before = pixels();
  {
    cOffscreenUpdateList list(*ws);
    list.addGadgetWithWires(*a);
    list.addGadgetWithWires(*b);
    list.addKnotWithSegments(*w->knotNode(0));
    list.saveAll();
    list.drawAll();
    EXPECT_NE(pixels(), before);
    list.restoreAll();
    EXPECT_EQ(pixels(), before);
    // The same again after the items moved: each element puts back what it saved.
    list.saveAll();
    a->position += cPoint(5, 7);
    w->knotNode(0)->data->point += cPoint(-4, 9);
    list.restoreAll();
    EXPECT_EQ(pixels(), before);
  }
}

TEST_F(RedrawListTest, ElementsTakeTheirItemsOutOfTheWorksheetWhileTheyLive) {
  cTestKind* a = add("MiCo"_tc, {100, 100});
  cTestKind* b = add("AndG"_tc, {100, 300});
  cConnection* w = wire(a, 0, b, 0, {{60, 200}});
  cKnot* knot = w->knotNode(0)->data;
  ws->flush(-1);
  {
    cOffscreenUpdateList list(*ws);
    list.addGadgetWithWires(*b);
    list.addKnot(*knot);
    EXPECT_FALSE(b->visible);
    EXPECT_FALSE(knot->visible);
    // b sits at the input end: the wire's last segment moves with it.
    EXPECT_EQ(w->hiddenSegment1, 1);
    EXPECT_EQ(w->hiddenSegment2, -1);
    EXPECT_TRUE(ws->dirtyPending);
    ws->flush(-1);
    // The worksheet draws neither the gadget nor the hidden segment.
    EXPECT_NE(at(b->worksheetRect().topLeft() + cPoint(5, 5)), b->colour);
  }
  EXPECT_TRUE(b->visible);
  EXPECT_TRUE(knot->visible);
  EXPECT_EQ(w->hiddenSegment1, -1);
  ASSERT_TRUE(ws->dirtyPending);
  EXPECT_TRUE(ws->dirty.intersects(b->worksheetRect()));
  ws->flush(-1);
  EXPECT_EQ(at(b->worksheetRect().topLeft() + cPoint(5, 5)), b->colour);
}

TEST_F(RedrawListTest, AGadgetJoinedToItselfHidesEachSegmentOnce) {
  cTestKind* g = add("AndG"_tc, {200, 200});
  cConnection* w = wire(g, 2, g, 0);  // one segment, both ends on g
  cOffscreenUpdateList list(*ws);
  list.addGadgetWithWires(*g);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(w->hiddenSegment1, 0);
  EXPECT_EQ(w->hiddenSegment2, -1);
}

TEST_F(RedrawListTest, ADragStepDrawsTheMovedItemsAndShowsOnlyTheirAreas) {
  cTestKind* a = add("MiCo"_tc, {100, 100});
  cTestKind* b = add("AndG"_tc, {300, 400});
  cConnection* w = wire(a, 0, b, 0);
  ws->redrawAll();
  const cRect oldRect = b->worksheetRect();
  const cPoint oldEnd = w->targetPoint();
  const cPoint delta(20, 30);
  {
    cDragStep drag(*ws);
    drag.list().addGadgetWithWires(*b);
    drag.start();
    log.shown.clear();
    drag.step([&] { b->position += delta; });
    const cRect newRect = b->worksheetRect();
    // The new place shows the gadget, the old place (where the new does not
    // reach) the background again, and the segment ends at the moved pin.
    EXPECT_EQ(at(newRect.topLeft() + cPoint(1, 1)), b->colour);
    EXPECT_NE(at(oldRect.topLeft() + cPoint(1, 1)), b->colour);
    EXPECT_EQ(at(w->targetPoint()), nearestIndex(kDarkGreen));
    // Only the moving items' areas went to the window.
    const cRect bound = oldRect.grownBy(1) | newRect.grownBy(1) |
                        cRect(w->sourcePoint().v, w->sourcePoint().h, oldEnd.v + 1, oldEnd.h + 1) |
                        cRect(w->sourcePoint().v, w->sourcePoint().h, w->targetPoint().v + 1,
                              w->targetPoint().h + 1);
    ASSERT_FALSE(log.shown.empty());
    for (const cRect& r : log.shown) EXPECT_EQ(r | bound, bound);
    EXPECT_FALSE(ws->dirtyPending);
  }
  // Afterwards the worksheet draws the gadget itself at its new place.
  EXPECT_TRUE(b->visible);
  const std::vector<uint8_t> afterDrag = pixels();
  ws->redrawAll();
  EXPECT_EQ(pixels(), afterDrag);
}

}  // namespace
}  // namespace enginetest
