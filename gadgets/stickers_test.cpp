// The ten stickers: pictures without pins that do nothing while an invention runs.
#include "gadgets/stickers.h"

#include "gadgets/gadgets_testing.h"
#include "graphics/frameset.h"

using namespace gadgettest;

namespace {

// In artwork order: the sticker at index i uses artwork 1052+i, which the tests below rely on.
const cTypeCode kStickers[] = {"Stk1"_tc, "Stk2"_tc, "Stk3"_tc, "Stk4"_tc, "Stk5"_tc,
                               "Stk6"_tc, "Stk7"_tc, "Stk8"_tc, "Stk9"_tc, "St10"_tc};

class Stickers : public GadgetTest {};

}  // namespace

// Every sticker shares text number 2034 and has no pins to wire to. It takes its bounds and second
// rectangle from frames 1 and 2 of its artwork and keeps the second rectangle through a reload.
// Through a run and stop it does not move, does not fall into error and does not animate.
TEST_F(Stickers, NoPinsAndTheirPlaceAndLookThroughRunAndStop) {
  for (size_t i = 0; i < std::size(kStickers); ++i) {
    SCOPED_TRACE(typeCodeText(kStickers[i]));
    ws->removeEverything();
    cGadget* s = place(kStickers[i]);
    ASSERT_NE(s, nullptr);
    const cFrameSet art(static_cast<uint16_t>(1052 + i));
    EXPECT_EQ(s->pinCount, 0);
    EXPECT_EQ(s->textNumber, 2034);
    EXPECT_EQ(s->bounds, art.frameRect(1));
    EXPECT_EQ(s->secondRect, art.frameRect(2)) << "the second rectangle is frame 2's";
    EXPECT_FALSE(s->nearestPin(s->position).found()) << "nothing to wire to";
    reload(s);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->secondRect, art.frameRect(2));
    const cPoint at = s->position;
    runFor(200);
    stop();
    EXPECT_EQ(s->position, at);
    EXPECT_FALSE(s->inputError);
    EXPECT_EQ(s->animationStep, 0);
  }
}

// Matches one golden sheet per sticker, showing it at rest.
TEST_F(Stickers, GoldenPictures) {
  std::vector<cPose> all;
  for (size_t i = 0; i < std::size(kStickers); ++i)
    EXPECT_TRUE(sheetMatches("stickers_" + typeCodeText(kStickers[i]), kStickers[i], {{kAtRest}}));
}
