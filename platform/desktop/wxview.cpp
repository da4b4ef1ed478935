#include "platform/desktop/wxview.h"

#include <wx/dcclient.h>
#include <wx/rawbmp.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "platform/desktop/wxapp.h"
#include "shell/core/settings.h"

namespace {
// The settings key of the factor the user chose with Ctrl and + or -.
constexpr const char* kScaleKey = "ViewScale";
bool gRememberScale = false;
}  // namespace

void CSurfaceView::rememberScale() { gRememberScale = true; }

CSurfaceView::CSurfaceView(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      timer_(this, 1) {
  // Every pixel is ours: no background erase before a paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CSurfaceView::onPaint, this);
  Bind(wxEVT_TIMER, &CSurfaceView::onTimer, this, 1);
  Bind(wxEVT_CHAR_HOOK, &CSurfaceView::onCharHook, this);
  timer_.Start(1000);
  // The factor the user chose last time; at the first start, a screen of
  // many dots per inch shows the surface enlarged.
  const int32_t chosen = gRememberScale ? readSettingNumber(kScaleKey, 0) : 0;
  scale_ = chosen > 0 ? clampViewScale(chosen) : viewScaleForDpi(GetDPI().y, GetContentScaleFactor());
}

CSurfaceView::~CSurfaceView() { timer_.Stop(); }

void CSurfaceView::setSurface(const CWinGDib* surface) {
  surface_ = surface;
  Refresh(false);
}

void CSurfaceView::setMarginColour(const wxColour& colour) {
  margin_ = colour;
  Refresh(false);
}

void CSurfaceView::present(const cRect& changed) {
  if (surface_) surface_->copyRectToDC(changed, cPoint(changed.top, changed.left), this);
}

void CSurfaceView::collectChange(const cRect& rect) {
  changes_ = changed_ ? changes_ | rect : rect;
  changed_ = true;
}

void CSurfaceView::presentChanges() {
  if (!changed_) return;
  changed_ = false;
  if (!surface_) return;
  const cRect r = changes_ & surface_->bounds();
  if (!r.isEmpty()) present(r);
}

bool CSurfaceView::topLevelMinimised() const {
  const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<CSurfaceView*>(this)));
  return top && top->IsIconized();
}

namespace {
// Every surface view in a window and its children.
void collectViews(wxWindow* window, std::vector<CSurfaceView*>& views) {
  if (auto* view = dynamic_cast<CSurfaceView*>(window)) views.push_back(view);
  for (wxWindow* child : window->GetChildren()) collectViews(child, views);
}
}  // namespace

void CSurfaceView::setScale(int factor) {
  factor = clampViewScale(factor);
  if (factor == scale_) return;
  const int old = scale_;
  // The other views of the window (a tray beside the worksheet) follow.
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  std::vector<CSurfaceView*> views;
  collectViews(top ? static_cast<wxWindow*>(top) : this, views);
  const wxSize minBefore = top && top->GetSizer() ? top->GetSizer()->CalcMin() : wxSize();
  for (CSurfaceView* view : views) {
    view->scale_ = factor;
    view->scaleChanged();
  }
  // The frame's own view decides how much the window grows.
  auto* frame = dynamic_cast<CDesktopFrame*>(top);
  (frame && frame->view() ? frame->view() : this)->resizeFrame(old, factor, minBefore);
  // A frame that fills the screen keeps its size: what it holds is laid out
  // again for the views' new sizes.
  if (top && (top->IsMaximized() || top->IsFullScreen())) top->Layout();
  if (gRememberScale) writeSettingNumber(kScaleKey, factor);
  for (CSurfaceView* view : views) {
    view->SendSizeEvent();
    view->Refresh(false);
  }
}

void CSurfaceView::resizeFrame(int from, int to, const wxSize& minBefore) {
  // The window grows or shrinks with the picture unless its frame fills the screen.
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  if (!top || top->IsMaximized() || top->IsFullScreen()) return;
  const wxSize view = GetClientSize();
  wxSize client = top->GetClientSize();
  client.x += view.x * to / from - view.x;
  client.y += view.y * to / from - view.y;
  // What else the window holds (a tray below the view) may have changed its
  // size too, and the window is never narrower than that.
  if (wxSizer* sizer = top->GetSizer(); sizer && minBefore != wxDefaultSize) {
    const wxSize minAfter = sizer->CalcMin();
    client.x = std::max(client.x, minAfter.x);
    client.y += minAfter.y - minBefore.y;
  }
  top->SetClientSize(client);
  top->Layout();
}

wxSize CSurfaceView::surfaceSizeOfClient() const {
  const wxSize client = GetClientSize();
  return wxSize(client.x / scale_, client.y / scale_);
}

