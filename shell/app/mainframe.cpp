/*
 * Builds and runs the editor's main window: the worksheet view on top, with a row below it holding
 * the tray (or a placeholder slot for it) and the control panel. Menu events are matched to
 * commands by id and handed to the document commands or to the worksheet, and after each one the
 * menu bar and panel buttons are refreshed from `menuState`. `firstShow` must run once the frame
 * is up: it opens the command-line invention or the start dialog, then shows the tray and attaches
 * the menu. `handOver` receives files from a second editor, and closing asks to save first.
 */
#include "shell/app/mainframe.h"
#include "shell/app/traywindow.h"

#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <filesystem>

#include "dialogs/wx/wxpropertydialog.h"
#include "engine/cycle.h"
#include "engine/undo.h"
#include "engine/worksheet.h"
#include "platform/desktop/wxicon.h"
#include "platform/desktop/wxmenu.h"
#include "platform/desktop/wxprinting.h"
#include "shell/app/controlpanel.h"
#include "shell/app/handover.h"
#include "shell/app/help.h"
#include "shell/app/puzzledialog.h"
#include "shell/app/shelldialogs.h"
#include "shell/app/zanbeldoc.h"
#include "shell/app/zanbelview.h"
#include "shell/core/alert.h"
#include "shell/core/menuresource.h"
#include "shell/core/settings.h"
#include "shell/doc/document.h"
#include "shell/puzzle/puzzledocument.h"

namespace {

constexpr uint16_t kEditorMenu = 3;
// The tray's size: its slot keeps the place while there is none.
constexpr int kTraySlotWidth = 449, kTraySlotHeight = 93;

}  // namespace

// The frame starts at the worksheet's size plus the tray row's height, so the worksheet begins at
// full size.
CMainFrame::CMainFrame(wxPageSetupDialogData& pageSetup)
    : CDesktopFrame("Zanbel - udennavn", wxDefaultPosition, wxSize(kWorksheetWidth, kWorksheetHeight + kTraySlotHeight)),
      pageSetup_(pageSetup) {
  setProgramIcon(*this);
  SetBackgroundColour(wxColour(192, 192, 192));
  auto* column = new wxBoxSizer(wxVERTICAL);
  view_ = new CZanbelView(this, *this);
  // Without a native window for the worksheet nothing can be drawn, so the program ends here.
  if (!view_->GetHandle()) fatalExit("Failed to create worksheet");
  setView(view_);
  column->Add(view_, 1, wxEXPAND);
  bottom_ = new wxBoxSizer(wxHORIZONTAL);
  // The placeholder is given the tray's size, and the same as its minimum, so the sizer lays out
  // the row as if the tray were already there.
  traySlot_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(kTraySlotWidth, kTraySlotHeight));
  traySlot_->SetMinSize(wxSize(kTraySlotWidth, kTraySlotHeight));
  bottom_->Add(traySlot_, 0, wxALL, 2);
  bottom_->AddStretchSpacer();
  panel_ = new CControlPanel(this, *view_);
  bottom_->Add(panel_, 0, wxALL, 2);
  column->Add(bottom_, 0, wxEXPAND);
  SetSizer(column);
  // This call comes after `SetSizer`, because `setTrayWindow` swaps the slot for the tray inside
  // `bottom_`.
  setTrayWindow(createTrayWindow(this, *view_));
  CreateStatusBar();
  // `doc_` is made last because it needs the view's worksheet; until then `updateMenuState`
  // returns early on the null `doc_`.
  doc_ = std::make_unique<CZanbelDoc>(*this, view_->worksheet());
  Bind(wxEVT_MENU, &CMainFrame::onCommand, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::onClose, this);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::setTrayWindow(wxWindow* tray) {
  tray_ = tray;
  // The tray is reparented only when it was made under another window; then it takes the slot's
  // place in the row, and the slot is hidden.
  if (tray->GetParent() != this) tray->Reparent(this);
  bottom_->Replace(traySlot_, tray);
  traySlot_->Hide();
  Layout();
}

void CMainFrame::showTray(bool show) {
  wxWindow* tray = tray_ ? tray_ : traySlot_;
  // The slot keeps its place so that the worksheet does not change size.
  if (tray_) tray->Show(show);
  // Panel buttons are refreshed whether or not a tray exists.
  if (panel_) panel_->refreshButtons();
}

void CMainFrame::showStatus(const std::string& text) {
  if (GetStatusBar()) SetStatusText(wxString::FromUTF8(text));
}

void CMainFrame::firstShow() {
  cDocument& doc = doc_->commands();
  if (const std::string path = inventionArgument(); !path.empty()) {
    doc.openFile(path);
  } else {
    // Choice 4, given when `NoIntroPlease` is set, falls to `default`, as does choice 1: no
    // command is posted. Posted commands run after this method has shown the tray and attached the
    // menu.
    const int choice = isOptionSet("NoIntroPlease") ? 4 : runStartDialog(this);
    switch (choice) {
      case 0: postCommand(kCmdOpenPuzzle); break;
      case 2: postCommand(kCmdOpen); break;
      case 3: postCommand(kCmdExit); break;
      default: break;
    }
  }
  showTray(true);
  attachMenu();
  view_->fitToWindow(true);
  view_->Refresh(false);
  view_->SetFocus();
}

