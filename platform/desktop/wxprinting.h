// Printing the worksheet, in the editor and the player: its off-screen
// picture scaled to the page with its proportions kept and centred, for the
// print preview and the printer alike.
#pragma once

#include <wx/cmndata.h>
#include <wx/print.h>

#include <functional>

#include "graphics/wingdib.h"

class wxDC;
class wxWindow;

// Copies blocks of 8-bit pixels to a device context through a colour table.
class CDcDrawTarget : public CWDrawTarget {
 public:
  explicit CDcDrawTarget(wxDC& dc) : dc_(dc) {}
  void copyPixels(int x, int y, int width, int height, const uint8_t* topRow, ptrdiff_t stride,
                  const cColourTable& colours) override;

 private:
  wxDC& dc_;
};

class CWorksheetPrintout : public wxPrintout {
 public:
  // The picture must outlive the printout; the margins come from the page set-up.
  CWorksheetPrintout(const CWinGDib& picture, const wxPageSetupDialogData& setup);

  bool OnPrintPage(int page) override;
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;

 private:
  const CWinGDib& picture_;
  const wxPageSetupDialogData& setup_;
};

// The commands of the File menu, in the editor and the player. The page
// set-up is kept by the caller and used by the others.
void showPageSetup(wxWindow* parent, wxPageSetupDialogData& setup);
// The printer dialog, then the page; a failure is told in Danish.
void printPicture(wxWindow* parent, const CWinGDib& picture, wxPageSetupDialogData& setup);
// The preview in a window of its own, in Danish while it is open; `closed`
// runs when it closes. The picture must live as long as the preview.
void showPrintPreview(wxWindow* parent, const CWinGDib& picture, wxPageSetupDialogData& setup,
                      std::function<void()> closed);
