/*
 * Builds a toolkit cursor for each cursor kind the first time it is asked for, from the editor's
 * own cursor resources, and keeps it in a static table of seven. A `wxModule` empties that table
 * when the toolkit shuts down.
 */
#include "shell/app/cursors.h"

#include <wx/cursor.h>
#include <wx/image.h>
#include <wx/module.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <array>
#include <memory>

#include "graphics/cursorres.h"
#include "shell/core/resources.h"

namespace {

constexpr int kKinds = 7;

std::array<std::unique_ptr<wxCursor>, kKinds>& cursors() {
  static std::array<std::unique_ptr<wxCursor>, kKinds> made;
  return made;
}

std::optional<cCursorPicture> pictureOf(int kind) {
  cResourceModule* own = resourceLibraries().own();
  if (!own) return std::nullopt;
  // The newer group base is tried first. A missing group, image id or image, or a picture that
  // fails to decode, moves on to the older base.
  for (uint16_t base : {kCursorGroupBaseNew, kCursorGroupBase}) {
    const auto group = own->find(kCursorGroupType, uint16_t(base + kind));
    if (!group) continue;
    const auto imageId = cursorGroupImage(*group);
    if (!imageId) continue;
    const auto image = own->find(kCursorImageType, *imageId);
    if (!image) continue;
    if (auto picture = decodeCursorImage(*image)) return picture;
  }
  return std::nullopt;
}

std::unique_ptr<wxCursor> makeCursor(const cCursorPicture& p) {
  wxImage image(kCursorSize, kCursorSize);
  // Magenta marks transparent pixels. Inverting pixels are drawn black.
  image.SetMaskColour(255, 0, 255);
  for (int y = 0; y < kCursorSize; ++y)
    for (int x = 0; x < kCursorSize; ++x) {
      switch (p.at(x, y)) {
        case cCursorPicture::white: image.SetRGB(x, y, 255, 255, 255); break;
        case cCursorPicture::black:
        case cCursorPicture::invert: image.SetRGB(x, y, 0, 0, 0); break;
        default: image.SetRGB(x, y, 255, 0, 255); break;
      }
    }
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, p.hotX);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, p.hotY);
  return std::make_unique<wxCursor>(image);
}

// The cursors go before the toolkit does.
class cCursorModule : public wxModule {
 public:
  bool OnInit() override { return true; }
  void OnExit() override {
    // The cursors are released here, while the toolkit still exists.
    for (auto& c : cursors()) c.reset();
  }

 private:
  wxDECLARE_DYNAMIC_CLASS(cCursorModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(cCursorModule, wxModule);

}  // namespace

const wxCursor& cursorOfKind(int kind) {
  if (kind < 0 || kind >= kKinds) return *wxSTANDARD_CURSOR;
  std::unique_ptr<wxCursor>& c = cursors()[size_t(kind)];
  if (!c) {
    const auto picture = pictureOf(kind);
    // When no picture is found, the arrow is cached instead, so the resources are searched only
    // once per kind.
    c = picture ? makeCursor(*picture) : std::make_unique<wxCursor>(wxCURSOR_ARROW);
  }
  return *c;
}

void setCursorKind(wxWindow* window, int kind) {
  if (window) window->SetCursor(cursorOfKind(kind));
}
