// The editor's main window in this process: a file dropped on the worksheet
// opens through Open (with the question about unsaved changes first), and a
// stand-alone program is written with its progress shown.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/dnd.h>

#include <filesystem>
#include <fstream>

#include "base/resfile.h"
#include "engine/cycle.h"
#include "gadgets/registry.h"
#include "graphics/wingdib.h"
#include "platform/desktop/wxmessagebox.h"
#include "platform/desktop/wxtesting.h"
#include "shell/app/mainframe.h"
#include "shell/app/zanbeldoc.h"
#include "shell/app/zanbelview.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "shell/core/settings.h"
#include "shell/doc/filecommands.h"
#include "tools/invention/inventiontext.h"

namespace fs = std::filesystem;

namespace {

// Three constants, one wired to an adder.
constexpr const char* kSmall =
    "version 4\ngadget MiCo a x 40 y 60\n  text 0 \"1\"\ngadget MiCo b x 40 y 130\n  text 0 \"2\"\n"
    "gadget Addr plus x 140 y 80\nwire a.0 -> plus.0\nwire b.0 -> plus.1\n";
// A stopwatch started by a constant.
constexpr const char* kWatch = "version 4\ngadget MiCo start x 40 y 60\n  text 0 \"1\"\ngadget Wtch ur x 140 y 40\n"
                               "wire start.0 -> ur.0\n";

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zanbel-window-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    std::ofstream(folder_ / "zanbel.ini") << "[Zanbel]\nZanbelHome=" << folder_.string() << "\n";
    setSettingsPath((folder_ / "zanbel.ini").string());
    setCommandLine({std::string(ZANBEL_BIN_DIR) + "/zanbel", "NoIntroPlease"});
    openResourceLibraries({cResourceStartMode::editor, std::string(ZANBEL_BIN_DIR) + "/zanbel", ""});
    display_ = std::make_unique<CWinGInfo>();
    installGadgetKinds();
    setMode(cMode::editing);
    frame_ = new CMainFrame(pageSetup_);
    frame_->SetSize(0, 0, 800, 640);
    frame_->Show();
    ASSERT_TRUE(runUntil([&] { return frame_->zanbelView()->firstShowDone() && frame_->GetMenuBar(); }, 8000));
  }
  void TearDown() override {
    if (frame_) {
      if (isRunning()) stopRun();
      frame_->document().commands().clearModified();
      frame_->Destroy();
      runFor(200);
    }
    cGadget::releaseSharedPictures();
    display_.reset();
    resourceLibraries().release();
    fs::remove_all(folder_);
  }

  std::string save(const std::string& name, const char* text) {
    const cInventionTextResult invention = compileInventionText(text);
    EXPECT_TRUE(invention.ok()) << invention.error;
    std::string error;
    const std::string file = (folder_ / name).string();
    EXPECT_TRUE(saveFileBytes(file, invention.image, error)) << error;
    return file;
  }
  static std::vector<uint8_t> bytesOf(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    loadFileBytes(file, bytes, error);
    return bytes;
  }

  // Files dropped on the view, as the desktop's drag and drop hands them to it.
  bool drop(const std::vector<std::string>& files) {
    auto* target = dynamic_cast<wxFileDropTarget*>(view().GetDropTarget());
    if (!target) return false;
    wxArrayString names;
    for (const std::string& f : files) names.Add(wxString::FromUTF8(f));
    return target->OnDropFiles(100, 100, names);
  }

  CZanbelView& view() { return *frame_->zanbelView(); }
  cWorksheetPane& worksheet() { return view().worksheet(); }
  const cFile& file() { return frame_->document().commands().file(); }
  std::string title() { return frame_->GetTitle().utf8_string(); }
  int gadgetCount() {
    int n = 0;
    for (cGadget* gadget : worksheet().gadgets) n += gadget != nullptr;
    return n;
  }
  int wireCount() {
    int n = 0;
    for (cConnection* wire : worksheet().wires) n += wire != nullptr;
    return n;
  }

  fs::path folder_;
  std::unique_ptr<CWinGInfo> display_;
  wxPageSetupDialogData pageSetup_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(EditorWindowTest, AFileDroppedOnTheWorksheetOpensIt) {
  const std::string small = save("lille.wgt", kSmall);
  const std::string watch = save("stopur.wgt", kWatch);
  ASSERT_TRUE(drop({small, watch}));
  // The first of the files dropped is opened.
  EXPECT_TRUE(runUntil([&] { return title() == "Zanbel - lille"; }, 5000)) << title();
  EXPECT_EQ(gadgetCount(), 3);
  EXPECT_EQ(wireCount(), 2);
  EXPECT_FALSE(file().modified);
  EXPECT_EQ(file().path, small);

  // A file that is gone by the time it is dropped changes nothing, and asks nothing.
  ASSERT_TRUE(drop({(folder_ / "væk.wgt").string()}));
  runFor(300);
  EXPECT_EQ(title(), "Zanbel - lille");
  EXPECT_EQ(gadgetCount(), 3);

  // While the invention runs, the file commands wait; so does a drop.
  startRun();
  ASSERT_TRUE(drop({watch}));
  runFor(300);
  stopRun();
  EXPECT_EQ(title(), "Zanbel - lille") << "a file dropped on a running invention was opened";
}