bool CSurfaceView::fitPicture(CWinGDib& picture, bool tellUser) {
  const wxSize client = surfaceSizeOfClient();
  if (client.x < 1 || client.y < 1 || client.x > 32766 || client.y > 32766) return fullSize_;
  if (picture.width() != client.x || picture.height() != client.y) {
    fullSize_ = picture.resize(client.x, client.y);
    if (!fullSize_) pictureCannotGrow(tellUser);
  } else {
    fullSize_ = true;
  }
  return fullSize_;
}

void CSurfaceView::onCharHook(wxKeyEvent& event) {
  if (event.GetModifiers() == wxMOD_CONTROL || event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
    const int key = event.GetKeyCode();
    if (key == '+' || key == '=' || key == WXK_NUMPAD_ADD) {
      setScale(scale_ + 1);
      return;
    }
    if (key == '-' || key == WXK_NUMPAD_SUBTRACT) {
      setScale(scale_ - 1);
      return;
    }
  }
  event.Skip();
}

void CSurfaceView::copyPixels(int x, int y, int width, int height, const uint8_t* topRow,
                              ptrdiff_t stride, const cColourTable& colours) {
  // Only what the window shows is converted: the window's size in surface
  // pixels, a partly shown pixel included.
  const wxSize client = GetClientSize();
  const wxRect block(x, y, width, height);
  const wxRect shown = block.Intersect(
      wxRect(0, 0, (client.x + scale_ - 1) / scale_, (client.y + scale_ - 1) / scale_));
  if (shown.IsEmpty() || !topRow) return;
  topRow += (shown.y - y) * stride + (shown.x - x);
  if (paintDc_) {
    drawBlock(*paintDc_, shown.x, shown.y, shown.width, shown.height, topRow, stride, colours);
    return;
  }
  if (!IsShownOnScreen()) return;
  // GTK draws into X windows from outside a paint; on Wayland only a paint
  // may draw, so the area is painted at once instead.
  if (wxGetDisplayInfo().type == wxDisplayX11) {
    wxClientDC dc(this);
    drawBlock(dc, shown.x, shown.y, shown.width, shown.height, topRow, stride, colours);
  } else {
    RefreshRect(wxRect(shown.x * scale_, shown.y * scale_, shown.width * scale_, shown.height * scale_), false);
    Update();
  }
}

void CSurfaceView::drawBlock(wxDC& dc, int x, int y, int width, int height, const uint8_t* topRow,
                             ptrdiff_t stride, const cColourTable& colours) {
  const int scaledWidth = width * scale_, scaledHeight = height * scale_;
  if (!scratch_.IsOk() || scratch_.GetWidth() != scaledWidth || scratch_.GetHeight() != scaledHeight)
    scratch_.Create(scaledWidth, scaledHeight, 24);
  {
    wxNativePixelData data(scratch_);
    if (!data) return;
    wxNativePixelData::Iterator p(data);
    const cRgbLayout layout{wxNativePixelFormat::SizePixel, wxNativePixelFormat::RED,
                            wxNativePixelFormat::GREEN, wxNativePixelFormat::BLUE};
    convertToRgbScaled(topRow, stride, width, height, colours, reinterpret_cast<uint8_t*>(p.m_ptr),
                       data.GetRowStride(), layout, scale_);
  }
  converted_ += static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  dc.DrawBitmap(scratch_, x * scale_, y * scale_);
}

void CSurfaceView::paintArea(wxDC& dc, const wxRect& area) {
  int coveredRight = area.x, coveredBottom = area.y;
  if (surface_) {
    const wxRect covered =
        area.Intersect(wxRect(0, 0, surface_->width() * scale_, surface_->height() * scale_));
    if (!covered.IsEmpty()) {
      present(surfaceRectCovering(covered.x, covered.y, covered.width, covered.height, scale_));
      coveredRight = covered.GetRight() + 1;
      coveredBottom = covered.GetBottom() + 1;
    }
  }
  // The rest of the area: a strip right of the surface and one below it.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(margin_));
  const int right = area.GetRight() + 1, bottom = area.GetBottom() + 1;
  if (coveredRight < right) dc.DrawRectangle(coveredRight, area.y, right - coveredRight, area.height);
  if (coveredBottom < bottom) dc.DrawRectangle(area.x, coveredBottom, coveredRight - area.x, bottom - coveredBottom);
}

void CSurfaceView::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const bool first = !painted_;
  painted_ = true;
  // The frame was laid out for the surface's own size: enlarged from the
  // start, the window grows to match.
  if (first && scale_ > 1) {
    const auto* frame = dynamic_cast<const CDesktopFrame*>(wxGetTopLevelParent(this));
    if (frame && frame->view() == this) resizeFrame(1, scale_, wxDefaultSize);
  }
  if (first && !firstPaint()) return;
  paintDc_ = &dc;
  for (wxRegionIterator it(GetUpdateRegion()); it; ++it) paintArea(dc, it.GetRect());
  paintDc_ = nullptr;
}

void CSurfaceView::onTimer(wxTimerEvent&) { timer1(); }
