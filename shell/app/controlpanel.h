// The control panel beside the worksheet: run (1501), stop (1502), the
// light/dark setting (1503) and sound on/off (1504), four buttons drawn from
// the panel's frame set. Every press plays the button sound first.
//
// The panel is a surface view like the worksheet and the tray: its picture
// is shown enlarged by the same whole number, and presses are divided back
// to the picture's pixels.
#pragma once

#include "base/types.h"
#include "graphics/wingdib.h"
#include "platform/desktop/wxview.h"

class CZanbelView;

enum : int { kPanelRun = 1501, kPanelStop = 1502, kPanelLight = 1503, kPanelSound = 1504 };

// The panel's pictures: run, stop (each up, pressed, not available), the
// lamp on and off, the loudspeaker on and off.
inline constexpr uint16_t kControlPanelArtwork = 610;

class CControlPanel : public CSurfaceView {
 public:
  CControlPanel(wxWindow* parent, CZanbelView& view);
  ~CControlPanel() override;

  bool lightOn() const { return light_; }
  bool soundOn() const;
  // The buttons show the mode and the two settings as they are now.
  void refreshButtons();
  // What a press of the button does.
  void press(int command);
  // The button's place in the panel's picture.
  static cRect buttonRect(int command);
  // The panel's picture at its own size (the window shows it enlarged).
  const CWinGDib& picture() const { return picture_; }

 private:
  // The window's size follows the factor the worksheet is shown at.
  void scaleChanged() override;
  // The button under a point of the picture, or 0.
  int buttonAt(cPoint point) const;
  uint16_t frameOf(int command) const;
  void drawButtons();
  void onMouseDown(wxMouseEvent& event);
  void onMouseUp(wxMouseEvent& event);

  CZanbelView& view_;
  CWinGDib picture_;
  bool light_ = true;
  int pressed_ = 0;  // the button held down, or 0
};
