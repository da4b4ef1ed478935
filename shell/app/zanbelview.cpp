/*
 * Shows the worksheet's picture and routes input to the worksheet pane. A set view tool receives
 * every mouse event. Otherwise a press asks the worksheet what it means, and a drag action starts
 * a live cWorksheetDrag with the mouse captured; moves follow it, and a release or a lost capture
 * finishes it. The idle step runs the invention's cycle only after the first show and only while
 * no drag or holding tool is active. Tray-related requests go to the tray window when one is set,
 * with a fallback when none is.
 */
#include "shell/app/zanbelview.h"

#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "dialogs/wx/wxpropertydialog.h"
#include "engine/cycle.h"
#include "engine/dragloops.h"
#include "engine/invention.h"
#include "engine/keyboard.h"
#include "engine/memoryprobe.h"
#include "graphics/background.h"
#include "platform/desktop/wxapp.h"
#include "platform/desktop/wxkeys.h"
#include "shell/app/cursors.h"
#include "shell/app/mainframe.h"
#include "shell/core/alert.h"
#include "shell/core/strings.h"
#include "shell/doc/filecommands.h"
#include "sound/soundsystem.h"

namespace {

// Mouse key flags of a press, as the worksheet and the gadgets know them.
enum : uint16_t { kMkLeft = 0x01, kMkRight = 0x02, kMkShift = 0x04, kMkControl = 0x08, kMkMiddle = 0x10 };
// The first kind name is string 2500 + kind number.
constexpr uint16_t kKindNameBase = 2500;

}  // namespace

// Both the held state and the press state are checked, so the press event itself carries its
// button. For example, shift with a left press gives 0x01 | 0x04 = 0x05.
uint16_t mouseKeys(const wxMouseEvent& event) {
  uint16_t keys = 0;
  if (event.LeftIsDown() || event.LeftDown() || event.LeftDClick()) keys |= kMkLeft;
  if (event.RightIsDown() || event.RightDown()) keys |= kMkRight;
  if (event.MiddleIsDown()) keys |= kMkMiddle;
  if (event.ShiftDown()) keys |= kMkShift;
  if (event.ControlDown()) keys |= kMkControl;
  return keys;
}

CZanbelView::CZanbelView(wxWindow* parent, CMainFrame& frame)
    : CSurfaceView(parent), frame_(frame), picture_(kWorksheetWidth, kWorksheetHeight) {
  SetWindowStyleFlag(GetWindowStyleFlag() | wxCLIP_CHILDREN);
  worksheet_ = std::make_unique<cWorksheetPane>(&picture_, this);
  worksheet_->setSize(picture_.width(), picture_.height());
  worksheet_->redrawAll();
  setSurface(&picture_);
  setMarginColour(*wxWHITE);
  DragAcceptFiles(true);
  Bind(wxEVT_SIZE, &CZanbelView::onSize, this);
  Bind(wxEVT_KEY_DOWN, &CZanbelView::onKeyDown, this);
  Bind(wxEVT_KEY_UP, &CZanbelView::onKeyUp, this);
  Bind(wxEVT_LEFT_DOWN, &CZanbelView::onMouseDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CZanbelView::onMouseDown, this);
  Bind(wxEVT_RIGHT_DOWN, &CZanbelView::onMouseDown, this);
  Bind(wxEVT_MOTION, &CZanbelView::onMouseMove, this);
  Bind(wxEVT_LEFT_UP, &CZanbelView::onMouseUp, this);
  Bind(wxEVT_RIGHT_UP, &CZanbelView::onMouseUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CZanbelView::onCaptureLost, this);
  Bind(wxEVT_DROP_FILES, &CZanbelView::onDropFiles, this);
}

CZanbelView::~CZanbelView() {
  // Capture is released and any run stopped first. The drag and the tools are destroyed before the
  // worksheet, since the live drag was made from *worksheet_.
  if (HasCapture()) ReleaseMouse();
  DragAcceptFiles(false);
  if (isRunning()) stopRun();
  tool_.reset();
  liveDrag_.reset();
  setSurface(nullptr);
  worksheet_.reset();
}

bool CZanbelView::firstPaint() {
  // The very first paint only asks for the first show, once the window is there.
  CallAfter([this] {
    firstShown_ = true;
    frame_.firstShow();
  });
  return false;
}

