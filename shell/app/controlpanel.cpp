#include "shell/app/controlpanel.h"

#include <wx/dcclient.h>

#include "engine/cycle.h"
#include "graphics/frameset.h"
#include "graphics/wingdib.h"
#include "platform/desktop/wxprinting.h"
#include "shell/app/zanbelview.h"
#include "sound/soundsystem.h"

namespace {

constexpr int kButton = 44, kGap = 4, kSide = 2 * kButton + kGap;

}  // namespace

cRect CControlPanel::buttonRect(int command) {
  const int i = command - kPanelRun;
  const int left = (i % 2) * (kButton + kGap), top = (i / 2) * (kButton + kGap);
  return cRect(top, left, top + kButton, left + kButton);
}

CControlPanel::CControlPanel(wxWindow* parent, CZanbelView& view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(kSide, kSide)), view_(view) {
  SetMinSize(wxSize(kSide, kSide));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CControlPanel::onPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CControlPanel::onMouseDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CControlPanel::onMouseDown, this);
  Bind(wxEVT_LEFT_UP, &CControlPanel::onMouseUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    pressed_ = 0;
    Refresh(false);
  });
}

bool CControlPanel::soundOn() const {
  const cSoundOut* out = soundOut();
  return !out || out->soundSwitch();
}

int CControlPanel::buttonAt(int x, int y) const {
  for (int command = kPanelRun; command <= kPanelSound; ++command) {
    const cRect r = buttonRect(command);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return command;
  }
  return 0;
}

uint16_t CControlPanel::frameOf(int command) const {
  switch (command) {
    case kPanelRun: return isRunning() ? 3 : pressed_ == kPanelRun ? 2 : 1;
    case kPanelStop: return isEditing() ? 6 : pressed_ == kPanelStop ? 5 : 4;
    case kPanelLight: return light_ ? 7 : 8;
    default: return soundOn() ? 9 : 10;
  }
}

void CControlPanel::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  CWinGDib picture(kSide, kSide, +1);
  // The dialog grey of the window around it.
  picture.fill(nearestIndex(rgb(192, 192, 192)));
  const cFrameSet frames(kControlPanelArtwork);
  for (int command = kPanelRun; command <= kPanelSound; ++command) {
    const cRect r = buttonRect(command);
    const uint16_t frame = frameOf(command);
    const cRect f = frames.frameRect(frame);
    frames.drawFrame(frame, cPoint(r.top - f.top, r.left - f.left), picture.bounds(), picture);
  }
  CDcDrawTarget target(dc);
  picture.copyToDC(&target);
}

void CControlPanel::onMouseDown(wxMouseEvent& event) {
  const int command = buttonAt(event.GetX(), event.GetY());
  // A button that is not available now does nothing.
  if (!command || (command == kPanelRun && isRunning()) || (command == kPanelStop && isEditing())) return;
  pressed_ = command;
  if (!HasCapture()) CaptureMouse();
  Refresh(false);
}

void CControlPanel::onMouseUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  const int command = pressed_;
  pressed_ = 0;
  Refresh(false);
  if (command && buttonAt(event.GetX(), event.GetY()) == command) press(command);
}

void CControlPanel::press(int command) {
  playSound(kSndButtonClick);
  switch (command) {
    case kPanelRun:
      startRun();
      break;
    case kPanelStop:
      stopRun();
      break;
    case kPanelLight:
      playSound(light_ ? kSndLightOff : kSndLightOn);
      light_ = !light_;
      view_.lightChanged(light_);
      break;
    case kPanelSound:
      if (cSoundOut* out = soundOut()) out->setSoundSwitch(!out->soundSwitch());
      break;
    default:
      break;
  }
  refreshButtons();
  view_.presentChanges();
  view_.SetFocus();
}

void CControlPanel::refreshButtons() { Refresh(false); }
