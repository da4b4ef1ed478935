// The editor's document: the file commands (shell/doc) with the window's
// side of them: the title, the two fit dialogs, the busy cursor.
#pragma once

#include <memory>
#include <string>

#include "shell/doc/filecommands.h"

class CMainFrame;
class cWorksheetPane;
class wxProgressDialog;

class CZanbelDoc : public cDocumentHost {
 public:
  CZanbelDoc(CMainFrame& frame, cWorksheetPane& worksheet);
  ~CZanbelDoc() override;

  cDocument& commands() { return doc_; }

  // ---- cDocumentHost ----
  void titleChanged(const std::string& title) override;
  void updateCommands() override;
  void refresh() override;
  cMessageResult askGatherForSave(bool& remember) override;
  cMessageResult askFitSize(int& sizeIndex) override;
  void busy(bool on, const std::string& what) override;
  // A window with a bar over the main window, from the first step until the work is done.
  void progress(int done, int steps) override;
  bool shiftHeld() override;
  void postExit() override;
  void stopRunning() override;
  bool reloadPuzzle() override;
  void closePuzzle() override;

 private:
  CMainFrame& frame_;
  cWorksheetPane& worksheet_;
  cDocument doc_;
  int busy_ = 0;
  std::string busyWith_;
  std::unique_ptr<wxProgressDialog> progress_;
};
