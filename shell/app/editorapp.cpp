#include "shell/app/editorapp.h"

#include "engine/cycle.h"
#include "engine/factory.h"
#include "gadgets/registry.h"
#include "graphics/wingdib.h"
#include "platform/desktop/desktopsound.h"
#include "platform/desktop/wxstartup.h"
#include "shell/app/controlpanel.h"
#include "shell/app/handover.h"
#include "shell/app/mainframe.h"
#include "shell/app/zanbelview.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "shell/core/settings.h"
#include "sound/soundsystem.h"

namespace {

// Sound is looked after this often besides every cycle, so that it does not
// run dry while a menu or a dialog holds the program.
constexpr int kSoundServiceMs = 50;

// Set when this editor handed its file to one already running (the
// application is gone by the time main asks).
bool gHandedOver = false;

}  // namespace

CEditorApp::CEditorApp() : sound_(std::make_unique<cDesktopSound>()), soundTimer_(this) { Bind(wxEVT_TIMER, &CEditorApp::onSoundTimer, this); }

CEditorApp::~CEditorApp() = default;

bool CEditorApp::OnInit() {
  if (!CDesktopApp::OnInit()) return false;
  // The worksheet is shown at the factor the user chose last time.
  CSurfaceView::rememberScale();
  // A second editor hands its file to the first and ends.
  handOver_ = std::make_unique<cHandOver>([this](const std::string& path) {
    if (frame_) frame_->handOver(path);
  });
  if (handOver_->handedToOther()) {
    handedOver_ = gHandedOver = true;
    return false;
  }
  handOver_->listen();

  endAtOnceOnFatalExit([this] { sound_->stop(); });

  openResourceLibraries();
  display_ = std::make_unique<CWinGInfo>();
  sound_->start();
  installGadgetKinds();
  setMode(cMode::editing);

  pageSetup_ = std::make_unique<wxPageSetupDialogData>();
  pageSetup_->SetMarginTopLeft(wxPoint(15, 15));
  pageSetup_->SetMarginBottomRight(wxPoint(15, 15));
  frame_ = new CMainFrame(*pageSetup_);
  frame_->Show();
  frame_->Maximize();
  SetTopWindow(frame_);
  soundTimer_.Start(kSoundServiceMs);
  return true;
}

int CEditorApp::OnExit() {
  soundTimer_.Stop();
  cGadget::releaseSharedPictures();
  sound_->stop();
  display_.reset();
  if (!handedOver_) resourceLibraries().release();
  pageSetup_.reset();
  handOver_.reset();
  return CDesktopApp::OnExit();
}

void CEditorApp::idleStep() {
  if (frame_ && frame_->zanbelView()) frame_->zanbelView()->idleStep();
}

void CEditorApp::activationChanged(bool active) {
  // The time in the background is left out of the run clock.
  pauseClock(!active);
  if (cSoundOut* out = soundOut()) out->activate(active);
  if (frame_ && frame_->zanbelView()) frame_->zanbelView()->Refresh(false);
}

void CEditorApp::onSoundTimer(wxTimerEvent&) {
  soundService();
  if (frame_ && frame_->zanbelView()) frame_->zanbelView()->presentChanges();
}

int runEditor(int argc, char** argv) {
  setCommandLine(argc, argv);
  auto* app = new CEditorApp;
  const int status = runDesktopProgram(app, argv[0], "zanbel: der er ingen skærm at vise editoren på\n");
  return gHandedOver ? 0 : status;
}
