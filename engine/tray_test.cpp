/*
 * Tests the tray on a test worksheet's limits and the real kind table: pages per drawer, the
 * spreading and centring of slots, page and drawer buttons with their sounds, tools lent by Shift
 * and Control, keypad limit changes with undo steps, taking parts under limits and low memory, and
 * limits saved through the invention file. The fixture builds the tray with the default icon sizes
 * and counts each changed call as a redraw.
 */
#include "engine/tray.h"

#include <gtest/gtest.h>

#include "engine/kinds.h"
#include "engine/worksheet_testing.h"

namespace enginetest {
namespace {

// Dereferences the lookup, so the code must name a known kind.
int kindOf(const char* code) { return kindByCode(makeTypeCode(code[0], code[1], code[2], code[3]))->number; }

class TrayTest : public WorksheetTest {
 protected:
  void SetUp() override {
    WorksheetTest::SetUp();
    // A null size function makes the tray use the default 36 x 56 icons.
    tray = std::make_unique<cTray>(ws->limits, nullptr);
    tray->changed = [this] { ++redraws; };
  }
  // The centre of the kind's slot, after opening its drawer and page.
  cPoint slotCentre(int kind) {
    // slotAt only searches the open page, so the kind's drawer and page are opened first.
    int d = 0, p = 0, s = 0;
    EXPECT_TRUE(tray->findKind(kind, &d, &p, &s));
    tray->openDrawer(d);
    tray->showPage(p);
    const cRect r = tray->currentPage().slots[size_t(s)].rect;
    // cPoint takes the vertical coordinate first, then the horizontal.
    return {(r.top + r.bottom) / 2, (r.left + r.right) / 2};
  }
  std::unique_ptr<cTray> tray;
  int redraws = 0;
};

TEST_F(TrayTest, DrawersFallIntoPagesAtTheirBreaksAndEveryKindHasOneSlot) {
  // The expected page counts follow from the page breaks in the drawer tables; the slot total
  // equal to kKindCount shows each kind appears once.
  const int pages[kDrawerCount] = {2, 1, 2, 5, 2, 4, 2};
  int slots = 0;
  for (int d = 0; d < kDrawerCount; ++d) {
    EXPECT_EQ(int(tray->drawer(d).pages.size()), pages[d]) << "drawer " << d + 1;
    for (const cTrayPage& p : tray->drawer(d).pages) {
      slots += int(p.slots.size());
      for (const cTraySlot& s : p.slots) {
        EXPECT_GE(s.rect.left, kPageArea.left);
        EXPECT_LE(s.rect.right, kPageArea.right);
      }
    }
  }
  EXPECT_EQ(slots, kKindCount);
  EXPECT_EQ(tray->drawer(3).pages[0].slots[0].kind, kindOf("NmKP"));
  EXPECT_EQ(tray->drawer(3).pages[4].slots[3].kind, kindOf("NotG"));
}

TEST_F(TrayTest, SlotsAreSpreadEvenlyAndCentredVertically) {
  // Drawer 2 has three icons of 56 x 36: 350 - 3 * 59 = 173 left, gap (9 + 173) / 4 = 45.
  const cTrayPage& p = tray->drawer(1).pages[0];
  ASSERT_EQ(p.slots.size(), 3u);
  // Top is 51 + (40 - 36) / 2 = 53 and bottom 89; left is the page area's 67 plus one 45-pixel
  // gap.
  EXPECT_EQ(p.slots[0].rect, cRect(53, 67 + 45, 89, 67 + 45 + 56));
  EXPECT_EQ(p.slots[1].rect.left, 67 + 45 + 56 + 45);
  EXPECT_EQ(p.slots[2].rect.left, 67 + 45 + 2 * (56 + 45));
}

TEST_F(TrayTest, WideIconsStartANewPageWhenTheWidthRunsOut) {
  // 120 + 3 fits twice into 350, not three times.
  cTray wide(ws->limits, [](int) { return cPoint(40, 120); });
  EXPECT_EQ(wide.drawer(1).pages.size(), 2u);
  EXPECT_EQ(wide.drawer(1).pages[0].slots.size(), 2u);
  EXPECT_EQ(wide.drawer(1).pages[0].slots[0].rect.top, kPageArea.top);
}

TEST_F(TrayTest, PageButtonsFollowThePageAndDrawer4EndsOnItsFifthPage) {
  // Drawer tab index 3 is the fourth drawer; opening it plays a click and a slide.
  EXPECT_EQ(tray->pressButton(kCmdFirstDrawer + 3), cTraySlide::drawer);
  EXPECT_TRUE(sounds->played(kSndButtonClick));
  EXPECT_TRUE(sounds->played(kSndDrawerSlide));
  EXPECT_FALSE(tray->canGoBack());
  // Four presses of next move from page 0 to page 4, the fifth and last.
  for (int page = 1; page < 5; ++page) {
    EXPECT_TRUE(tray->canGoOn());
    EXPECT_EQ(tray->pressButton(kCmdNextPage), cTraySlide::page);
    EXPECT_EQ(tray->pageNumber(), page);
  }
  EXPECT_TRUE(sounds->played(kSndPageSlide));
  EXPECT_FALSE(tray->canGoOn());
  EXPECT_TRUE(tray->canGoBack());
  // Next on the last page slides nothing and leaves the page at 4.
  EXPECT_EQ(tray->pressButton(kCmdNextPage), cTraySlide::none);
  EXPECT_EQ(tray->pageNumber(), 4);
  // Each drawer keeps its own page.
  tray->pressButton(kCmdFirstDrawer);
  EXPECT_EQ(tray->pageNumber(), 0);
  tray->pressButton(kCmdFirstDrawer + 3);
  EXPECT_EQ(tray->pageNumber(), 4);
  // The open drawer's tab slides nothing.
  sounds->forget();
  EXPECT_EQ(tray->pressButton(kCmdFirstDrawer + 3), cTraySlide::none);
  EXPECT_FALSE(sounds->played(kSndDrawerSlide));
}

TEST_F(TrayTest, ToolButtonsKeepOneToolDown) {
  tray->pressButton(kCmdEraserTool);
  EXPECT_EQ(tray->currentTool(), kEraserTool);
  tray->pressButton(kCmdHandTool);
  EXPECT_EQ(tray->currentTool(), kHandTool);
  tray->pressButton(kCmdArrowTool);
  EXPECT_EQ(tray->currentTool(), kArrowTool);
}

TEST_F(TrayTest, ShiftAndCtrlLendTheEraserAndTheHandUntilReleased) {
  struct cCase {
    int key;
    bool editing;
    // Shift while not editing lends nothing, so the arrow stays down.
    int whileHeld;
  } cases[] = {{vk::control, true, kHandTool},
               {vk::control, false, kHandTool},
               {vk::shift, true, kEraserTool},
               {vk::shift, false, kArrowTool}};
  for (const cCase& c : cases) {
    tray->selectTool(kArrowTool);
    tray->keyDown(c.key, c.editing, nullptr, ws.get());
    tray->keyDown(c.key, c.editing, nullptr, ws.get());  // the key repeats
    EXPECT_EQ(tray->currentTool(), c.whileHeld) << c.key;
    tray->keyUp(c.key);
    EXPECT_EQ(tray->currentTool(), kArrowTool) << c.key;
    EXPECT_EQ(tray->savedTool(), kNoSavedTool);
  }
  // A second key while one is held keeps the first tool saved.
  tray->selectTool(kEraserTool);
  tray->keyDown(vk::control, true, nullptr, ws.get());
  // Shift while Control is held changes neither the saved tool nor the tool, so the hand stays.
  tray->keyDown(vk::shift, true, nullptr, ws.get());
  EXPECT_EQ(tray->currentTool(), kHandTool);
  tray->keyUp(vk::control);
  EXPECT_EQ(tray->currentTool(), kEraserTool);
}

TEST_F(TrayTest, KeypadChangesTheHoveredSlotsLimitWithAnUndoStep) {
  // The constant's kind starts unlimited, at -1.
  const int kind = kindOf("cnst");
  const cPoint over = slotCentre(kind);
  // Minus on an unlimited slot: nothing, and no undo step.
  EXPECT_TRUE(tray->keyDown(vk::subtract, true, &over, ws.get()));
  EXPECT_EQ(tray->limit(kind), -1);
  EXPECT_FALSE(undoStore().canUndo());
  // Plus makes it limited with none left; the slot is covered.
  EXPECT_TRUE(tray->keyDown(vk::add, true, &over, ws.get()));
  EXPECT_EQ(tray->limit(kind), 0);
  EXPECT_TRUE(tray->isCovered(kind));
  EXPECT_TRUE(undoStore().canUndo());
  // host.changes counts documentChanged calls; only the plus press has made one so far.
  EXPECT_EQ(host.changes, 1);
  tray->keyDown(vk::add, true, &over, ws.get());
  EXPECT_EQ(tray->limit(kind), 1);
  // Limit 1 goes to 0 and then, still limited, to -1.
  tray->keyDown(vk::subtract, true, &over, ws.get());
  tray->keyDown(vk::subtract, true, &over, ws.get());
  EXPECT_EQ(tray->limit(kind), -1);
  // Not over a slot, or running: the key is not the tray's.
  const cPoint off(5, 5);
  // (5, 5) lies outside the page area, so no slot is hovered; not editing refuses the key too.
  EXPECT_FALSE(tray->keyDown(vk::add, true, &off, ws.get()));
  EXPECT_FALSE(tray->keyDown(vk::add, false, &over, ws.get()));
}

TEST_F(TrayTest, ACoveredSlotCannotBeTakenUntilAGadgetOfTheKindIsErased) {
  const int kind = kindOf("MiCo");
  // Unlimited -1 plus 1 is a limit of 0, so none are left.
  tray->changeLimit(kind, 1);  // 0 left
  const cPoint over = slotCentre(kind);
  const cTraySlot* slot = tray->slotAt(over);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(tray->takePart(*slot, *ws, false), cTakeResult::none);
  EXPECT_FALSE(undoStore().canUndo());
  // A gadget of the kind erased from the worksheet gives its part back.
  cTestKind* g = add("MiCo"_tc, {100, 100});
  ws->removeGadget(g);
  EXPECT_EQ(tray->limit(kind), 1);
  EXPECT_FALSE(tray->isCovered(kind));
  EXPECT_EQ(tray->takePart(*slot, *ws, false), cTakeResult::taken);
  EXPECT_EQ(tray->limit(kind), 0);
  EXPECT_TRUE(undoStore().canUndo());
  // An unlimited slot stays unlimited.
  tray->clearLimits();
  EXPECT_EQ(tray->takePart(*slot, *ws, false), cTakeResult::taken);
  EXPECT_EQ(tray->limit(kind), -1);
}

TEST_F(TrayTest, TakingAPartWithLittleMemoryTakesNothingAndSaysSo) {
  const int kind = kindOf("AndG");
  // -1 plus 3 gives a limit of 2.
  tray->changeLimit(kind, 3);  // 2 left
  tray->selectTool(kHandTool);
  const cTraySlot* slot = tray->slotAt(slotCentre(kind));
  ASSERT_NE(slot, nullptr);
  for (bool surfaceTooSmall : {true, false}) {
    // The first pass fails through the small surface alone, the second through a memory probe
    // budget of 10.
    if (!surfaceTooSmall) setMemoryProbeLimit({.budget = 10});
    hp.scriptedUi().forget();
    EXPECT_EQ(tray->takePart(*slot, *ws, surfaceTooSmall), cTakeResult::lowMemory);
    EXPECT_EQ(hp.scriptedUi().messages().size(), 1u);
    EXPECT_EQ(tray->limit(kind), 2);
    EXPECT_TRUE(tray->lowMemory());
    EXPECT_TRUE(tray->isCovered(kind));
    // Clears the flag so the next pass starts with memory not low.
    tray->setLowMemory(false);
  }
  // Taking a part always brings the arrow back.
  EXPECT_EQ(tray->currentTool(), kArrowTool);
  // Low memory returns before the undo snapshot, so no undo step exists.
  EXPECT_FALSE(undoStore().canUndo());
}

TEST_F(TrayTest, LimitsGoThroughTheInventionFile) {
  // Two increments from unlimited leave Addr at 1, one leaves cnst at 0; that makes two limited
  // kinds.
  tray->changeLimit(kindOf("Addr"), 1);
  tray->changeLimit(kindOf("Addr"), 1);
  tray->changeLimit(kindOf("cnst"), 1);
  EXPECT_EQ(tray->limitCount(), 2);
  const std::vector<uint8_t> image = save();
  tray->clearLimits();
  EXPECT_EQ(tray->limitCount(), 0);
  load(image);
  EXPECT_EQ(tray->limit(kindOf("Addr")), 1);
  EXPECT_EQ(tray->limit(kindOf("cnst")), 0);
  // Subr was never limited, so it reads -1 after the reload.
  EXPECT_EQ(tray->limit(kindOf("Subr")), -1);
}

}  // namespace
}  // namespace enginetest
