// The stickers: pictures that decorate an invention. They have no pins and
// no settings, and do nothing while it runs.
//
//   kind        code    artwork        kind        code    artwork
//   cSticker1   "Stk1"  1052           cSticker6   "Stk6"  1057
//   cSticker2   "Stk2"  1053           cSticker7   "Stk7"  1058
//   cSticker3   "Stk3"  1054           cSticker8   "Stk8"  1059
//   cSticker4   "Stk4"  1055           cSticker9   "Stk9"  1060
//   cSticker5   "Stk5"  1056           cSticker10  "St10"  1061
//
// Frame 1 is the picture and the bounds; frame 2's rectangle is the
// gadget's second rectangle.
#pragma once

#include "engine/gadget.h"
#include "gadgets/kindshare.h"

class cSticker : public cGadget {
 public:
  void step() override {}

 protected:
  cSticker() = default;
  explicit cSticker(const cGadgetRecord& record) : cGadget(record) {}
  // The second rectangle from frame 2 of the kind's set.
  void takeSecondRect(const cKindShare& share) { secondRect = share.frameRect(2); }
};

template <uint16_t Artwork, cTypeCode Code>
class cStickerKind : public cKind<cSticker, cKindArt{.artwork = Artwork}, cKindPlan{.typeCode = Code}> {
  using Base = cKind<cSticker, cKindArt{.artwork = Artwork}, cKindPlan{.typeCode = Code}>;

 public:
  explicit cStickerKind(cPoint dropPoint) : Base(dropPoint) { this->takeSecondRect(Base::share()); }
  explicit cStickerKind(const cGadgetRecord& record) : Base(record) { this->takeSecondRect(Base::share()); }
  void draw(CWinGDib& surface, const cRect& clip) override { drawSingleFrame(*this, Base::share(), 1, surface, clip); }
};

using cSticker1 = cStickerKind<1052, "Stk1"_tc>;
using cSticker2 = cStickerKind<1053, "Stk2"_tc>;
using cSticker3 = cStickerKind<1054, "Stk3"_tc>;
using cSticker4 = cStickerKind<1055, "Stk4"_tc>;
using cSticker5 = cStickerKind<1056, "Stk5"_tc>;
using cSticker6 = cStickerKind<1057, "Stk6"_tc>;
using cSticker7 = cStickerKind<1058, "Stk7"_tc>;
using cSticker8 = cStickerKind<1059, "Stk8"_tc>;
using cSticker9 = cStickerKind<1060, "Stk9"_tc>;
using cSticker10 = cStickerKind<1061, "St10"_tc>;