void CMainFrame::attachMenu() {
  if (GetMenuBar()) return;
  // When `ownMenu` yields nothing there is no menu bar, but `updateMenuState` still refreshes the
  // panel buttons.
  if (const auto menu = ownMenu(kEditorMenu))
    SetMenuBar(makeMenuBar(*menu, {kCmdBackgroundNone, kCmdBackgroundWaves, kCmdBackgroundSand, kCmdBackgroundSteel}));
  updateMenuState();
}

void CMainFrame::updateMenuState() {
  if (panel_) panel_->refreshButtons();
  wxMenuBar* bar = GetMenuBar();
  if (!bar || !doc_) return;
  const cFile& file = doc_->commands().file();
  cMenuInputs in;
  in.running = isRunning();
  in.canUndo = undoStore().canUndo();
  in.modified = file.modified;
  in.hasFile = file.hasFile;
  in.puzzleOpen = file.puzzleOpen;
  in.background = view_->worksheet().backgroundNumber();
  const cMenuState state = menuState(in);
  // Commands missing from the bar are skipped, and check marks are set only on checkable items.
  for (const auto& [command, on] : state.enabled)
    if (bar->FindItem(menuItemId(command))) bar->Enable(menuItemId(command), on);
  for (const auto& [command, on] : state.checked)
    if (wxMenuItem* item = bar->FindItem(menuItemId(command)); item && item->IsCheckable()) item->Check(on);
}

void CMainFrame::postCommand(uint16_t command) {
  // The event is queued, so it reaches `onCommand` later, exactly as if it had been chosen from
  // the menu.
  wxCommandEvent event(wxEVT_MENU, menuItemId(command));
  wxPostEvent(this, event);
}

void CMainFrame::handOver(const std::string& path) {
  if (IsIconized()) Iconize(false);
  Raise();
  RequestUserAttention();
  // An empty path only brings the window forward. A path is opened only while editing, not during
  // a run.
  if (!path.empty() && isEditing()) doc_->commands().open(path);
}

void CMainFrame::onCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  uint16_t command = 0;
  for (uint16_t c : {kCmdNew, kCmdOpen, kCmdSave, kCmdSaveAs, kCmdPageSetup, kCmdPrint, kCmdPrintPreview, kCmdUndo,
                     kCmdAbout, kCmdExit, kCmdOpenPuzzle, kCmdRevert, kCmdImport, kCmdExport, kCmdRemoveAll,
                     kCmdRemoveWires, kCmdRemoveKnots, kCmdBackgroundNone, kCmdBackgroundWaves, kCmdBackgroundSand,
                     kCmdBackgroundSteel, kCmdHelp, kCmdFit})
    if (menuItemId(c) == id) command = c;
  // Ids that are not editor commands are skipped so that other handlers still see them.
  if (!command) {
    event.Skip();
    return;
  }
  // A menu of a run offers only help; a posted command waits for the stop.
  if (isRunning() && command != kCmdHelp && command != kCmdExit) return;
  cDocument& doc = doc_->commands();
  cWorksheetPane& ws = view_->worksheet();
  switch (command) {
    case kCmdNew: doc.newDocument(); break;
    case kCmdOpen: doc.open(); break;
    case kCmdSave: doc.save(); break;
    case kCmdSaveAs: doc.saveAs(); break;
    case kCmdRevert: doc.revert(); break;
    case kCmdImport: doc.importStandAlone(); break;
    case kCmdExport: doc.exportStandAlone(); break;
    case kCmdOpenPuzzle: {
      CPuzzleDialogChooser chooser(this);
      openPuzzleCommand(doc, ws, *doc_, chooser);
      break;
    }
    // `Close(false)` goes through `onClose`, so unsaved changes can still cancel it.
    case kCmdExit: Close(false); break;
    case kCmdUndo: ws.undo(); break;
    case kCmdRemoveAll: ws.removeAll(); break;
    case kCmdRemoveWires: ws.removeAllWires(); break;
    case kCmdRemoveKnots: ws.removeAllKnots(); break;
    case kCmdFit: doc.fitCommand(); break;
    case kCmdBackgroundNone:
    case kCmdBackgroundWaves:
    case kCmdBackgroundSand:
    case kCmdBackgroundSteel:
      ws.setBackground(backgroundOfCommand(command));
      break;
    case kCmdAbout: showAboutBox(this); break;
    case kCmdHelp: openHelp(this); break;
    case kCmdPageSetup: onPageSetup(); break;
    case kCmdPrint: onPrint(); break;
    case kCmdPrintPreview: onPrintPreview(); break;
    default: break;
  }
  // Every handled command, even one that changed nothing, refreshes the menus and panel and
  // presents the view's changes.
  updateMenuState();
  view_->presentChanges();
}

void CMainFrame::onClose(wxCloseEvent& event) {
  // When the close cannot be vetoed, no save is offered. A running cycle is stopped before the
  // window is destroyed.
  if (event.CanVeto() && !doc_->commands().saveIfModified()) {
    event.Veto();
    return;
  }
  if (isRunning()) stopRun();
  Destroy();
}

void CMainFrame::onPageSetup() { showPageSetup(this, pageSetup_); }
void CMainFrame::onPrint() { printPicture(this, view_->picture(), pageSetup_); }
void CMainFrame::onPrintPreview() { showPrintPreview(this, view_->picture(), pageSetup_, {}); }
