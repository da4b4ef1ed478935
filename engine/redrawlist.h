// The redraw list of a drag: one update element for each moving item (a
// gadget, a knot, one straight segment of a wire). Each element saves the
// worksheet pixels under its item, puts them back and draws the item, all on
// the worksheet's off-screen surface, so that a drag step touches only the
// moving items' areas and never redraws the worksheet as a whole.
//
// While an element exists its item is out of the worksheet's own drawing:
// a gadget's and a knot's visible flag is cleared, a segment is entered in
// one of its wire's two hidden-segment slots. Destroying the element puts
// the item back and reports its area dirty, so the worksheet draws it at its
// new place.
//
// Save, restore and draw are always done as whole passes over the list, in
// list order: restoring after saving leaves the surface exactly as it was,
// also where elements overlap.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ftlist.h"
#include "base/types.h"
#include "engine/connection.h"

class cGadget;
class cWorksheetPane;
class CWinGDib;

class cOffscreenUpdateElement : public FTElement<cOffscreenUpdateElement> {
 public:
  explicit cOffscreenUpdateElement(cWorksheetPane& worksheet) : worksheet_(worksheet) {}
  virtual void saveBackground() = 0;
  virtual void restoreBackground() = 0;
  virtual void drawItem() = 0;

 protected:
  CWinGDib* surface() const;
  // The area is dirty on the worksheet.
  void report(const cRect& area);
  cWorksheetPane& worksheet_;
};

// An element whose item covers a rectangle: the pixels of the rectangle
// are copied to a small surface of its own and back.
class cBoxUpdateElement : public cOffscreenUpdateElement {
 public:
  cBoxUpdateElement(cWorksheetPane& worksheet, int width, int height);
  void saveBackground() override;
  void restoreBackground() override;
  // The rectangle the item covers now.
  virtual cRect area() const = 0;

 private:
  std::unique_ptr<CWinGDib> saved_;
  cRect savedArea_;
};

// A gadget: its rectangle grown by 1 pixel on every side.
class cGadgetUpdateElement : public cBoxUpdateElement {
 public:
  cGadgetUpdateElement(cWorksheetPane& worksheet, cGadget& gadget);
  ~cGadgetUpdateElement() override;
  void drawItem() override;
  cGadget& gadget() const { return gadget_; }
  cRect area() const override;

 private:
  cGadget& gadget_;
};

// A knot: top -3, left -3, bottom 3, right 3 around its point.
class cKnotUpdateElement : public cBoxUpdateElement {
 public:
  cKnotUpdateElement(cWorksheetPane& worksheet, cKnot& knot);
  ~cKnotUpdateElement() override;
  void drawItem() override;
  cRect area() const override;

 private:
  cKnot& knot_;
};

// One straight segment of a wire: the pixels along its line.
class cConnectionSegmentUpdateElement : public cOffscreenUpdateElement {
 public:
  cConnectionSegmentUpdateElement(cWorksheetPane& worksheet, cConnection& wire, int segment);
  ~cConnectionSegmentUpdateElement() override;
  void saveBackground() override;
  void restoreBackground() override;
  void drawItem() override;
  // The line's bounding rectangle now.
  cRect area() const;

 private:
  cConnection& wire_;
  int16_t segment_;
  std::vector<uint8_t> buffer_;
  cPoint savedFrom_, savedTo_;
};

class cOffscreenUpdateList : public FTList<cOffscreenUpdateElement> {
 public:
  explicit cOffscreenUpdateList(cWorksheetPane& worksheet) : FTList(true), worksheet_(worksheet) {}

  cGadgetUpdateElement* addGadget(cGadget& gadget);
  cKnotUpdateElement* addKnot(cKnot& knot);
  cConnectionSegmentUpdateElement* addSegment(cConnection& wire, int segment);
  // A gadget and, for each pin with a wire, the segment of that wire that
  // touches the gadget (each segment once).
  void addGadgetWithWires(cGadget& gadget);
  // A knot and the two segments that meet at it.
  void addKnotWithSegments(cKnotNode& knot);

  void saveAll();
  void restoreAll();
  void drawAll();

 private:
  bool hasSegment(const cConnection& wire, int segment) const;
  cWorksheetPane& worksheet_;
};

// One drag on the worksheet, step by step. Construction flushes the
// worksheet to the window; the caller then fills list() and calls start(),
// which renders the worksheet without the moving items and saves under them.
// Each step() restores, lets the caller move the items, saves, draws and
// copies only the touched area to the window. Destruction puts the items
// back and flushes the worksheet.
class cDragStep {
 public:
  explicit cDragStep(cWorksheetPane& worksheet);
  ~cDragStep();
  cDragStep(const cDragStep&) = delete;
  cDragStep& operator=(const cDragStep&) = delete;

  cOffscreenUpdateList& list() { return list_; }
  void start();
  template <typename Move>
  void step(Move move) {
    list_.restoreAll();
    move();
    list_.saveAll();
    list_.drawAll();
    showTouchedArea();
  }

 private:
  void showTouchedArea();
  cWorksheetPane& worksheet_;
  cOffscreenUpdateList list_;
};
