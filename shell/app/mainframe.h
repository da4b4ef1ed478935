// The editor's main frame: the menu bar of menu 3 (attached at the first
// show), the worksheet view, the control panel beside it and a slot for the
// tray, and the commands of the menus.
//
//   +--------------------------------------------+
//   | menu bar                                   |
//   | worksheet view                             |
//   |                                            |
//   +------------------------------+-------------+
//   | tray slot (449 x 93)         | control     |
//   |                              | panel       |
//   +------------------------------+-------------+
//   | status line                                |
#pragma once

#include <type_traits>  // before wx/weakref.h, which needs it

#include <wx/cmndata.h>

#include <memory>
#include <string>

#include "platform/desktop/wxapp.h"

class CControlPanel;
class CZanbelDoc;
class CZanbelView;
class wxBoxSizer;
class wxCommandEvent;
class wxCloseEvent;

class CMainFrame : public CDesktopFrame {
 public:
  explicit CMainFrame(wxPageSetupDialogData& pageSetup);
  ~CMainFrame() override;

  CZanbelView* zanbelView() const { return view_; }
  CZanbelDoc& document() { return *doc_; }
  CControlPanel* controlPanel() const { return panel_; }

  // Where the tray's window goes (the tray is made by its own code).
  wxWindow* traySlot() const { return traySlot_; }
  void setTrayWindow(wxWindow* tray);
  void showTray(bool show);
  // The status line (kind names while there is no tray, what is going on).
  void showStatus(const std::string& text);

  // Posted by the view at its first paint.
  void firstShow();
  // Enabling and check marks of menu 3 as the state is now.
  void updateMenuState();
  // Runs a menu command as if it had been chosen (the start choice posts them).
  void postCommand(uint16_t command);
  // Brings the window to the front and opens the handed-over file.
  void handOver(const std::string& path);

 private:
  void onCommand(wxCommandEvent& event);
  void onClose(wxCloseEvent& event);
  void onPrintPreview();
  void onPrint();
  void onPageSetup();
  void attachMenu();

  CZanbelView* view_ = nullptr;
  CControlPanel* panel_ = nullptr;
  wxWindow* traySlot_ = nullptr;
  wxWindow* tray_ = nullptr;
  wxBoxSizer* bottom_ = nullptr;
  std::unique_ptr<CZanbelDoc> doc_;
  wxPageSetupDialogData& pageSetup_;
};
