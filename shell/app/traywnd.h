// The tray window beside the worksheet (449 x 93): the three tools, the
// seven drawers of parts and their pages, the information line. It shows
// the tray's picture (engine/traypicture.h), passes presses on to the tray
// (engine/tray.h), and carries a part taken from a drawer onto the worksheet
// with a place tool while the button is held.
#pragma once

#include <array>
#include <memory>

#include "engine/placetool.h"
#include "engine/tray.h"
#include "engine/traypicture.h"
#include "graphics/wingdib.h"
#include "platform/desktop/wxview.h"
#include "shell/app/zanbelview.h"

class CTrayWindow : public CSurfaceView, public cTrayLink, private cToolView {
 public:
  CTrayWindow(wxWindow* parent, CZanbelView& view);
  ~CTrayWindow() override;

  cTray& tray() { return tray_; }
  const CWinGDib& picture() const { return picture_; }
  bool isCarrying() const { return placing_ != nullptr; }

  // ---- cTrayLink (what the worksheet's view asks of the tray) ----
  int currentTool() override { return tray_.currentTool(); }
  void selectTool(int tool) override { tray_.selectTool(tool); }
  void showKindName(int kindNumber) override { tray_.showKindName(kindNumber); }
  void limitsChanged() override { redraw(); }
  bool keyDown(int virtualKey) override;
  bool keyUp(int virtualKey) override { return tray_.keyUp(virtualKey); }
  void setLowMemory(bool low) override { tray_.setLowMemory(low); }

  // A press at a point of the tray (tray coordinates), as the mouse gives it.
  void pressAt(cPoint point);

 private:
  // ---- cToolView (the place tool's window side) ----
  void captureMouse(bool on) override;
  void confineCursor(bool on) override { confined_ = on; }
  cRect trayArea() override;
  void refresh(const cRect& area) override;
  void endTool(CWInputTool* tool) override;
  void showCursor(int kind) override;

  // The window's size follows the factor the worksheet is shown at.
  void scaleChanged() override;
  void onMouseDown(wxMouseEvent& event);
  void onMouseMove(wxMouseEvent& event);
  void onMouseUp(wxMouseEvent& event);
  void onCaptureLost(wxMouseCaptureLostEvent& event);
  // Limits set from outside (a file read, a puzzle) show without being announced.
  void onIdle(wxIdleEvent& event);
  // A point of this window in the view's coordinates, kept inside the view
  // while a part is carried.
  cPoint toView(const wxPoint& point) const;
  void redraw();
  // The new page or drawer comes in through a grey page area; direction
  // +1 from the right, -1 from the left.
  void slide(int direction);

  CZanbelView& view_;
  CWinGDib picture_;
  cTrayPicture art_;
  cTray tray_;
  std::unique_ptr<CWPlaceGadgetTool> placing_;
  std::array<int16_t, kKindCount> shownLimits_{};
  bool confined_ = false;
  bool sliding_ = false;
};
