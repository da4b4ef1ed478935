/*
 * Shows the tray's picture and turns presses into tray commands. Tool buttons, drawer tabs and
 * page buttons go to cTray, and a new drawer or page is animated by slide. A press on a slot takes
 * a part and starts a CWPlaceGadgetTool. The view gets a cCarryTool meanwhile, and this window
 * feeds the place tool moves and releases in the view's coordinates until the tool calls endTool.
 * The picture is redrawn through the tray's changed callback, and also from idle polling of the
 * part limits.
 */
#include "shell/app/traywnd.h"

#include "shell/app/traywindow.h"

#include <wx/utils.h>

#include "engine/cycle.h"
#include "engine/kinds.h"
#include "engine/worksheet.h"
#include "shell/app/cursors.h"
#include "sound/soundsystem.h"

namespace {

// Keeps the view's idle cycle away while a part is carried.
class cCarryTool : public cViewTool {
 public:
  // Presses are ignored. Because holdsMouse is true, the view's inputToolActive is true and its
  // idleStep skips the run cycle for as long as this tool is set.
  void mouseDown(CZanbelView&, cPoint, uint16_t, bool) override {}
  bool holdsMouse() const override { return true; }
};

// A slide draws six frames with 12 ms pauses between them, after a first pause of 24 ms on the
// grey page area.
constexpr int kSlideSteps = 6;
constexpr int kSlidePauseMs = 12;

}  // namespace

CTrayWindow::CTrayWindow(wxWindow* parent, CZanbelView& view)
    : CSurfaceView(parent), view_(view), picture_(kTrayWidth, kTrayHeight, 1),
      tray_(view.worksheet().limits, art_.iconSizes()) {
  scaleChanged();
  setSurface(&picture_);
  setMarginColour(wxColour(192, 192, 192));
  // Every tray change redraws this window. The destructor clears the callback first, so it cannot
  // run against a window that is being torn down.
  tray_.changed = [this] { redraw(); };
  art_.draw(tray_, picture_);
  Bind(wxEVT_LEFT_DOWN, &CTrayWindow::onMouseDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CTrayWindow::onMouseDown, this);
  Bind(wxEVT_MOTION, &CTrayWindow::onMouseMove, this);
  Bind(wxEVT_LEFT_UP, &CTrayWindow::onMouseUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CTrayWindow::onCaptureLost, this);
  Bind(wxEVT_IDLE, &CTrayWindow::onIdle, this);
}

CTrayWindow::~CTrayWindow() {
  tray_.changed = nullptr;
  placing_.reset();
  if (HasCapture()) ReleaseMouse();
  setSurface(nullptr);
}

void CTrayWindow::redraw() {
  // During a slide the page area is half drawn, so tray changes are not drawn over it; slide calls
  // redraw itself when it ends.
  if (sliding_) return;
  // Records the limits as drawn, which onIdle compares against to spot limits changed without an
  // announcement.
  for (int kind = 1; kind <= kKindCount; ++kind) shownLimits_[size_t(kind - 1)] = tray_.limit(kind);
  art_.draw(tray_, picture_);
  present(picture_.bounds());
}

bool CTrayWindow::keyDown(int virtualKey) {
  const wxPoint client = ScreenToClient(wxGetMousePosition());
  const cPoint over = surfacePoint(client.x, client.y);
  const bool inside = picture_.bounds().contains(over);
  // The pointer position is passed only when it lies inside the tray picture; otherwise the tray
  // gets null.
  return tray_.keyDown(virtualKey, isEditing(), inside ? &over : nullptr, &view_.worksheet());
}

void CTrayWindow::slide(int direction) {
  sliding_ = true;
  // The grey picture first, then the new page moves in over the page area.
  cTrayPicture::greyPageArea(picture_);
  present(kPageArea);
  soundService();
  wxMilliSleep(kSlidePauseMs * 2);
  const int width = kPageArea.width();
  // Offsets shrink toward zero. With direction +1 and page width W, step 5 draws at 5W/6 and step
  // 0 at 0, so the last frame sits in place and is followed by no pause.
  for (int step = kSlideSteps - 1; step >= 0; --step) {
    art_.drawPage(tray_, tray_.pageNumber(), direction * width * step / kSlideSteps, picture_);
    present(kPageArea);
    soundService();
    if (step) wxMilliSleep(kSlidePauseMs);
  }
  sliding_ = false;
  redraw();
}

void CTrayWindow::pressAt(cPoint p) {
  // Presses are ignored while a part is being carried.
  if (placing_) return;
  if (kArrowToolRect.contains(p)) {
    // The arrow also ends a tool the view may hold.
    view_.setTool(nullptr);
    tray_.pressButton(kCmdArrowTool);
    return;
  }
  if (kEraserToolRect.contains(p)) {
    tray_.pressButton(kCmdEraserTool);
    return;
  }
  if (kHandToolRect.contains(p)) {
    tray_.pressButton(kCmdHandTool);
    return;
  }
  // Drawer tab d sends command kCmdFirstDrawer + d. The slide runs only when the tray reports that
  // the drawer changed.
  for (int d = 0; d < kDrawerCount; ++d)
    if (kDrawerTabs[size_t(d)].contains(p)) {
      if (tray_.pressButton(kCmdFirstDrawer + d) == cTraySlide::drawer) slide(1);
      return;
    }
  if (kPreviousPageRect.contains(p) || kNextPageRect.contains(p)) {
    // The next page comes in from the right (+1) and the previous page from the left (-1), and
    // only when the tray reports a page change.
    const bool next = kNextPageRect.contains(p);
    if (tray_.pressButton(next ? kCmdNextPage : kCmdPreviousPage) == cTraySlide::page) slide(next ? 1 : -1);
    return;
  }
  const cTraySlot* slot = tray_.slotAt(p);
  // A slot press takes a part only while editing; pressing an empty spot does nothing.
  if (!slot || !isEditing()) return;
  const int kind = slot->kind;
  // If the tray does not report the part as taken, no tools are set and nothing is carried.
  if (tray_.takePart(*slot, view_.worksheet(), !view_.hasFullSize()) != cTakeResult::taken) return;
  // The view's carry tool is set before the place tool is made, so the view's idle cycle is
  // already held off when carrying begins.
  view_.setTool(std::make_unique<cCarryTool>());
  placing_ = std::make_unique<CWPlaceGadgetTool>(static_cast<cToolView&>(*this), view_.worksheet(), &tray_, kind,
                                                 toView(wxPoint(p.h, p.v)));
  view_.presentChanges();
  placing_->setCursor();
}

