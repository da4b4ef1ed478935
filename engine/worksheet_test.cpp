// The worksheet's lists, hover selection and drawing.
#include "engine/worksheet.h"

#include "engine/kinds.h"
#include "engine/worksheet_testing.h"
#include "graphics/background.h"

using namespace enginetest;

// The knot lies on the wire's bend, so the same neighbourhood is tried in priority order: knot,
// wire, gadget.
TEST_F(WorksheetTest, HoverSelectsKnotThenWireThenGadgetAndRefusesLockedItems) {
  cTestKind* a = add("MiCo"_tc, {100, 100});
  cTestKind* g = add("AndG"_tc, {100, 400});
  cConnection* w = wire(a, 0, g, 0, {{100, 250}});
  const cPoint knot = {100, 250}, onWire = {100, 200}, onGadget = g->position + cPoint(30, 40);

  ws->updateHover(knot);
  EXPECT_EQ(ws->selectedKnot, w->knots.head());
  EXPECT_TRUE(sounds->played(kSndHover));
  sounds->forget();
  // Hovering the same knot again returns early in select, so no sound plays.
  ws->updateHover(knot);
  EXPECT_FALSE(sounds->played(kSndHover)) << "no sound while the selection stays";
  ws->updateHover(onWire);
  EXPECT_EQ(ws->selectedWire, w);
  EXPECT_EQ(ws->selectedKnot, nullptr);
  ws->updateHover(onGadget);
  EXPECT_EQ(ws->selectedGadget, g);
  EXPECT_EQ(host.kindShown, kindByCode("AndG"_tc)->number);
  ws->updateHover({500, 500});
  EXPECT_EQ(ws->selectedGadget, nullptr);

  // Each locked point clears the selection, and nothing quieter underneath gets selected instead.
  g->locked = true;
  w->locked = true;
  sounds->forget();
  for (cPoint p : {knot, onWire, onGadget}) {
    ws->updateHover(p);
    EXPECT_FALSE(ws->selectedGadget || ws->selectedWire || ws->selectedKnot);
  }
  EXPECT_FALSE(sounds->played(kSndHover));
  // With lockEdit on, isEditable accepts the locked gadget.
  ws->lockEdit = true;
  ws->updateHover(onGadget);
  EXPECT_EQ(ws->selectedGadget, g);
}

TEST_F(WorksheetTest, RemovingAGadgetGivesAPartBackToItsLimit) {
  cTestKind* g = add("AndG"_tc, {200, 200});
  const int kind = kindByCode("AndG"_tc)->number;
  // With a limit of 0, removing the gadget returns one part, which gives 1. MiCo has no limit
  // (-1), so hasLimit fails and its limit stays -1.
  ws->limits.setLimit(kind, 0);
  ws->removeGadget(g);
  EXPECT_EQ(ws->limits.limit(kind), 1);
  cTestKind* h = add("MiCo"_tc, {200, 200});
  ws->removeGadget(h);
  EXPECT_EQ(ws->limits.limit(kindByCode("MiCo"_tc)->number), -1) << "unlimited stays unlimited";
}

TEST_F(WorksheetTest, FlushPaintsBackgroundGadgetsWiresAndSelectionInOrder) {
  cTestKind* a = add("MiCo"_tc, {100, 100});
  cTestKind* g = add("AndG"_tc, {100, 300});
  cConnection* w = wire(a, 0, g, 0);
  // The fill with 3 exposes any pixel the redraw skips.
  surface->fill(3);
  ws->redrawAll();
  const uint8_t green = nearestIndex(kDarkGreen);
  EXPECT_EQ(*surface->pixelAddress(10, 10), nearestIndex(rgb(255, 255, 255))) << "the background";
  EXPECT_EQ(*surface->pixelAddress(a->position.h + 2, a->position.v + 2), a->colour);
  // The wire is drawn over the gadgets it joins.
  const cPoint mid = (pinOf(a, 0) + pinOf(g, 0));
  // Halving the sum of the two pin positions gives the wire's midpoint. It lies on the straight
  // wire between the gadgets, which is drawn in dark green.
  EXPECT_EQ(*surface->pixelAddress(mid.h / 2, mid.v / 2), green);
  EXPECT_FALSE(ws->dirtyPending);

  // The selection frame appears on a flush of the gadget's area only.
  ws->updateHover(g->position + cPoint(20, 40));
  // Hovering only invalidated the gadget, so this flush draws the frame at the gadget's corner.
  ws->flush(0);
  EXPECT_EQ(*surface->pixelAddress(g->position.h, g->position.v), green);
  (void)w;

  // Invisible gadgets (carried by a drag) are left out while editing...
  g->visible = false;
  ws->redrawAll();
  // Invisible gadgets are skipped while editing but still drawn while running.
  EXPECT_NE(*surface->pixelAddress(g->position.h + 40, g->position.v + 40), g->colour);
  // ...but not while running.
  setMode(cMode::running);
  ws->redrawAll();
  EXPECT_EQ(*surface->pixelAddress(g->position.h + 40, g->position.v + 40), g->colour);
}

