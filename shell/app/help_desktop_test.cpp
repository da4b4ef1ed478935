// The help book in the editor on a real display: F1 opens the book beside
// the program in the help viewer at its front page, again after the viewer
// was closed, and the editor ends cleanly with the viewer open; without the
// book F1 asks to try again: cancelling gives up, trying again while it is
// missing asks again, and trying again once the book is in place opens it; a
// damaged book is told in one Danish box. Real X input (xdotool) under a window manager (openbox).
//
// The test runs its own X server and window manager (owndesktop.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/desktoptesting.h"
#include "platform/desktop/owndesktop.h"

namespace fs = std::filesystem;
using namespace desktoptest;

namespace {

const std::string kBin = ZANBEL_BIN_DIR;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The viewer's title: ours, with the title of the page it shows.
const std::string kFrontPage = "Zanbel hjælp - Velkommen til Zanbel";

class HelpOnTheDesktop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    desktop_ = new cOwnDesktop("help", kScreenWidth, kScreenHeight);
    x_ = &desktop_->screen();
  }
  static void TearDownTestSuite() {
    delete desktop_;
    desktop_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(desktop_->fault(), "");
    desktop_->writeSettings();
  }

  static std::string path(const std::string& name) { return desktop_->path(name); }
  std::unique_ptr<cChild> startEditor(const std::string& program, const std::string& out) {
    return std::make_unique<cChild>(std::vector<std::string>{program, "NoIntroPlease"}, desktop_->environment(),
                                    path(out));
  }
  static std::string output(const std::string& out) { return capture("cat " + path(out)); }
  static std::string waitForWindow(const std::string& name, std::chrono::milliseconds timeout = 15s) {
    return desktop_->waitForWindow(name, timeout);
  }
  // F1 in the editor until a window of that name shows (F1 works once the
  // menu bar is attached, just after the main window appears).
  static std::string pressF1For(const std::string& main, const std::string& name) {
    std::string shown;
    for (int tries = 0; tries < 3 && shown.empty(); ++tries) {
      x_->keysTo(main, "F1");
      shown = waitForWindow(name, 5s);
    }
    return shown;
  }
  static void shot(const std::string& name) { x_->saveScreen(std::string(ZANBEL_SCREENSHOT_DIR) + "/" + name); }

  static cOwnDesktop* desktop_;
  static const cXScreen* x_;
};

cOwnDesktop* HelpOnTheDesktop::desktop_ = nullptr;
const cXScreen* HelpOnTheDesktop::x_ = nullptr;

TEST_F(HelpOnTheDesktop, F1OpensTheBookAtItsFrontPage) {
  ASSERT_TRUE(fs::exists(kBin + "/Zanbel.hlp")) << "the book is made beside the editor (target zanbel_help)";
  auto editor = startEditor(kBin + "/zanbel", "book.out");
  const std::string main = waitForWindow("Zanbel - udennavn");
  ASSERT_FALSE(main.empty()) << output("book.out");

  std::string help = pressF1For(main, kFrontPage);
  ASSERT_FALSE(help.empty()) << "no help window titled \"" << kFrontPage << "\"\n" << output("book.out");
  // Room for a page beside the contents.
  EXPECT_TRUE(waitFor([&] { return x_->geometry(help)[2] >= 800 && x_->geometry(help)[3] >= 600; }, 5s))
      << x_->geometry(help)[2] << " x " << x_->geometry(help)[3];
  std::this_thread::sleep_for(1s);
  shot("help-book.png");

  // F1 again keeps the one viewer.
  x_->keysTo(main, "F1");
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(x_->xdotool("search --onlyvisible --name '^" + kFrontPage + "$'").find('\n'),
            x_->xdotool("search --onlyvisible --name '^" + kFrontPage + "$'").rfind('\n'))
      << "more than one help window";

  // Closed, it opens again; the editor then ends cleanly with it open.
  x_->keysTo(help, "alt+F4");
  ASSERT_TRUE(waitFor([&] { return x_->windowNamed(kFrontPage).empty(); }, 10s));
  help = pressF1For(main, kFrontPage);
  EXPECT_FALSE(help.empty()) << "the help did not open a second time";
  x_->keysTo(main, "alt+f a");
  EXPECT_EQ(editor->waitForExit(15s), std::optional<int>(0)) << output("book.out");
}

TEST_F(HelpOnTheDesktop, MissingBookAsksToTryAgainAndTheBookOpensOnceItIsThere) {
  // An editor of its own beside everything it ships with but the book.
  const fs::path program = desktop_->folder() / "program";
  fs::create_directories(program);
  for (const auto& entry : fs::directory_iterator(kBin)) {
    const std::string name = entry.path().filename().string();
    if (name == "Zanbel.hlp") continue;
    // The editor finds its files beside its own (real) path, so it is copied.
    if (name == "zanbel") fs::copy_file(entry.path(), program / name, fs::copy_options::overwrite_existing);
    else fs::create_symlink(entry.path(), program / name);
  }
  auto editor = startEditor((program / "zanbel").string(), "missing.out");
  const std::string main = waitForWindow("Zanbel - udennavn");
  ASSERT_FALSE(main.empty()) << output("missing.out");

  std::string box = pressF1For(main, "Zanbel");
  ASSERT_FALSE(box.empty()) << "no box for the missing help book";
  shot("help-missing.png");
  // "Annuller" gives up.
  x_->keysTo(box, "Escape");
  EXPECT_TRUE(waitFor([&] { return x_->windowNamed("Zanbel").empty(); }, 10s));
  // A file that is no book: told once, nothing opened; F1 looks again.
  std::ofstream(program / "Zanbel.hlp") << "ikke en hjælpebog";
  box = pressF1For(main, "Zanbel");
  ASSERT_FALSE(box.empty()) << "no box for a damaged book";
  shot("help-damaged.png");
  x_->keysTo(box, "Return");
  EXPECT_TRUE(waitFor([&] { return x_->xdotool("search --onlyvisible --name Zanbel").find('\n') ==
                                   x_->xdotool("search --onlyvisible --name Zanbel").rfind('\n'); }, 10s))
      << "a window besides the editor's is left: " << x_->xdotool("search --onlyvisible --name Zanbel getwindowname %@");
  fs::remove(program / "Zanbel.hlp");

  box = pressF1For(main, "Zanbel");
  ASSERT_FALSE(box.empty()) << "no box the second time";
  // "Prøv igen" while it is still missing: the box comes back.
  x_->keysTo(box, "Return");
  std::string again;
  waitFor([&] { return !(again = x_->windowNamed("Zanbel")).empty() && again != box; }, 10s);
  ASSERT_FALSE(again.empty() || again == box) << "no new box while the book is still missing";
  box = again;
  // The book put in place, "Prøv igen" opens it.
  fs::copy_file(kBin + "/Zanbel.hlp", program / "Zanbel.hlp");
  x_->keysTo(box, "Return");
  EXPECT_FALSE(waitForWindow(kFrontPage).empty()) << output("missing.out");
  x_->keysTo(main, "alt+f a");
  EXPECT_EQ(editor->waitForExit(15s), std::optional<int>(0)) << output("missing.out");
  fs::remove_all(program);
}

}  // namespace
