// The editor's worksheet view: the worksheet's off-screen picture in a
// window, and the window-level events of the editor (size, timer 1, keys,
// dropped files, the first show, hover selection in every idle step).
//
// How the tray and the mouse tools plug in:
// - The view owns the worksheet and its picture. Mouse presses, moves and
//   releases go to the current cViewTool (setTool); without one, the view
//   runs the worksheet's own press (pressAt) and follows the drag it names
//   with the mouse until the button is released. A tool that holds the
//   mouse (holdsMouse) keeps the idle cycle from running, as a place tool
//   dragged from the tray must.
// - The tray implements cTrayLink and is given to the view with setTray;
//   its window goes into the frame's tray slot (CMainFrame::setTrayWindow).
//   The worksheet's questions about the tray (current tool, kind names,
//   limits, keys it did not take) then reach it; without a tray the arrow
//   tool is current and kind names go to the frame's status line.
#pragma once

#include <wx/event.h>

#include <memory>
#include <string>

#include "engine/worksheet.h"
#include "graphics/wingdib.h"
#include "platform/desktop/wxview.h"

class CMainFrame;
class cWorksheetDrag;

// What the tray gives the worksheet (issue of the tray and the tools).
class cTrayLink {
 public:
  virtual ~cTrayLink() = default;
  virtual int currentTool() = 0;
  virtual void selectTool(int tool) = 0;
  virtual void showKindName(int kindNumber) = 0;
  virtual void limitsChanged() = 0;
  virtual bool keyDown(int virtualKey) = 0;
  virtual bool keyUp(int /*virtualKey*/) { return false; }
  // The view's picture lacks the window's size (or memory is short).
  virtual void setLowMemory(bool /*low*/) {}
};

class CZanbelView;

// A mouse tool of the view. Points are in worksheet coordinates; keys are
// the mouse key flags (1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle).
class cViewTool {
 public:
  virtual ~cViewTool() = default;
  virtual void mouseDown(CZanbelView& view, cPoint point, uint16_t keys, bool doubleClick) = 0;
  virtual void mouseMove(CZanbelView& /*view*/, cPoint /*point*/, uint16_t /*keys*/) {}
  virtual void mouseUp(CZanbelView& /*view*/, cPoint /*point*/, uint16_t /*keys*/) {}
  // While true no cycle runs.
  virtual bool holdsMouse() const { return false; }
};

class CZanbelView : public CSurfaceView, public cWorksheetHost {
 public:
  CZanbelView(wxWindow* parent, CMainFrame& frame);
  ~CZanbelView() override;

  cWorksheetPane& worksheet() { return *worksheet_; }
  const CWinGDib& picture() const { return picture_; }
  CWinGDib& picture() { return picture_; }
  bool firstShowDone() const { return firstShown_; }

  void setTray(cTrayLink* tray) { tray_ = tray; }
  cTrayLink* tray() const { return tray_; }
  void setTool(std::unique_ptr<cViewTool> tool);
  cViewTool* tool() const { return tool_.get(); }
  // A tool or the view's own drag holds the mouse: no cycles run.
  bool inputToolActive() const;

  // One idle step of the application (the cycle), then the changes to the screen.
  void idleStep();
  // The light of the control panel: the colour outside the picture.
  void lightChanged(bool light);
  // The picture gets the window's size; alert 9 and background none when it cannot.
  bool fitToWindow(bool showAlert);
  bool hasFullSize() const { return pictureHasFullSize(); }

  // ---- cWorksheetHost ----
  void documentChanged() override;
  void updateCommands() override;
  int currentTool() override;
  void selectTool(int tool) override;
  void showTray(bool show) override;
  void showKindName(int kindNumber) override;
  void limitsChanged() override;
  bool trayKeyDown(int key) override;
  void invalidateWindow(const cRect& rect) override { collectChange(rect); }
  void updateWindow() override { presentChanges(); }
  bool isMinimised() override { return topLevelMinimised(); }
  bool cursorOverWorksheet(cPoint& point) override;
  bool openPropertyDialog(cGadget& gadget) override;

 protected:
  bool firstPaint() override;
  void timer1() override;
  void pictureCannotGrow(bool tellUser) override;

 private:
  void onSize(wxSizeEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onKeyUp(wxKeyEvent& event);
  void onMouseDown(wxMouseEvent& event);
  void onMouseMove(wxMouseEvent& event);
  void onMouseUp(wxMouseEvent& event);
  void onCaptureLost(wxMouseCaptureLostEvent& event);
  void onDropFiles(wxDropFilesEvent& event);
  void followDrag(cPoint point);
  void endDrag(cPoint point);

  CMainFrame& frame_;
  CWinGDib picture_;
  std::unique_ptr<cWorksheetPane> worksheet_;
  cTrayLink* tray_ = nullptr;
  std::unique_ptr<cViewTool> tool_;
  // The view's own drag, when there is no tool.
  cEditAction drag_;
  std::unique_ptr<cWorksheetDrag> liveDrag_;
  bool dragging_ = false;
  bool dragMoved_ = false;
  cPoint dragLast_;
  bool firstShown_ = false;
};

// Mouse key flags of a wx mouse event.
uint16_t mouseKeys(const wxMouseEvent& event);
