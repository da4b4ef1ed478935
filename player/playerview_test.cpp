// The player's view in this process, on a program exported from the real
// template: when its picture cannot grow to a larger window, the child is
// told (alert 9), the background is left out, and while the invention is
// stopped the view tries again every second until the picture fits.
#include "player/playerview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <wx/cmndata.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/cycle.h"
#include "engine/factory.h"
#include "engine/invention.h"
#include "export/standalone.h"
#include "gadgets/registry.h"
#include "graphics/wingdib.h"
#include "platform/desktop/wxtesting.h"
#include "player/playerapp.h"
#include "shell/core/alert.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "shell/core/settings.h"

namespace fs = std::filesystem;

namespace {

// An invention of nothing but the sand background: "FORM", "Gadf", "fver" 4, "back" 700.
const std::vector<uint8_t> kSandOnly = {'F', 'O', 'R', 'M', 0, 0, 0, 24, 'G', 'a', 'd', 'f', 'f', 'v', 'e', 'r',
                                        0,   0,   0,   2,   0, 4, 'b', 'a', 'c', 'k', 0, 0, 0, 2, 0x02, 0xBC};

TEST(PlayerViewTest, APictureThatCannotGrowIsToldLeavesTheBackgroundOutAndIsTriedAgain) {
  const fs::path dir = fs::temp_directory_path() / ("zanbel-playerview-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "ZANBEL.INI") << "[Zanbel]\n";
  setSettingsPath((dir / "ZANBEL.INI").string());

  // The program: the built template with the invention and the sand picture.
  const std::string program = (dir / "sand").string();
  std::string error;
  std::unique_ptr<cResourceModule> gadgets = openResourceModule(std::string(ZANBEL_BIN_DIR) + "/ZBGADGET.DLL", error);
  ASSERT_TRUE(gadgets) << error;
  resourceLibraries().setGadgetLibrary(std::move(gadgets));
  ASSERT_TRUE(writeStandAlone({std::string(ZANBEL_BIN_DIR) + "/ZANBEL.SLF", program, program}, kSandOnly, {},
                              kBackgroundSand)
                  .ok());
  resourceLibraries().release();

  setCommandLine({program, "NoIntroPlease"});
  openResourceLibraries({cResourceStartMode::player, program, ""});
  {
    CWinGInfo display;
    installGadgetKinds();
    gadgetFactory().setRecordsOnly(true);
    setMode(cMode::editing);
    wxPageSetupDialogData pageSetup;
    auto* frame = new CPlayerFrame(program, pageSetup);
    frame->SetSize(0, 0, 640, 520);
    frame->Show();
    CPlayerView* view = frame->playerView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(runUntil([&] { return view->stage() == CPlayerView::cStage::playing && view->pictureHasFullSize(); }, 8000));
    ASSERT_EQ(view->worksheet().backgroundNumber(), kBackgroundSand);
    runFor(300);
    const int smallWidth = view->picture().width();

    // The next surface of the larger window cannot be had: the box is
    // answered once it shows.
    const std::optional<std::string> alert = okToMessageBox([&] {
      CWinGInfo::failNextAllocations(1, smallWidth + 1);  // the view's next picture only
      frame->SetSize(0, 0, 900, 700);
    });
    ASSERT_TRUE(alert) << "no alert when the picture cannot grow";
    EXPECT_EQ(*alert, cAlert::text(9));
    EXPECT_EQ(view->picture().width(), smallWidth) << "the picture keeps the size it had";
    EXPECT_EQ(view->worksheet().backgroundNumber(), kBackgroundNone);

    // Timer 1 tries again within about a second, and then the picture fits.
    ASSERT_TRUE(runUntil([&] { return view->pictureHasFullSize(); }, 3000)) << "timer 1 did not try again";
    EXPECT_EQ(view->picture().width(), view->surfaceSizeOfClient().x);
    EXPECT_GT(view->picture().width(), smallWidth);
    frame->Destroy();
    runFor(300);
    gadgetFactory().setRecordsOnly(false);
    cGadget::releaseSharedPictures();
  }
  resourceLibraries().release();
  fs::remove_all(dir);
}

}  // namespace