TEST_F(WorksheetTest, FlushOnlyRepaintsTheDirtyArea) {
  cTestKind* a = add("MiCo"_tc, {100, 100});
  ws->redrawAll();
  // After the fill, only the gadget's rectangle is pending. The gadget is repainted, and the pixel
  // just left of it keeps 3.
  surface->fill(3);
  a->invalidate();
  ws->flush(0);
  EXPECT_EQ(*surface->pixelAddress(a->position.h, a->position.v), a->colour);
  EXPECT_EQ(*surface->pixelAddress(a->position.h - 1, a->position.v), 3);
  ws->flush(0);  // nothing pending: nothing happens
  EXPECT_EQ(*surface->pixelAddress(a->position.h - 1, a->position.v), 3);
}

TEST_F(WorksheetTest, LockEditShowsLockedGadgetsAndLetsThemBeEdited) {
  cTestKind* g = add("AndG"_tc, {200, 200});
  g->locked = true;
  ws->toggleLockEdit();
  EXPECT_TRUE(ws->lockEdit);
  ws->updateHover(g->position + cPoint(20, 40));
  EXPECT_EQ(ws->selectedGadget, g);
  ws->flush(0);
  const cRect r = g->worksheetRect();
  // With lockEdit on, the locked gadget shows kLockIndex at its centre, and Delete removes it.
  EXPECT_EQ(*surface->pixelAddress(r.left + r.width() / 2, r.top + r.height() / 2), kLockIndex);
  ws->keyDown(vk::delete_);
  EXPECT_EQ(countGadgets(), 0);
}

TEST_F(WorksheetTest, BackgroundUnderTheGadgetsAndItsBorderOverThem) {
  cTestKind* g = add("MiCo"_tc, {100, 100});
  g->position = {0, 100};  // its top row lies under the border's top edge
  ws->setBackground(kBackgroundSteel);
  EXPECT_EQ(*surface->pixelAddress(300, 300), kPatternIndex + 2);
  EXPECT_EQ(*surface->pixelAddress(105, 5), g->colour);
  // The gadget's top rows lie under the border, which render paints last.
  EXPECT_EQ(*surface->pixelAddress(105, 1), kBorderIndex) << "the border covers the gadget";
  EXPECT_EQ(*surface->pixelAddress(0, 0), kBorderIndex);
  EXPECT_EQ(*surface->pixelAddress(kWorksheetWidth - 1, kWorksheetHeight - 1), kBorderIndex);

  // A bigger window: the area and the background's bounds grow with it.
  surface->resize(800, 600);
  ws->setSize(800, 600);
  ws->redrawAll();
  EXPECT_EQ(*surface->pixelAddress(760, 300), kPatternIndex + 2);
  EXPECT_EQ(*surface->pixelAddress(799, 599), kBorderIndex);

  // The dark setting swaps the tile, and the worksheet shows it at once.
  setBackgroundDark(true);
  ws->background->rebuildTile();
  ws->flush(0);
  setBackgroundDark(false);
  // The dark tile (kPatternIndex + 5) stays on the surface after the setting is switched back,
  // because nothing re-renders it before the check.
  EXPECT_EQ(*surface->pixelAddress(300, 300), kPatternIndex + 5);
  ws->background->rebuildTile();

  ws->setBackground(kBackgroundNone);
  EXPECT_EQ(*surface->pixelAddress(300, 300), nearestIndex(rgb(255, 255, 255)));
}
