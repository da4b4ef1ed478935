// The editor's application: the resource libraries, the display and the
// sound come up with it; it makes the main frame, runs the worksheet's cycle
// in its idle time and hands activation to the view.
#pragma once

#include <type_traits>  // before wx/weakref.h, which needs it

#include <wx/cmndata.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>

#include "platform/desktop/wxapp.h"

class CMainFrame;
class CWinGInfo;
class cDesktopSound;
class cHandOver;

class CEditorApp : public CDesktopApp {
 public:
  CEditorApp();
  ~CEditorApp() override;

  bool OnInit() override;
  int OnExit() override;

  CMainFrame* frame() const { return frame_.get(); }
  // Set when this editor handed its file to one already running.
  bool handedOver() const { return handedOver_; }

 protected:
  void idleStep() override;
  void activationChanged(bool active) override;

 private:
  void onSoundTimer(wxTimerEvent& event);

  std::unique_ptr<cHandOver> handOver_;
  bool handedOver_ = false;
  std::unique_ptr<CWinGInfo> display_;
  std::unique_ptr<cDesktopSound> sound_;
  wxTimer soundTimer_;
  std::unique_ptr<wxPageSetupDialogData> pageSetup_;
  wxWeakRef<CMainFrame> frame_;
};

// zanbel [FILE.wgt] [option words]: the editor; the status for main.
int runEditor(int argc, char** argv);
