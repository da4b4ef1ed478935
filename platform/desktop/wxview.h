// A window that shows an 8-bit surface through the program's colour table.
// The pictures stay in the program's memory; only the rectangles that
// changed are converted to RGB and copied to the window.
#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstddef>
#include <cstdint>

#include "graphics/wingdib.h"
#include "platform/desktop/surfacescale.h"

// The view is the draw target of its surface: copyRectToDC(rect, point, view)
// puts that rectangle on the screen at once.
class CSurfaceView : public wxWindow, public CWDrawTarget {
 public:
  // Timer 1 starts with the window (every 1000 ms) and stops with it.
  explicit CSurfaceView(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CSurfaceView() override;

  // The surface shown at the window's top left corner and painted again
  // whenever the window needs it; the view does not own it. Null shows
  // only the margin colour.
  void setSurface(const CWinGDib* surface);
  const CWinGDib* surface() const { return surface_; }
  // The colour of the part of the window the surface does not cover.
  void setMarginColour(const wxColour& colour);

  // Copies a changed rectangle of the surface to the same place in the window.
  void present(const cRect& changed);
  // Rectangles that changed on the surface are gathered; presentChanges
  // copies their union (within the surface) to the window at once.
  void collectChange(const cRect& rect);
  void presentChanges();
  // The window's top-level window is minimised.
  bool topLevelMinimised() const;

  // Converts the block and draws it at (x, y) now; the part outside the
  // window is skipped.
  void copyPixels(int x, int y, int width, int height, const uint8_t* topRow, ptrdiff_t stride,
                  const cColourTable& colours) override;

  // The surface is shown enlarged by a whole number (1 to 4), each pixel
  // repeated; window positions divide back with surfacePoint. Ctrl with +
  // and - changes it while the view has the keyboard.
  int scale() const { return scale_; }
  // The programs keep the user's factor in the settings file: views made
  // after this call start with it, and a change is written there.
  static void rememberScale();
  void setScale(int factor);
  // The surface position under a position in the window.
  cPoint surfacePoint(int x, int y) const {
    return cPoint(surfaceCoordinate(y, scale_), surfaceCoordinate(x, scale_));
  }
  // The window's size in surface pixels (what a picture filling it needs).
  wxSize surfaceSizeOfClient() const;
  // Gives the picture the window's size in surface pixels. When its pixels
  // cannot grow that far it keeps a size it can have and pictureCannotGrow
  // tells the view. True when the picture has the window's size; a window
  // of no size (or beyond a surface's reach) changes nothing.
  bool fitPicture(CWinGDib& picture, bool tellUser);
  // False while the picture lacks the window's size.
  bool pictureHasFullSize() const { return fullSize_; }

  // How many pixels were converted so far (what the copies cost).
  uint64_t convertedPixels() const { return converted_; }

 protected:
  // Every second while the window exists.
  virtual void timer1() {}
  // The window's first paint; return false to paint nothing that time.
  virtual bool firstPaint() { return true; }
  // The factor changed (scale() tells the new one); the view is sized for
  // it afterwards.
  virtual void scaleChanged() {}
  // fitPicture could not give the picture the window's size; `tellUser`
  // as it was given there.
  virtual void pictureCannotGrow(bool /*tellUser*/) {}

 private:
  void onPaint(wxPaintEvent& event);
  void onTimer(wxTimerEvent& event);
  void onCharHook(wxKeyEvent& event);
  void resizeFrame(int from, int to, const wxSize& minBefore);
  void drawBlock(wxDC& dc, int x, int y, int width, int height, const uint8_t* topRow,
                 ptrdiff_t stride, const cColourTable& colours);
  void paintArea(wxDC& dc, const wxRect& area);

  const CWinGDib* surface_ = nullptr;
  bool changed_ = false;
  cRect changes_;
  wxColour margin_{*wxBLACK};
  wxBitmap scratch_;
  wxTimer timer_;
  wxDC* paintDc_ = nullptr;  // set while a paint is drawn
  bool painted_ = false;
  uint64_t converted_ = 0;
  int scale_ = 1;
  bool fullSize_ = true;
};
