// What editing the worksheet works with: the tray's tools, the cursors they
// show, and cEditAction, what a press turned into. cWorksheetPane's editing
// operations (pressAt, the drag operations, keyDown, the Edit commands) are
// declared with the worksheet and defined in worksheetedit.cpp.
#pragma once

#include <cstdint>

#include "engine/connection.h"

class cGadget;

// A pin is grabbed within this squared distance.
inline constexpr int kPinGrabDistance2 = 196;

// The tray's three tools.
enum : int { kArrowTool = 0, kEraserTool = 1, kHandTool = 2 };

// The cursor shown over a point (the view picks the matching cursor).
enum : int {
  kCursorArrow = 0,
  kCursorEraser = 1,
  kCursorPin = 2,
  kCursorHand = 4,
  kCursorWire = 5,
  kCursorMove = 6,
};

// What a mouse press on the worksheet turned into. The view runs the drag
// loop the action names, calling the worksheet's drag operations.
struct cEditAction {
  enum Kind : uint8_t {
    none,
    dragKnot,      // knot: move it with moveKnotTo
    dragWireEnd,   // wireDrag: dragWireEnd, then releaseWireEnd
    dragGadget,    // gadget: moveGadgetBy
    dragHand,      // handShift
    openedDialog,  // the property dialog of gadget was shown
    erased,        // the eraser deleted something
    gadgetClick,   // running: the gadget got mouseDown
  };
  Kind kind = none;
  cGadget* gadget = nullptr;
  cKnotNode* knot = nullptr;
  // For dragWireEnd: the wire and which of its ends follows the mouse.
  struct cWireDrag {
    cConnection* wire = nullptr;
    bool isNew = false;          // a new wire; else the end of an existing one
    bool freeIsSource = false;   // the free end is the output end
    cGadget* oldGadget = nullptr;  // where a moved end came from
    uint16_t oldPin = kFreePin;
    cGadget* snapGadget = nullptr;  // where the free end snapped to
    int snapPin = -1;
  } wireDrag;
};
