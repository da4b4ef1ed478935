// The drags of the worksheet: what a press on the worksheet turned into
// (cWorksheetPane::pressAt) is carried out while the button is held. Every
// drag draws through a cDragStep, so only the moving items' areas are
// touched on the surface and in the window.
//
//   gadget    the gadget and the wire segments on its pins; sound 133 at the
//             first movement, 150 looping while it moves, then 150 stopped
//             and 134, only if it moved
//   knot      the knot and its two segments; no sound
//   wire end  the segment at the loose end; 131 each time the end comes
//             onto a pin it can join, 130 when released joined
//   hand      the whole invention follows the pointer (inner-area rule)
//
// cWorksheetDrag is one drag driven from outside (a window's mouse events);
// cDragLoops runs it as a loop that polls the mouse itself.
#pragma once

#include <memory>

#include "base/types.h"
#include "engine/worksheet.h"

class cDragStep;

class cWorksheetDrag {
 public:
  // `press`: where the button went down, in worksheet coordinates. An
  // action that names no drag makes a drag that does nothing.
  cWorksheetDrag(cWorksheetPane& worksheet, cEditAction& action, cPoint press);
  // Finishes the drag if that has not been done.
  ~cWorksheetDrag();
  cWorksheetDrag(const cWorksheetDrag&) = delete;
  cWorksheetDrag& operator=(const cWorksheetDrag&) = delete;

  bool isDrag() const { return active_; }
  // The pointer is at the point (worksheet coordinates); nothing happens
  // while it stands still.
  void follow(cPoint point);
  // The button is up: the items go back into the worksheet, a loose wire
  // end is joined or dropped, the drag sounds end.
  void finish();
  bool moved() const { return moved_; }

 private:
  cWorksheetPane& worksheet_;
  cEditAction& action_;
  std::unique_ptr<cDragStep> step_;
  cPoint last_;
  bool active_ = false;
  bool moved_ = false;
};

class cDragLoops {
 public:
  explicit cDragLoops(cWorksheetPane& worksheet) : worksheet_(worksheet) {}
  virtual ~cDragLoops() = default;

  // Runs the drag the action names until the buttons are up; `press` is
  // where the button went down, in worksheet coordinates. Returns whether
  // the pointer moved.
  bool run(cEditAction& action, cPoint press);

 protected:
  // Between two looks at the mouse: the sound system is serviced, and on a
  // clock that only moves when told (the headless platform) 10 ms pass, so
  // that scripted input arrives.
  virtual void between();

 private:
  cWorksheetPane& worksheet_;
};
