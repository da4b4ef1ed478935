/*
 * Gives the file commands their window side. doc_ calls back through the cDocumentHost methods:
 * the title and menu state go to the frame, and the two questions go to the shell dialogs. Nested
 * busy calls share one busy cursor, and a progress dialog is made at the first progress step and
 * closed when the outermost busy ends.
 */
#include "shell/app/zanbeldoc.h"

#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>

#include "engine/cycle.h"
#include "shell/app/mainframe.h"
#include "shell/app/shelldialogs.h"
#include "shell/app/zanbelview.h"
#include "shell/puzzle/puzzledocument.h"

CZanbelDoc::CZanbelDoc(CMainFrame& frame, cWorksheetPane& worksheet)
    : frame_(frame), worksheet_(worksheet), doc_(worksheet, *this) {
  // The window title is set at once from the document's current file.
  titleChanged(windowTitle(doc_.file()));
}

CZanbelDoc::~CZanbelDoc() = default;

void CZanbelDoc::titleChanged(const std::string& title) { frame_.SetTitle(wxString::FromUTF8(title)); }

void CZanbelDoc::updateCommands() { frame_.updateMenuState(); }

void CZanbelDoc::refresh() {
  if (CZanbelView* view = frame_.zanbelView()) {
    view->presentChanges();
    view->Refresh(false);
  }
  frame_.updateMenuState();
}

cMessageResult CZanbelDoc::askGatherForSave(bool& remember) { return runGatherDialog(&frame_, remember); }

cMessageResult CZanbelDoc::askFitSize(int& sizeIndex) { return runFitDialog(&frame_, sizeIndex); }

void CZanbelDoc::busy(bool on, const std::string& what) {
  if (on) {
    // busy_ counts nesting, so only the first on starts the busy cursor and only the last off ends
    // it. An off call while busy_ is 0 is ignored.
    if (busy_++ == 0) wxBeginBusyCursor();
    busyWith_ = what;
    frame_.showStatus(what);
    // The word is on the screen before the work starts.
    frame_.Update();
  } else if (busy_ > 0) {
    if (--busy_ == 0) {
      // The progress dialog goes with the outermost busy call; the next busy period makes a new
      // one.
      progress_.reset();
      wxEndBusyCursor();
    }
    frame_.showStatus("");
  }
}

void CZanbelDoc::progress(int done, int steps) {
  // Progress outside a busy period, or with zero or negative steps, is ignored.
  if (busy_ == 0 || steps <= 0) return;
  if (!progress_) {
    // Over the main window, which takes no input meanwhile; no buttons: the
    // work cannot be stopped half way.
    progress_ = std::make_unique<wxProgressDialog>("Zanbel", wxString::FromUTF8(busyWith_), steps, &frame_,
                                                   wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_SMOOTH);
  }
  // Done is capped at the step count, so 12 of 10 shows as 10.
  progress_->Update(std::min(done, steps));
}

bool CZanbelDoc::shiftHeld() { return wxGetKeyState(WXK_SHIFT); }

void CZanbelDoc::postExit() { frame_.postCommand(kCmdExit); }

void CZanbelDoc::stopRunning() {
  if (isRunning()) stopRun();
}

bool CZanbelDoc::reloadPuzzle() { return reloadPuzzleInto(worksheet_); }

void CZanbelDoc::closePuzzle() { thePuzzle().close(); }
