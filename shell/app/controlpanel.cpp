/*
 * Draws the four panel buttons into a 92 x 92 picture at its own size and hands it to the surface
 * view, which shows it enlarged. A press is tracked from mouse down to mouse up through
 * `pressed_`. Each redraw goes through `refreshButtons`, which draws every button from `frameOf`
 * and presents the whole picture. `press` acts on the run state, the light setting or the sound
 * output, then returns the focus to the worksheet view.
 */
#include "shell/app/controlpanel.h"

#include "engine/cycle.h"
#include "graphics/frameset.h"
#include "graphics/wingdib.h"
#include "shell/app/zanbelview.h"
#include "sound/soundsystem.h"

namespace {

// kSide is 2 * 44 + 4 = 92, the picture's width and height.
constexpr int kButton = 44, kGap = 4, kSide = 2 * kButton + kGap;

}  // namespace

// Two buttons per row in command order. For kPanelLight, i = 2 gives left 0 and top 48, so its
// rect is top 48, left 0, bottom 92, right 44.
cRect CControlPanel::buttonRect(int command) {
  const int i = command - kPanelRun;
  const int left = (i % 2) * (kButton + kGap), top = (i / 2) * (kButton + kGap);
  return cRect(top, left, top + kButton, left + kButton);
}

CControlPanel::CControlPanel(wxWindow* parent, CZanbelView& view)
    : CSurfaceView(parent), view_(view), picture_(kSide, kSide, +1) {
  // The picture is drawn before it becomes the surface, so the first paint already shows the
  // buttons.
  scaleChanged();
  drawButtons();
  setSurface(&picture_);
  setMarginColour(wxColour(192, 192, 192));
  Bind(wxEVT_LEFT_DOWN, &CControlPanel::onMouseDown, this);
  // A quick second click arrives as a double click, so it is also taken as a press.
  Bind(wxEVT_LEFT_DCLICK, &CControlPanel::onMouseDown, this);
  Bind(wxEVT_LEFT_UP, &CControlPanel::onMouseUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    pressed_ = 0;
    refreshButtons();
  });
}

CControlPanel::~CControlPanel() {
  if (HasCapture()) ReleaseMouse();
  // The surface is cleared here because `picture_` is destroyed before the base class, and the
  // base would otherwise keep a pointer to it.
  setSurface(nullptr);
}

void CControlPanel::scaleChanged() {
  SetMinSize(wxSize(kSide * scale(), kSide * scale()));
  SetSize(wxSize(kSide * scale(), kSide * scale()));
}

bool CControlPanel::soundOn() const {
  const cSoundOut* out = soundOut();
  // With no sound output the sound button shows "on".
  return !out || out->soundSwitch();
}

int CControlPanel::buttonAt(cPoint point) const {
  for (int command = kPanelRun; command <= kPanelSound; ++command)
    if (buttonRect(command).contains(point)) return command;
  return 0;
}

uint16_t CControlPanel::frameOf(int command) const {
  switch (command) {
    // The frame shows the state in this order: unavailable, pressed, then up.
    case kPanelRun: return isRunning() ? 3 : pressed_ == kPanelRun ? 2 : 1;
    case kPanelStop: return isEditing() ? 6 : pressed_ == kPanelStop ? 5 : 4;
    case kPanelLight: return light_ ? 7 : 8;
    // Any command other than the first three gets the sound frames.
    default: return soundOn() ? 9 : 10;
  }
}

void CControlPanel::drawButtons() {
  // The dialog grey of the window around it.
  picture_.fill(nearestIndex(rgb(192, 192, 192)));
  const cFrameSet frames(kControlPanelArtwork);
  for (int command = kPanelRun; command <= kPanelSound; ++command) {
    const cRect r = buttonRect(command);
    const uint16_t frame = frameOf(command);
    const cRect f = frames.frameRect(frame);
    // The frame's own top-left is subtracted, so the frame's corner lands on the button's corner.
    frames.drawFrame(frame, cPoint(r.top - f.top, r.left - f.left), picture_.bounds(), picture_);
  }
}

void CControlPanel::onMouseDown(wxMouseEvent& event) {
  const int command = buttonAt(surfacePoint(event.GetX(), event.GetY()));
  // A button that is not available now does nothing.
  if (!command || (command == kPanelRun && isRunning()) || (command == kPanelStop && isEditing())) return;
  pressed_ = command;
  if (!HasCapture()) CaptureMouse();
  refreshButtons();
}

void CControlPanel::onMouseUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  const int command = pressed_;
  pressed_ = 0;
  refreshButtons();
  // The command acts only when the mouse is released over the same button; moving off the button
  // cancels it. The pressed look is cleared before the command runs.
  if (command && buttonAt(surfacePoint(event.GetX(), event.GetY())) == command) press(command);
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
      // The sound is chosen from the setting before it is flipped.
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
  // The focus goes back to the view, so keys reach the worksheet after a click.
  view_.SetFocus();
}

void CControlPanel::refreshButtons() {
  drawButtons();
  present(picture_.bounds());
}