void CTrayWindow::onIdle(wxIdleEvent& event) {
  event.Skip();
  if (!IsShown()) return;
  // A single differing limit is enough; the redraw then refreshes every recorded limit at once.
  for (int kind = 1; kind <= kKindCount; ++kind)
    if (shownLimits_[size_t(kind - 1)] != tray_.limit(kind)) {
      redraw();
      return;
    }
}

void CTrayWindow::scaleChanged() {
  // The tray is shown enlarged as the worksheet is.
  SetMinSize(wxSize(kTrayWidth * scale(), kTrayHeight * scale()));
  SetSize(wxSize(kTrayWidth * scale(), kTrayHeight * scale()));
}

void CTrayWindow::onMouseDown(wxMouseEvent& event) { pressAt(surfacePoint(event.GetX(), event.GetY())); }

void CTrayWindow::onMouseMove(wxMouseEvent& event) {
  const cPoint p = surfacePoint(event.GetX(), event.GetY());
  if (placing_) {
    // While carrying, moves go only to the place tool, in view coordinates, and the information
    // line is not updated.
    const cPoint v = toView(event.GetPosition());
    placing_->dispatch(kMsgMouseMove, 0, v.h, v.v);
    view_.presentChanges();
    return;
  }
  // The information line names the part under the pointer.
  if (const cTraySlot* slot = tray_.slotAt(p)) tray_.showKindName(slot->kind);
  setCursorKind(this, kCursorArrow);
}

void CTrayWindow::onMouseUp(wxMouseEvent& event) {
  // Releases matter only while carrying; the place tool decides from the release what happens to
  // the part.
  if (!placing_) return;
  const cPoint v = toView(event.GetPosition());
  placing_->dispatch(kMsgLeftUp, 0, v.h, v.v);
  view_.presentChanges();
}

void CTrayWindow::onCaptureLost(wxMouseCaptureLostEvent&) {
  // Carrying cannot go on without the mouse: the part goes back to the tray.
  if (placing_) endTool(placing_.get());
}

cPoint CTrayWindow::toView(const wxPoint& point) const {
  wxPoint v = view_.ScreenToClient(ClientToScreen(point));
  // Example: with an 800 x 600 view, a point at x 900 outside the tray becomes 799. Points that
  // fall over the tray window keep their position.
  if (confined_) {
    // The pointer is held inside the view while a part is carried.
    const wxSize size = view_.GetClientSize();
    const wxPoint tray = view_.ScreenToClient(ClientToScreen(wxPoint(0, 0)));
    const wxSize traySize = GetClientSize();
    const bool overTray = v.x >= tray.x && v.x < tray.x + traySize.x && v.y >= tray.y && v.y < tray.y + traySize.y;
    if (!overTray) {
      v.x = std::clamp(v.x, 0, std::max(0, size.x - 1));
      v.y = std::clamp(v.y, 0, std::max(0, size.y - 1));
    }
  }
  return view_.surfacePoint(v.x, v.y);
}

// ---- the place tool's window side ----

void CTrayWindow::captureMouse(bool on) {
  // Both directions check the current capture, so repeated calls neither capture twice nor release
  // a capture that is not held.
  if (on && !HasCapture()) CaptureMouse();
  if (!on && HasCapture()) ReleaseMouse();
}

cRect CTrayWindow::trayArea() {
  // A hidden tray gives an empty rectangle.
  if (!IsShown()) return {};
  // In the view's surface pixels, as the place tool's points are.
  const wxPoint at = view_.ScreenToClient(ClientToScreen(wxPoint(0, 0)));
  const cPoint p = view_.surfacePoint(at.x, at.y);
  // The rectangle is top, left, bottom, right: it spans the tray's size in surface pixels from its
  // corner as seen by the view.
  return cRect(p.v, p.h, p.v + kTrayHeight, p.h + kTrayWidth);
}

void CTrayWindow::refresh(const cRect& area) {
  // The view's area is repainted at once, and then the tray picture is redrawn.
  view_.invalidateWindow(area);
  view_.updateWindow();
  redraw();
}

void CTrayWindow::endTool(CWInputTool* tool) {
  // Calls for any tool other than the current place tool are ignored.
  if (tool != placing_.get()) return;
  // The tool is ended after its handler has returned.
  CallAfter([this] {
    placing_.reset();
    view_.setTool(nullptr);
    view_.presentChanges();
    showCursor(kCursorArrow);
    redraw();
  });
}

void CTrayWindow::showCursor(int kind) {
  setCursorKind(this, kind);
  setCursorKind(&view_, kind);
}

wxWindow* createTrayWindow(wxWindow* parent, CZanbelView& view) {
  // The parent window takes the new window as a child, and the view is handed it as its tray link
  // before the pointer is returned.
  auto* tray = new CTrayWindow(parent, view);
  view.setTray(tray);
  return tray;
}
