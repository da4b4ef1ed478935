#include "shell/app/zanbeldoc.h"

#include <wx/utils.h>

#include "engine/cycle.h"
#include "shell/app/mainframe.h"
#include "shell/app/shelldialogs.h"
#include "shell/app/zanbelview.h"
#include "shell/puzzle/puzzledocument.h"

CZanbelDoc::CZanbelDoc(CMainFrame& frame, cWorksheetPane& worksheet)
    : frame_(frame), worksheet_(worksheet), doc_(worksheet, *this) {
  titleChanged(windowTitle(doc_.file()));
}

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
    if (busy_++ == 0) wxBeginBusyCursor();
    frame_.showStatus(what);
    // The word is on the screen before the work starts.
    frame_.Update();
  } else if (busy_ > 0) {
    if (--busy_ == 0) wxEndBusyCursor();
    frame_.showStatus("");
  }
}

bool CZanbelDoc::shiftHeld() { return wxGetKeyState(WXK_SHIFT); }

void CZanbelDoc::postExit() { frame_.postCommand(kCmdExit); }

void CZanbelDoc::stopRunning() {
  if (isRunning()) stopRun();
}

bool CZanbelDoc::reloadPuzzle() { return reloadPuzzleInto(worksheet_); }

void CZanbelDoc::closePuzzle() { thePuzzle().close(); }
