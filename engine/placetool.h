// The view's input tools and the place tool that carries a new part from the
// tray onto the worksheet.
//
// Mouse input on the worksheet view goes to the view's current tool. The
// base tool ignores everything; a drag tool holds the mouse (captured, and
// the cursor confined to the view) while it exists; the place tool carries
// a new gadget's picture under the pointer through a gadget dragger, whose
// redraw list holds the one gadget.
//
// The window side (capture, confinement, the tray's place, ending a tool) is
// reached through cToolView, which the editor's view provides and tests
// script.
#pragma once

#include <cstdint>
#include <memory>

#include "base/types.h"
#include "engine/redrawlist.h"

class cGadget;
class cTray;
class cWorksheetPane;

// Window messages the tools take (the Windows numbers).
enum : int {
  kMsgMouseMove = 512,
  kMsgLeftDown,
  kMsgLeftUp,
  kMsgLeftDoubleClick,
  kMsgRightDown,
  kMsgRightUp,
  kMsgRightDoubleClick,
  // The view ends the tool named in the message (user message base + 100).
  kMsgReleaseTool = 1124,
};

class CWInputTool;

class cToolView {
 public:
  virtual ~cToolView() = default;
  virtual void captureMouse(bool on) = 0;
  // Confines the cursor to the view's client area, or frees it.
  virtual void confineCursor(bool on) = 0;
  // The tray window's client area in view coordinates (empty when hidden).
  virtual cRect trayArea() = 0;
  // The window must show these areas of the worksheet now.
  virtual void refresh(const cRect& area) = 0;
  // Posts kMsgReleaseTool for the tool; the view destroys it later.
  virtual void endTool(CWInputTool* tool) = 0;
  // Shows the cursor of kind n (0 to 6).
  virtual void showCursor(int kind) = 0;
  // The pane's origin in the view (the worksheet's scroll origin).
  virtual cPoint paneOrigin() { return {}; }
};

class CWInputTool {
 public:
  explicit CWInputTool(cToolView& view) : view_(view) {}
  virtual void mouseMove(uint16_t keys, int x, int y);          // 0
  virtual void leftDown(uint16_t keys, int x, int y);           // 1
  virtual void leftUp(uint16_t keys, int x, int y);             // 2
  virtual void leftDoubleClick(uint16_t keys, int x, int y);    // 3
  virtual void rightDown(uint16_t keys, int x, int y);          // 4
  virtual void rightUp(uint16_t keys, int x, int y);            // 5
  virtual void rightDoubleClick(uint16_t keys, int x, int y);   // 6
  // Messages 512 .. 518 go to the slots above and return 0; others return message - 512.
  virtual int dispatch(int message, uint16_t keys, int x, int y);  // 7
  virtual void setCursor();                                     // 8
  virtual ~CWInputTool() = default;                             // 9
  CWInputTool(const CWInputTool&) = delete;
  CWInputTool& operator=(const CWInputTool&) = delete;

 protected:
  void end() { view_.endTool(this); }
  cToolView& view_;
};

// Holds the mouse while it exists; the left button's release ends it.
class CWorksheetDragTool : public CWInputTool {
 public:
  explicit CWorksheetDragTool(cToolView& view);
  ~CWorksheetDragTool() override;
  void leftUp(uint16_t keys, int x, int y) override;
  void setCursor() override;
};

// Keeps the moving picture of one gadget: the gadget is out of the
// worksheet's drawing and is drawn through its own update element.
class CWGadgetDragger {
 public:
  // A grab x of -1 grabs the gadget at its centre.
  CWGadgetDragger(cWorksheetPane& worksheet, cGadget& gadget, int grabX, int grabY,
                  cPoint paneOrigin = {});
  ~CWGadgetDragger();
  CWGadgetDragger(const CWGadgetDragger&) = delete;
  CWGadgetDragger& operator=(const CWGadgetDragger&) = delete;

  // The pointer is at (x, y) in view coordinates.
  void moveTo(int x, int y);
  cRect dragRect() const;
  cPoint grab() const { return {grabY_, grabX_}; }

 private:
  cWorksheetPane& worksheet_;
  cGadget& gadget_;
  int grabX_, grabY_;
  cPoint origin_;
  cOffscreenUpdateList list_;
};

// Carries a new gadget of a kind from the tray to the worksheet.
class CWPlaceGadgetTool : public CWorksheetDragTool {
 public:
  // `press`: where the button went down, in view coordinates. The gadget is
  // made at (-2000, -2000), out of sight, and grabbed at its centre.
  CWPlaceGadgetTool(cToolView& view, cWorksheetPane& worksheet, cTray* tray, int kind, cPoint press);
  ~CWPlaceGadgetTool() override;

  void mouseMove(uint16_t keys, int x, int y) override;
  void leftUp(uint16_t keys, int x, int y) override;

  int kind() const { return kind_; }
  cGadget* gadget() const { return gadget_.get(); }
  // The kind could not be made: nothing to carry (the tool ends itself on release).
  bool isEmpty() const { return !gadget_; }

 private:
  cWorksheetPane& worksheet_;
  cTray* tray_;
  int kind_;
  std::unique_ptr<cGadget> gadget_;
  std::unique_ptr<CWGadgetDragger> dragger_;
};
