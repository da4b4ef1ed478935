// Small pieces the display, text and clock kinds share: whole numbers from
// doubles, filled rectangles, pattern fills and text clipped to the redraw
// rectangle, and the picture sets of the projector.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/gadget.h"
#include "gadgets/kindshare.h"
#include "graphics/textdraw.h"

// floor/trunc results as whole numbers: kept within +-2147483646, and a
// value that is not a number gives the largest.
int32_t saturatingInt(double x);

// The wire on the pin carries a number (not true/false or a sound).
bool producesNumber(const cGadget& g, int pin);

// Fills the part of `rect` inside the clip and the surface with one palette index.
void fillClipped(CWinGDib& surface, const cRect& clip, const cRect& rect, uint8_t index);
// Fills the part of `rect` inside the clip with an 8 x 8 pattern of palette
// indices (row order), its first pixel at rect's top-left corner.
void fillWithPattern(CWinGDib& surface, const cRect& clip, const cRect& rect, const std::array<uint8_t, 64>& pattern);
// Text as drawText lays it out in `rect`, touching only pixels inside the clip.
void drawTextClipped(CWinGDib& surface, const cRect& clip, const CWFont& font, std::string_view text,
                     const cRect& rect, cColorRef colour, unsigned flags);

// The share of the projector's picture set 0 ... 5 (artwork 200 + set).
cKindShare& pictureShare(int set);
