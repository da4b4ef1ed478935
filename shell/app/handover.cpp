#include "shell/app/handover.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/ipc.h>
#include <wx/snglinst.h>

#include <cstdlib>
#include <filesystem>

#include "shell/core/settings.h"

namespace {

constexpr const char* kTopic = "Load";

std::string socketPath() { return cHandOver::runtimeFolder() + "/zanbel.socket"; }

class cLoadConnection : public wxConnection {
 public:
  explicit cLoadConnection(const std::function<void(const std::string&)>& received) : received_(received) {}
  bool OnExec(const wxString& topic, const wxString& data) override {
    if (topic != kTopic) return false;
    // The name comes with the call, and through "Load" in the settings file;
    // the call's own copy counts, since a settings file that cannot be
    // written keeps the other editor's "Load" in that editor alone.
    std::string path = data.utf8_string();
    if (path.empty()) path = settings().read("Load", "");
    writeSetting("Load", "");
    // Opened after the call returns: the other editor is waiting for the answer.
    auto received = received_;
    wxTheApp->CallAfter([received, path] { received(path); });
    return true;
  }

 private:
  std::function<void(const std::string&)> received_;
};

class cLoadServer : public wxServer {
 public:
  explicit cLoadServer(std::function<void(const std::string&)> received) : received_(std::move(received)) {}
  wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
    return topic == kTopic ? new cLoadConnection(received_) : nullptr;
  }

 private:
  std::function<void(const std::string&)> received_;
};

}  // namespace

std::string inventionArgument() {
  const auto& words = commandLine();
  for (size_t i = 1; i < words.size(); ++i) {
    std::string lower = words[i];
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (lower.find(".wgt") == std::string::npos) continue;
    std::error_code error;
    if (std::filesystem::is_regular_file(words[i], error)) return words[i];
  }
  return "";
}

std::string cHandOver::runtimeFolder() {
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) {
    std::error_code error;
    if (std::filesystem::is_directory(dir, error)) return dir;
  }
  // No runtime folder: one of our own, for this user only.
  const std::string own = "/tmp/zanbel-" + std::to_string(::getuid());
  ::mkdir(own.c_str(), 0700);
  return own;
}

cHandOver::cHandOver(std::function<void(const std::string&)> received) : received_(std::move(received)) {}

cHandOver::~cHandOver() {
  if (server_) {
    server_.reset();
    ::unlink(socketPath().c_str());
  }
}

bool cHandOver::handedToOther() {
  checker_ = std::make_unique<wxSingleInstanceChecker>();
  if (!checker_->Create("zanbel.lock", wxString::FromUTF8(runtimeFolder())) || !checker_->IsAnotherRunning())
    return false;
  // Made absolute: the other editor runs in a folder of its own.
  std::string file = inventionArgument();
  if (!file.empty()) {
    std::error_code error;
    file = std::filesystem::absolute(file, error).string();
  }
  if (file.empty())
    removeSetting("Load");
  else
    writeSetting("Load", file.c_str());
  wxClient client;
  std::unique_ptr<wxConnectionBase> connection(
      client.MakeConnection("localhost", wxString::FromUTF8(socketPath()), kTopic));
  if (!connection) return false;
  connection->Execute(wxString::FromUTF8(file));
  connection->Disconnect();
  return true;
}

bool cHandOver::listen() {
  writeSetting("Load", "");
  ::unlink(socketPath().c_str());
  server_ = std::make_unique<cLoadServer>(received_);
  if (!server_->Create(wxString::FromUTF8(socketPath()))) {
    server_.reset();
    return false;
  }
  ::chmod(socketPath().c_str(), 0600);
  return true;
}
