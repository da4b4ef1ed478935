// The control panel beside the worksheet: run (1501), stop (1502), the
// light/dark setting (1503) and sound on/off (1504), four buttons drawn from
// the panel's frame set. Every press plays the button sound first.
#pragma once

#include <wx/window.h>

#include "base/types.h"

class CZanbelView;

enum : int { kPanelRun = 1501, kPanelStop = 1502, kPanelLight = 1503, kPanelSound = 1504 };

// The panel's pictures: run, stop (each up, pressed, not available), the
// lamp on and off, the loudspeaker on and off.
inline constexpr uint16_t kControlPanelArtwork = 610;

class CControlPanel : public wxWindow {
 public:
  CControlPanel(wxWindow* parent, CZanbelView& view);

  bool lightOn() const { return light_; }
  bool soundOn() const;
  // The buttons show the mode and the two settings as they are now.
  void refreshButtons();
  // What a press of the button does.
  void press(int command);
  // The button's place in the panel.
  static cRect buttonRect(int command);

 private:
  int buttonAt(int x, int y) const;
  uint16_t frameOf(int command) const;
  void onPaint(wxPaintEvent& event);
  void onMouseDown(wxMouseEvent& event);
  void onMouseUp(wxMouseEvent& event);

  CZanbelView& view_;
  bool light_ = true;
  int pressed_ = 0;  // the button held down, or 0
};