// With unsaved changes a drop asks first, as Open does.
struct cDropAnswer {
  cMessageResult answer;
  const char* titleAfter;
  // The changes (no wires) are in the first file afterwards.
  bool changesSaved;
};

class DropWithChanges : public EditorWindowTest, public ::testing::WithParamInterface<cDropAnswer> {};

TEST_P(DropWithChanges, AsksToSaveFirst) {
  const cDropAnswer c = GetParam();
  const std::string small = save("lille.wgt", kSmall);
  const std::string watch = save("stopur.wgt", kWatch);
  ASSERT_TRUE(drop({small}));
  ASSERT_TRUE(runUntil([&] { return title() == "Zanbel - lille"; }, 5000));
  const std::vector<uint8_t> before = bytesOf(small);
  worksheet().removeAllWires();
  ASSERT_TRUE(file().modified);

  // The box is answered once it shows; the test goes on when it is gone (it
  // runs an event loop of its own inside the drop).
  std::string asked;
  bool closed = false;
  cWhenShown answer(isShown<CMessageBox>(), [&](wxTopLevelWindow* box) {
    asked = textShownIn(box);
    box->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
      closed = true;
      event.Skip();
    });
    clickOn(static_cast<CMessageBox*>(box)->buttonFor(c.answer));
  });
  ASSERT_TRUE(drop({watch}));
  ASSERT_TRUE(runUntil([&] { return closed && title() == c.titleAfter; }, 8000))
      << "asked: " << asked << ", title " << title();
  EXPECT_EQ(asked, "Gem ændringerne i lille.wgt?");
  runFor(200);
  EXPECT_EQ(title(), c.titleAfter);
  if (std::string(c.titleAfter) == "Zanbel - stopur") {
    EXPECT_EQ(gadgetCount(), 2);
    EXPECT_EQ(wireCount(), 1);
    EXPECT_FALSE(file().modified);
  } else {
    EXPECT_EQ(gadgetCount(), 3) << "Annuller changed the worksheet";
    EXPECT_EQ(wireCount(), 0);
    EXPECT_TRUE(file().modified);
    frame_->document().commands().clearModified();
  }
  // The first file: saved without its wires after Ja, as it was otherwise.
  EXPECT_EQ(bytesOf(small) == before, !c.changesSaved);
  ASSERT_TRUE(drop({watch}));
  ASSERT_TRUE(runUntil([&] { return title() == "Zanbel - stopur"; }, 5000));
  ASSERT_TRUE(drop({small}));
  ASSERT_TRUE(runUntil([&] { return title() == "Zanbel - lille" && !file().modified; }, 5000));
  EXPECT_EQ(wireCount(), c.changesSaved ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, DropWithChanges,
                         ::testing::Values(cDropAnswer{cMessageResult::yes, "Zanbel - stopur", true},
                                           cDropAnswer{cMessageResult::no, "Zanbel - stopur", false},
                                           cDropAnswer{cMessageResult::cancel, "Zanbel - lille", false}));

}  // namespace
