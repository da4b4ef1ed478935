// The editor's main window in this process: a file dropped on the worksheet
// opens through Open (with the question about unsaved changes first), and a
// stand-alone program is written with its progress shown.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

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
    fs::create_directories(fs::path(file).parent_path());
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
  const char* name;
  cMessageResult answer;
  const char* titleAfter;
  // The changes (no wires) are in the first file afterwards.
  bool changesSaved;
};

void PrintTo(const cDropAnswer& c, std::ostream* out) { *out << c.name; }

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
                         ::testing::Values(cDropAnswer{"Ja", cMessageResult::yes, "Zanbel - stopur", true},
                                           cDropAnswer{"Nej", cMessageResult::no, "Zanbel - stopur", false},
                                           cDropAnswer{"Annuller", cMessageResult::cancel, "Zanbel - lille", false}),
                         [](const ::testing::TestParamInfo<cDropAnswer>& answer) {
                           return std::string(answer.param.name);
                         });

// What a progress window shows, looked at whenever an event passes while one is open.
struct cProgressSeen {
  std::string title, message;
  std::vector<int> values;
  int range = 0;
};

class cProgressWatcher : public wxEventFilter {
 public:
  cProgressWatcher() { wxEvtHandler::AddFilter(this); }
  ~cProgressWatcher() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent&) override {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxGenericProgressDialog*>(w); d && d->IsShown()) {
        seen.title = d->GetTitle().utf8_string();
        seen.message = d->GetMessage().utf8_string();
        seen.range = d->GetRange();
        if (seen.values.empty() || seen.values.back() != d->GetValue()) seen.values.push_back(d->GetValue());
      }
    return Event_Skip;
  }
  cProgressSeen seen;
};

// The invention an export is made from, outside the home folder where the
// program goes: there the file chooser would complete the proposed "lille"
// to "lille.wgt".
constexpr const char* kInventionElsewhere = "opfindelser/lille.wgt";

// The export's save dialog proposes the document's name in the home folder;
// Return takes it. Without a window manager the chooser is given the keyboard
// by its title. (A chooser left open is ended by the test program's watchdog.)
cWhenShown takeProposedName() {
  return cWhenShown(
      [](wxTopLevelWindow* w) {
        auto* d = dynamic_cast<wxFileDialog*>(w);
        return d && d->IsModal();
      },
      {{1200,
        [](wxTopLevelWindow*) {
          std::system("xdotool search --name '^Gem som selvstændig opfindelse$' windowfocus");
          runFor(100);
        }},
       {300, [](wxTopLevelWindow*) { pressKey(WXK_RETURN); }}});
}

// After an export, written or not: the progress window gone, the main window
// taking input again, the busy cursor gone and the document as it was.
void expectEditorBack(CMainFrame& frame) {
  runFor(100);
  for (wxWindow* w : wxTopLevelWindows) {
    if (auto* d = dynamic_cast<wxGenericProgressDialog*>(w)) {
      EXPECT_FALSE(d->IsShown()) << "the progress window stayed";
    }
  }
  EXPECT_FALSE(wxIsBusy()) << "the busy cursor stayed";
  EXPECT_TRUE(frame.IsEnabled()) << "the main window takes no input after the export";
  EXPECT_EQ(frame.GetTitle().utf8_string(), "Zanbel - lille");
  EXPECT_FALSE(frame.document().commands().file().modified);
}

TEST_F(EditorWindowTest, AStandAloneProgramIsWrittenWithItsProgressShown) {
  const std::string small = save(kInventionElsewhere, kSmall);
  ASSERT_TRUE(drop({small}));
  ASSERT_TRUE(runUntil([&] { return title() == "Zanbel - lille"; }, 5000));

  const cWhenShown choose = takeProposedName();
  cProgressWatcher watcher;
  const bool written = frame_->document().commands().exportStandAlone(std::string(ZANBEL_BIN_DIR) + "/ZANBEL.SLF",
                                                                      std::string(ZANBEL_BIN_DIR) + "/zanbel");
  EXPECT_TRUE(written);
  const fs::path program = folder_ / "lille";
  ASSERT_TRUE(fs::exists(program));
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);

  // The window came up before the copy and followed every step to the end, then went.
  const cProgressSeen& seen = watcher.seen;
  EXPECT_EQ(seen.title, "Zanbel");
  EXPECT_EQ(seen.message, "Gemmer den selvstændige opfindelse ...");
  // The template, the invention, the two kinds' frame sets and a sound, the write and the rename.
  EXPECT_EQ(seen.range, 7);
  ASSERT_FALSE(seen.values.empty()) << "no progress was shown";
  EXPECT_EQ(seen.values.front(), 0);
  EXPECT_TRUE(std::is_sorted(seen.values.begin(), seen.values.end()));
  EXPECT_GT(seen.values.size(), 2u) << "the bar did not move step by step";
  expectEditorBack(*frame_);
}

TEST_F(EditorWindowTest, AnExportThatFailsHalfWayLeavesNothingAndTheEditorAsItWas) {
  const std::string small = save(kInventionElsewhere, kSmall);
  ASSERT_TRUE(drop({small}));
  ASSERT_TRUE(runUntil([&] { return title() == "Zanbel - lille"; }, 5000));

  // A template that is no program: the copy is made, adding the invention to it fails.
  const std::string broken = save("skabelon.slf", kSmall);
  const cWhenShown choose = takeProposedName();
  std::string told;
  cWhenShown answer(isShown<CMessageBox>(), [&](wxTopLevelWindow* box) {
    told = textShownIn(box);
    clickOn(static_cast<CMessageBox*>(box)->buttonFor(cMessageResult::ok));
  });
  cProgressWatcher watcher;
  EXPECT_FALSE(frame_->document().commands().exportStandAlone(broken, std::string(ZANBEL_BIN_DIR) + "/zanbel"));
  EXPECT_EQ(told, "Der opstod en fejl under skrivning til filen. Din harddisk er sikkert fuld.");
  EXPECT_FALSE(watcher.seen.values.empty()) << "no progress was shown before the failure";
  // Nothing half-made in the folder: only the inventions' folder and the template.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"opfindelser", "skabelon.slf", "zanbel.ini"}));
  expectEditorBack(*frame_);
}

}  // namespace
