// The editor's file commands: New, Open, Save, Save As, Revert, the
// question before closing, Import and Export of stand-alone programs, and
// fitting the invention into a screen size. They work on the document
// record and the worksheet and ask the user through the platform's message
// boxes and file dialogs; what only a window can do (the two fit dialogs,
// the title, the busy cursor) goes through a cDocumentHost.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/userinterface.h"
#include "shell/doc/document.h"

class cWorksheetPane;

class cDocumentHost {
 public:
  virtual ~cDocumentHost() = default;
  // The title or the menu state should show the document as it is now.
  virtual void titleChanged(const std::string& /*title*/) {}
  virtual void updateCommands() {}
  // The view and the tray show the worksheet again.
  virtual void refresh() {}
  // Dialog 10010, the save-time question: yes, no or cancel, and whether
  // "Husk mit svar" was checked.
  virtual cMessageResult askGatherForSave(bool& remember) {
    remember = false;
    return cMessageResult::no;
  }
  // Dialog 10014: yes with the chosen size index (it comes in preset), no or cancel.
  virtual cMessageResult askFitSize(int& sizeIndex) {
    (void)sizeIndex;
    return cMessageResult::no;
  }
  // The busy cursor (and a word on what is going on) while true.
  virtual void busy(bool /*on*/, const std::string& /*what*/ = {}) {}
  // How far long work has come while busy: `done` of `steps`.
  virtual void progress(int /*done*/, int /*steps*/) {}
  // Save As from a puzzle keeps the puzzle's locks while Shift is held.
  virtual bool shiftHeld() { return false; }
  // Memory ran short while saving: the program ends after the message.
  virtual void postExit() {}
  // A running invention stops before a save at closing time.
  virtual void stopRunning() {}
  // Puzzle hooks (the puzzles arrive later): reload the open puzzle, close it.
  virtual bool reloadPuzzle() { return false; }
  virtual void closePuzzle() {}
};

class cDocument {
 public:
  cDocument(cWorksheetPane& worksheet, cDocumentHost& host, cFileLayer& files = realFiles());

  cFile& file() { return file_; }
  const cFile& file() const { return file_; }
  const std::string& homeFolder() const { return home_; }
  void setHomeFolder(std::string folder);

  void setModified();
  void clearModified();

  // The commands. Those that can fail return false when they did not
  // complete (cancelled, or an error shown).
  bool newDocument();
  // With a path (a dropped file, a hand-over): opened when it exists, else nothing.
  bool open(const std::optional<std::string>& path = std::nullopt);
  bool openFile(const std::string& path);
  bool save();
  bool saveAs();
  bool revert();
  // Before closing: true when the program may close.
  bool saveIfModified();
  bool importStandAlone();
  // templatePath empty: the player template beside the running program.
  bool exportStandAlone(const std::string& templatePath = {}, const std::string& runningProgram = {});
  // "Tilpas arbejdsområde...".
  void fitCommand();

  // Ask to save before New, Open, Import: false when the command must end.
  bool askToSave();
  // The save dialog with the file-name check: the accepted path or nothing.
  // Puts the image on the worksheet in place of the invention there. When it
  // cannot be read (it is no invention, or memory runs out part of the way),
  // the invention that was there comes back as it was; false then.
  bool replaceInvention(std::span<const uint8_t> image);
  std::optional<std::string> saveDialog(const std::string& proposed, const std::string& filter,
                                        const std::string& pattern, const std::string& title,
                                        const std::string& extension);
  std::optional<std::string> openDialog(const std::string& filter, const std::string& pattern,
                                        const std::string& title, const std::string& extension);

 private:
  // The fit question before a save; false on Annuller.
  bool fitForSave();
  // Dialog 10014 and the fit; false on Annuller.
  bool offerFit();
  bool writeTo(const std::string& path);
  void afterSave(const std::string& path);
  void updateTitle();
  void rememberFolderOf(const std::string& path);
  bool readProgramAgain();

  cWorksheetPane& worksheet_;
  cDocumentHost& host_;
  cFileLayer& files_;
  cFile file_;
  std::string home_;
  bool memoryShort_ = false;
};

// The program's document, while the editor has one (the worksheet host uses it).
cDocument* theDocument();
