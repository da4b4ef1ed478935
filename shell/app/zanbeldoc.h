// The editor's document: the file commands (shell/doc) with the window's
// side of them: the title, the two fit dialogs, the busy cursor.
#pragma once

#include <string>

#include "shell/doc/filecommands.h"

class CMainFrame;
class cWorksheetPane;

class CZanbelDoc : public cDocumentHost {
 public:
  CZanbelDoc(CMainFrame& frame, cWorksheetPane& worksheet);

  cDocument& commands() { return doc_; }

  // ---- cDocumentHost ----
  void titleChanged(const std::string& title) override;
  void updateCommands() override;
  void refresh() override;
  cMessageResult askGatherForSave(bool& remember) override;
  cMessageResult askFitSize(int& sizeIndex) override;
  void busy(bool on, const std::string& what) override;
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
};