bool CZanbelView::fitToWindow(bool showAlert) {
  // fitPicture reports whether the picture got the window's full size; when it did not, the tray
  // is set to low memory.
  const bool full = fitPicture(picture_, showAlert);
  if (tray_) tray_->setLowMemory(!full);
  worksheet_->setSize(picture_.width(), picture_.height());
  worksheet_->redrawAll();
  Refresh(false);
  return full;
}

void CZanbelView::pictureCannotGrow(bool tellUser) {
  // The background is dropped without announcing it, since the picture could not grow to hold it.
  worksheet_->setBackgroundQuietly(kBackgroundNone);
  // Not from inside the size event: the box runs a loop of its own.
  if (tellUser) CallAfter([] { cAlert().show(9); });
}

void CZanbelView::onSize(wxSizeEvent& event) {
  event.Skip();
  // A minimised window is not fitted, which keeps the picture from being fitted to a minimised
  // window's size.
  if (!isMinimised()) fitToWindow(true);
}

void CZanbelView::timer1() {
  // While editing: another try at giving the picture the window's size.
  if (!isEditing()) return;
  // Until the picture has full size, each timer tick tries again without an alert.
  if (!pictureHasFullSize()) fitToWindow(false);
  if (tray_)
    tray_->setLowMemory(!pictureHasFullSize() || !memoryProbe(uint32_t(inventionSize(*worksheet_))));
}

void CZanbelView::lightChanged(bool light) {
  setMarginColour(light ? *wxWHITE : *wxBLACK);
  setBackgroundDark(!light);
  worksheet_->background->rebuildTile();
  worksheet_->redrawAll();
  Refresh(false);
}

bool CZanbelView::inputToolActive() const { return dragging_ || (tool_ && tool_->holdsMouse()); }

void CZanbelView::idleStep() {
  // Nothing runs before the first show, nor while a drag or a holding tool such as the tray's
  // carry tool is active.
  if (!firstShown_ || inputToolActive()) return;
  runCycle();
  presentChanges();
}

bool CZanbelView::cursorOverWorksheet(cPoint& point) {
  const wxPoint screen = wxGetMousePosition();
  // False when another window, including a child, is at the pointer; point is then left unchanged.
  if (wxFindWindowAtPoint(screen) != this) return false;
  const wxPoint client = ScreenToClient(screen);
  point = surfacePoint(client.x, client.y);
  return true;
}

// ---- the host ----

void CZanbelView::documentChanged() {
  if (cDocument* doc = theDocument()) doc->setModified();
}

void CZanbelView::updateCommands() { frame_.updateMenuState(); }

// Without a tray the arrow tool is reported.
int CZanbelView::currentTool() { return tray_ ? tray_->currentTool() : kArrowTool; }

void CZanbelView::selectTool(int tool) {
  if (tray_) tray_->selectTool(tool);
}

void CZanbelView::showTray(bool show) { frame_.showTray(show); }

void CZanbelView::showKindName(int kindNumber) {
  if (tray_) {
    tray_->showKindName(kindNumber);
    return;
  }
  // Without a tray the name goes to the status line: kind 3 reads string 2503.
  frame_.showStatus(loadString(uint16_t(kKindNameBase + kindNumber)));
}

void CZanbelView::limitsChanged() {
  if (tray_) tray_->limitsChanged();
}

bool CZanbelView::trayKeyDown(int key) { return tray_ && tray_->keyDown(key); }

bool CZanbelView::openPropertyDialog(cGadget& gadget) {
  if (HasCapture()) ReleaseMouse();
  const int result = runPropertyDialog(this, gadget);
  // A result of 1 marks the document modified, and any nonzero result returns true.
  if (result == 1) documentChanged();
  return result != 0;
}

// ---- keys ----

void CZanbelView::onKeyDown(wxKeyEvent& event) {
  const cVirtualKeys keys = virtualKeysFromWx(event.GetKeyCode(), int(event.GetUnicodeKey()), event.GetRawKeyCode());
  // The menu's own keys (F1) go on to the frame.
  if (keys.primary == vk::f1 || !worksheet_->handleKey(keys.primary)) {
    event.Skip();
    return;
  }
  presentChanges();
}

