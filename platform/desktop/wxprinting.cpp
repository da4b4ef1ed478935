#include "platform/desktop/wxprinting.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/translation.h>
#include <wx/window.h>

#include <algorithm>

#include "platform/desktop/wxview.h"
#include "platform/platform.h"
#include "graphics/pageplace.h"

// Scaled pictures are made in memory at most this many times the picture's
// own size; the device context enlarges the rest of the way, so that a
// 1200 dpi page does not need a picture of a hundred million pixels.
constexpr int kLargestStretch = 4;

void CDcDrawTarget::copyPixels(int x, int y, int width, int height, const uint8_t* topRow, ptrdiff_t stride,
                               const cColourTable& colours) {
  if (width <= 0 || height <= 0 || !topRow) return;
  wxImage image(width, height, false);
  convertToRgb(topRow, stride, width, height, colours, image.GetData(), ptrdiff_t(width) * 3, cRgbLayout{});
  dc_.DrawBitmap(wxBitmap(image), x, y);
}

CWorksheetPrintout::CWorksheetPrintout(const CWinGDib& picture, const wxPageSetupDialogData& setup)
    : wxPrintout("Zanbel"), picture_(picture), setup_(setup) {}

void CWorksheetPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) {
  *minPage = *maxPage = *fromPage = *toPage = 1;
}

bool CWorksheetPrintout::OnPrintPage(int) {
  wxDC* dc = GetDC();
  if (!dc) return false;
  dc->SetUserScale(1, 1);
  dc->SetDeviceOrigin(0, 0);
  // The page less the margins of the page set-up, in this device's pixels
  // (the printer's, or the preview's at its zoom).
  const wxRect area = GetLogicalPageMarginsRect(setup_);
  const cPagePlace place =
      fitPictureToPage(picture_.width(), picture_.height(), {area.x, area.y, area.width, area.height});
  if (place.width <= 0) return true;
  const int most = kLargestStretch * picture_.width();
  const int scale = std::max(1, (place.width + most - 1) / most);
  dc->SetUserScale(scale, scale);
  CDcDrawTarget target(*dc);
  picture_.stretchToDC(&target, place.x / scale, place.y / scale, (place.x + place.width) / scale,
                       (place.y + place.height) / scale);
  return true;
}

namespace {

// The toolkit's own words in the printing windows (their titles, buttons,
// "Side 1 af 1") come from its Danish catalogue, for as long as such a
// window is open: with the catalogue the toolkit would also put its own
// stock words on our message boxes.
void useToolkitDanish(bool on) {
  if (!on) {
    wxTranslations::Set(nullptr);
    return;
  }
  auto* words = new wxTranslations;
  words->SetLanguage(wxLANGUAGE_DANISH);
  words->AddStdCatalog();
  wxTranslations::Set(words);
}

// Danish for the toolkit while a dialog of this scope is open.
struct cToolkitDanish {
  cToolkitDanish() { useToolkitDanish(true); }
  ~cToolkitDanish() { useToolkitDanish(false); }
  cToolkitDanish(const cToolkitDanish&) = delete;
  cToolkitDanish& operator=(const cToolkitDanish&) = delete;
};

void tell(const char* text) {
  cMessageRequest box;
  box.text = text;
  box.icon = cMessageIcon::warning;
  platform().ui().messageBox(box);
}

}  // namespace

void showPageSetup(wxWindow* parent, wxPageSetupDialogData& setup) {
  const cToolkitDanish danish;
  wxPageSetupDialog dialog(parent, &setup);
  if (dialog.ShowModal() == wxID_OK) setup = dialog.GetPageSetupDialogData();
}

void printPicture(wxWindow* parent, const CWinGDib& picture, wxPageSetupDialogData& setup) {
  wxPrintDialogData data(setup.GetPrintData());
  wxPrinter printer(&data);
  CWorksheetPrintout printout(picture, setup);
  bool printed = false;
  {
    const cToolkitDanish danish;
    printed = printer.Print(parent, &printout, true);
  }
  if (printed)
    setup.SetPrintData(printer.GetPrintDialogData().GetPrintData());
  else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
    tell("Der opstod en fejl under udskrivningen.");
}

void showPrintPreview(wxWindow* parent, const CWinGDib& picture, wxPageSetupDialogData& setup,
                      std::function<void()> closed) {
  wxPrintDialogData data(setup.GetPrintData());
  auto* preview = new wxPrintPreview(new CWorksheetPrintout(picture, setup), new CWorksheetPrintout(picture, setup), &data);
  if (!preview->IsOk()) {
    delete preview;
    tell("Udskriften kan ikke vises. Der er måske ingen printer.");
    if (closed) closed();
    return;
  }
  useToolkitDanish(true);
  auto* frame = new wxPreviewFrame(preview, parent, "Vis udskrift", wxDefaultPosition, wxSize(720, 640));
  frame->Bind(wxEVT_CLOSE_WINDOW, [parent, closed](wxCloseEvent& event) {
    event.Skip();
    useToolkitDanish(false);
    if (closed) parent->CallAfter(closed);
  });
  frame->Initialize();
  frame->Centre();
  frame->Show();
}
