// The worksheet's view in this process: when its picture cannot grow to a
// larger window, the user is told (alert 9), the background is left out, and
// every second the view tries again until the picture has the window's size.
#include "shell/app/zanbelview.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/cmndata.h>

#include <filesystem>
#include <fstream>

#include "engine/cycle.h"
#include "engine/memoryprobe.h"
#include "gadgets/registry.h"
#include "graphics/wingdib.h"
#include "platform/desktop/wxmessagebox.h"
#include "platform/desktop/wxtesting.h"
#include "shell/app/mainframe.h"
#include "shell/core/alert.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "shell/core/settings.h"

namespace fs = std::filesystem;

namespace {

TEST(EditorViewTest, APictureThatCannotGrowIsToldLeavesTheBackgroundOutAndIsTriedAgain) {
  const fs::path ini = fs::temp_directory_path() / ("zanbel-view-" + std::to_string(::getpid()) + ".ini");
  std::ofstream(ini) << "[Zanbel]\n";
  // Whatever the view keeps goes to a file of the test's own.
  setSettingsPath(ini.string());
  setCommandLine({std::string(ZANBEL_BIN_DIR) + "/zanbel", "NoIntroPlease"});
  openResourceLibraries({cResourceStartMode::editor, std::string(ZANBEL_BIN_DIR) + "/zanbel", ""});
  {
    CWinGInfo display;
    installGadgetKinds();
    setMode(cMode::editing);
    wxPageSetupDialogData pageSetup;
    auto* frame = new CMainFrame(pageSetup);
    frame->SetSize(0, 0, 640, 520);
    frame->Show();
    CZanbelView* view = frame->zanbelView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(runUntil([&] { return view->hasFullSize() && view->picture().width() > 100; }, 8000));
    view->worksheet().setBackgroundQuietly(kBackgroundSand);
    runFor(300);
    const int smallWidth = view->picture().width();

    // The next surface of the larger window cannot be had.
    // The box is answered once it shows; the test goes on when it is gone
    // (the box runs an event loop of its own inside the view's call).
    std::string alert;
    bool closed = false;
    cWhenShown told(isShown<CMessageBox>(), [&](wxTopLevelWindow* box) {
      alert = textShownIn(box);
      box->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        closed = true;
        event.Skip();
      });
      clickOn(static_cast<CMessageBox*>(box)->buttonFor(cMessageResult::ok));
    });
    CWinGInfo::failNextAllocations(1, smallWidth + 1);  // the view's next picture, not the tray's or the panel's
    frame->SetSize(0, 0, 900, 700);
    ASSERT_TRUE(runUntil([&] { return closed; }, 8000)) << "no alert when the picture cannot grow";
    EXPECT_FALSE(alert.empty());
    EXPECT_EQ(alert, cAlert::text(9));
    EXPECT_FALSE(view->hasFullSize());
    EXPECT_EQ(view->picture().width(), smallWidth) << "the picture keeps the size it had";
    EXPECT_EQ(view->worksheet().backgroundNumber(), kBackgroundNone);

    // Timer 1 tries again within about a second, and then the picture fits.
    ASSERT_TRUE(runUntil([&] { return view->hasFullSize(); }, 3000)) << "timer 1 did not try again";
    EXPECT_EQ(view->picture().width(), view->surfaceSizeOfClient().x);
    EXPECT_GT(view->picture().width(), smallWidth);

    // The same timer looks at memory for the tray: short memory covers the
    // parts within about a second, and enough memory uncovers them again.
    struct cLowMemoryWatch : cTrayLink {
      int currentTool() override { return 0; }
      void selectTool(int) override {}
      void showKindName(int) override {}
      void limitsChanged() override {}
      bool keyDown(int) override { return false; }
      void setLowMemory(bool on) override { low = on; }
      bool low = false;
    } watch;
    cTrayLink* tray = view->tray();
    view->setTray(&watch);
    setMemoryProbeLimit({.budget = 0});
    EXPECT_TRUE(runUntil([&] { return watch.low; }, 3000)) << "short memory did not reach the tray";
    setMemoryProbeLimit({});
    EXPECT_TRUE(runUntil([&] { return !watch.low; }, 3000)) << "the tray stayed covered";
    view->setTray(tray);
    frame->Destroy();
    runFor(300);
    cGadget::releaseSharedPictures();
  }
  resourceLibraries().release();
  fs::remove(ini);
}

}  // namespace