void CZanbelView::onKeyUp(wxKeyEvent& event) {
  const cVirtualKeys keys = virtualKeysFromWx(event.GetKeyCode(), int(event.GetUnicodeKey()), event.GetRawKeyCode());
  // The tray gets key releases first; a release it does not use is passed on.
  if (!tray_ || !tray_->keyUp(keys.primary)) event.Skip();
}

// ---- the mouse ----

void CZanbelView::setTool(std::unique_ptr<cViewTool> tool) { tool_ = std::move(tool); }

void CZanbelView::onMouseDown(wxMouseEvent& event) {
  event.Skip();
  SetFocus();
  const cPoint point = surfacePoint(event.GetX(), event.GetY());
  const bool doubleClick = event.LeftDClick();
  // A set tool takes every press, left, right and double, and the worksheet is never asked.
  if (tool_) {
    tool_->mouseDown(*this, point, mouseKeys(event), doubleClick);
    presentChanges();
    return;
  }
  // While editing, only left presses and double clicks reach the worksheet. A right press is
  // passed to the worksheet only when not editing.
  if (!event.LeftDown() && !doubleClick && isEditing()) return;
  drag_ = worksheet_->pressAt(point, mouseKeys(event), doubleClick);
  // Only these four actions start a live drag; any other action needs no drag.
  switch (drag_.kind) {
    case cEditAction::dragKnot:
    case cEditAction::dragWireEnd:
    case cEditAction::dragGadget:
    case cEditAction::dragHand:
      dragging_ = true;
      dragMoved_ = false;
      dragLast_ = point;
      liveDrag_ = std::make_unique<cWorksheetDrag>(*worksheet_, drag_, point);
      // Capture keeps moves and the release coming while the pointer is outside the window.
      if (!HasCapture()) CaptureMouse();
      break;
    default:
      break;
  }
  worksheet_->flush(1);
  presentChanges();
}

void CZanbelView::followDrag(cPoint point) {
  // The drag draws only the moving items, on the picture and in the window.
  if (!liveDrag_ || point == dragLast_) return;
  liveDrag_->follow(point);
  dragMoved_ = liveDrag_->moved();
  dragLast_ = point;
  presentChanges();
}

void CZanbelView::endDrag(cPoint point) {
  if (!dragging_) return;
  // The release point is followed before finishing, so a move made only by the release still
  // counts.
  followDrag(point);
  dragging_ = false;
  if (HasCapture()) ReleaseMouse();
  if (liveDrag_) liveDrag_->finish();
  liveDrag_.reset();
  // drag_ is reset, so a stale action cannot carry over into the next press.
  drag_ = cEditAction();
  worksheet_->flush(1);
  presentChanges();
}

void CZanbelView::onMouseMove(wxMouseEvent& event) {
  event.Skip();
  if (tool_) {
    tool_->mouseMove(*this, surfacePoint(event.GetX(), event.GetY()), mouseKeys(event));
    presentChanges();
  } else if (dragging_) {
    followDrag(surfacePoint(event.GetX(), event.GetY()));
  } else {
    setCursorKind(this, worksheet_->cursorKind(surfacePoint(event.GetX(), event.GetY())));
  }
}

void CZanbelView::onMouseUp(wxMouseEvent& event) {
  event.Skip();
  if (tool_) {
    tool_->mouseUp(*this, surfacePoint(event.GetX(), event.GetY()), mouseKeys(event));
    presentChanges();
  } else {
    endDrag(surfacePoint(event.GetX(), event.GetY()));
  }
}

// Losing capture ends the drag at the last followed point, as if released there.
void CZanbelView::onCaptureLost(wxMouseCaptureLostEvent&) { endDrag(dragLast_); }

void CZanbelView::onDropFiles(wxDropFilesEvent& event) {
  if (event.GetNumberOfFiles() < 1 || !isEditing()) return;
  // Only the first dropped file is opened, and only while editing.
  const std::string path = event.GetFiles()[0].utf8_string();
  // The open runs after the drop event has returned, and the window is then repainted.
  CallAfter([this, path] {
    if (cDocument* doc = theDocument()) doc->open(path);
    Refresh(false);
  });
}
