/*
 * The player's application and frame put the worksheet view on screen, with menu 2 and the
 * program's icons. OnInit opens the resources, display and sound, then makes the frame, which
 * makes the view and binds each menu command. Every command except quitting is bracketed by the
 * view's beforeCommand and afterCommand. The idle, activation and sound-timer events are passed on
 * to the view while the frame lives, and OnExit takes things down again, roughly in reverse order.
 */
#include "player/playerapp.h"

#include <wx/image.h>
#include <wx/menu.h>

#include "dialogs/wx/wxpropertydialog.h"
#include "engine/cycle.h"
#include "engine/factory.h"
#include "gadgets/registry.h"
#include "graphics/frameset.h"
#include "graphics/wingdib.h"
#include "platform/desktop/desktopsound.h"
#include "player/playernames.h"
#include "player/playerview.h"
#include "platform/desktop/wxprinting.h"
#include "platform/desktop/wxmenu.h"
#include "shell/core/menuresource.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "sound/soundsystem.h"

namespace {

// The menu of the player's document template.
constexpr uint16_t kPlayerMenu = 2;
// Sound is looked after this often besides every cycle, so that it does not
// run dry while a menu or a dialog holds the program.
constexpr int kSoundServiceMs = 50;

}  // namespace

// ---- the frame ----

CPlayerFrame::CPlayerFrame(const std::string& programPath, wxPageSetupDialogData& pageSetup)
    : CDesktopFrame(wxString::FromUTF8(playerTitle(programPath)), wxDefaultPosition,
                    wxSize(kWorksheetWidth, kWorksheetHeight)),
      pageSetup_(pageSetup) {
  // With no menu 2 in the resources the frame simply has no menu bar.
  if (const auto menu = ownMenu(kPlayerMenu)) SetMenuBar(makeMenuBar(*menu));
  view_ = new CPlayerView(this, programPath);
  if (!view_->GetHandle()) fatalExit("Failed to create worksheet");
  setView(view_);
  // The frame was sized as a whole; this makes the client area, below any menu bar, the
  // worksheet's size.
  SetClientSize(kWorksheetWidth, kWorksheetHeight);
  setIconsFromArtwork();
  Bind(wxEVT_MENU, &CPlayerFrame::onPageSetup, this, menuItemId(kCmdPageSetup));
  Bind(wxEVT_MENU, &CPlayerFrame::onPrintPreview, this, menuItemId(kCmdPrintPreview));
  Bind(wxEVT_MENU, &CPlayerFrame::onPrint, this, menuItemId(kCmdPrint));
  Bind(wxEVT_MENU, &CPlayerFrame::onExit, this, menuItemId(kCmdExit));
  Bind(wxEVT_MENU, &CPlayerFrame::onAbout, this, menuItemId(kCmdAbout));
}

void CPlayerFrame::setIconsFromArtwork() {
  // Frame set 1: the program's icon in its sizes. Pixel 0 is the clear part.
  const cFrameSet icons(kPlayerIconSet);
  const cColourTable& colours = wingInfo().colourTable();
  wxIconBundle bundle;
  for (int n = 1; n <= icons.frameCount(); ++n) {
    const cRect r = icons.frameRect(n);
    if (r.isEmpty()) continue;
    CWinGDib picture(r.width(), r.height(), +1);
    picture.fill(0);
    // Drawing at minus the frame's top and left puts its corner at 0,0: a frame at top 10, left 20
    // is drawn at (-10, -20).
    icons.drawFrame(n, cPoint(-r.top, -r.left), picture.bounds(), picture);
    wxImage image(r.width(), r.height(), false);
    image.InitAlpha();
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x) {
        const uint8_t index = *picture.pixelAddress(x, y);
        image.SetRGB(x, y, colours[index].red, colours[index].green, colours[index].blue);
        image.SetAlpha(x, y, index == 0 ? 0 : 255);
      }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    bundle.AddIcon(icon);
  }
  // With every frame empty the frame keeps its default icons.
  if (!bundle.IsEmpty()) SetIcons(bundle);
}

void CPlayerFrame::onPageSetup(wxCommandEvent&) {
  view_->beforeCommand();
  showPageSetup(this, pageSetup_);
  view_->afterCommand();
}

void CPlayerFrame::onPrintPreview(wxCommandEvent&) {
  view_->beforeCommand();
  // afterCommand is handed to the preview, which calls it, instead of being called here.
  showPrintPreview(this, view_->picture(), pageSetup_, [this] { view_->afterCommand(); });
}

void CPlayerFrame::onPrint(wxCommandEvent&) {
  view_->beforeCommand();
  printPicture(this, view_->picture(), pageSetup_);
  view_->afterCommand();
}

void CPlayerFrame::onExit(wxCommandEvent&) {
  // A running invention is stopped before the window is forced closed.
  if (isRunning()) stopRun();
  Close(true);
}

void CPlayerFrame::onAbout(wxCommandEvent&) {
  view_->beforeCommand();
  showAboutBox(this);
  view_->afterCommand();
}

// ---- the application ----

CPlayerApp::CPlayerApp() : sound_(std::make_unique<cDesktopSound>()), soundTimer_(this) {
  Bind(wxEVT_TIMER, &CPlayerApp::onSoundTimer, this);
}

CPlayerApp::~CPlayerApp() = default;

bool CPlayerApp::OnInit() {
  if (!CDesktopApp::OnInit()) return false;
  // The worksheet is shown at the factor the user chose last time.
  CSurfaceView::rememberScale();
  // On a fatal exit the sound is stopped before the program ends at once.
  endAtOnceOnFatalExit([this] { sound_->stop(); });

  // Every resource from the program's own file.
  openResourceLibraries({cResourceStartMode::player, "", ""});
  // The display and the gadget kinds are set up only after the resource libraries are open.
  display_ = std::make_unique<CWinGInfo>();
  sound_->start();
  installGadgetKinds();
  // The player makes gadgets only as its invention is read.
  gadgetFactory().setRecordsOnly(true);
  setMode(cMode::editing);

  // The page set-up must exist before the frame, which keeps only a reference to it; wx gives
  // these margins in millimetres.
  pageSetup_ = std::make_unique<wxPageSetupDialogData>();
  pageSetup_->SetMarginTopLeft(wxPoint(15, 15));
  pageSetup_->SetMarginBottomRight(wxPoint(15, 15));
  frame_ = new CPlayerFrame(runningProgramPath(), *pageSetup_);
  frame_->Centre();
  frame_->Show();
  frame_->Maximize();
  SetTopWindow(frame_);
  // The timer starts only once the frame exists, since each tick presents the view's changes.
  soundTimer_.Start(kSoundServiceMs);
  return true;
}

int CPlayerApp::OnExit() {
  // The timer is stopped first so that no tick reaches the sound or the view during the teardown.
  soundTimer_.Stop();
  cGadget::releaseSharedPictures();
  sound_->stop();
  display_.reset();
  resourceLibraries().release();
  pageSetup_.reset();
  return CDesktopApp::OnExit();
}

void CPlayerApp::idleStep() {
  // frame_ is a weak reference, null once the frame is destroyed, so late events do nothing.
  if (frame_ && frame_->playerView()) frame_->playerView()->idleStep();
}

void CPlayerApp::activationChanged(bool active) {
  if (frame_ && frame_->playerView()) frame_->playerView()->activationChanged(active);
}

void CPlayerApp::onSoundTimer(wxTimerEvent&) {
  soundService();
  // The view presents its changes on each tick as well, even while a menu or dialog holds the
  // program.
  if (frame_ && frame_->playerView()) frame_->playerView()->presentChanges();
}
