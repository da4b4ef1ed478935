// A desktop of a test's own, as a child's computer has one: a fresh folder
// for the files and the settings, Xvfb with DISPLAY pointed at it, and
// openbox for focus, activation and maximised windows. Taken down in the
// reverse order; the folder goes with it unless the test keeps it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktoptesting.h"
#include "platform/desktop/ownxserver.h"

namespace desktoptest {

class cOwnDesktop {
 public:
  // The folder is zanbel-NAME-PID in the temporary folder.
  cOwnDesktop(const std::string& name, int width, int height)
      : folder_(std::filesystem::temp_directory_path() / ("zanbel-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    server_ = std::make_unique<cOwnXServer>(width, height);
    // Made also without a server, so that a fixture may take it before it
    // looks at fault().
    screen_ = std::make_unique<cXScreen>(server_->display(), width, height);
    if (!server_->started()) {
      fault_ = "Xvfb did not start";
      return;
    }
    // The window manager says it is there with a property on the root
    // window; it may miss a display that has only just come up: then again.
    for (int tries = 0; tries < 5; ++tries) {
      wm_ = std::make_unique<cChild>(std::vector<std::string>{"openbox"}, std::vector<std::string>{},
                                     path("openbox.out"));
      if (waitFor([&] { return managed() || wm_->waitForExit(0ms).has_value(); }, 5s) && managed()) return;
    }
    fault_ = "openbox did not start: " + capture("cat " + path("openbox.out"));
  }
  ~cOwnDesktop() {
    wm_.reset();
    screen_.reset();
    server_.reset();
    if (!keep_) std::filesystem::remove_all(folder_);
  }
  cOwnDesktop(const cOwnDesktop&) = delete;
  cOwnDesktop& operator=(const cOwnDesktop&) = delete;

  // "" when the server and the window manager came up, else what did not.
  const std::string& fault() const { return fault_; }
  const cXScreen& screen() const { return *screen_; }
  const std::string& display() const { return server_->display(); }
  const std::filesystem::path& folder() const { return folder_; }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  // Left on the disk after the test, to be looked at.
  void keep() { keep_ = true; }

  // The settings file the programs are given: the file dialogs open in the
  // folder; `more` is added below.
  std::string writeSettings(const std::string& more = "") const {
    std::ofstream(path("zanbel.ini"), std::ios::trunc) << "[Zanbel]\nZanbelHome=" << folder_.string() << "\n" << more;
    return path("zanbel.ini");
  }
  // What a program started on this desktop is given: its settings, a runtime
  // folder of its own (the editors' hand-over), quiet sound and the display.
  std::vector<std::string> environment() const {
    return {"ZANBEL_INI=" + path("zanbel.ini"), "XDG_RUNTIME_DIR=" + folder_.string(), "SDL_AUDIODRIVER=dummy",
            "DISPLAY=" + display()};
  }

  std::string waitForWindow(const std::string& name, std::chrono::milliseconds timeout = 15s) const {
    std::string id;
    waitFor([&] { return !(id = screen_->windowNamed(name)).empty(); }, timeout);
    return id;
  }

 private:
  bool managed() const {
    return capture("xprop -display " + display() + " -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
           std::string::npos;
  }

  std::filesystem::path folder_;
  std::unique_ptr<cOwnXServer> server_;
  std::unique_ptr<cXScreen> screen_;
  std::unique_ptr<cChild> wm_;
  std::string fault_;
  bool keep_ = false;
};

}  // namespace desktoptest
