// One editor per user: a second `zanbel FILE` hands FILE to the editor that
// is already running and ends. The running editor holds a lock and listens
// on a socket in the user's runtime folder ($XDG_RUNTIME_DIR, private to the
// user), so two users on one machine never see each other's editor. The file
// travels as the setting "Load"; the socket only says that it is there.
#pragma once

#include <functional>
#include <memory>
#include <string>

class wxSingleInstanceChecker;
#include <wx/ipc.h>  // wxServer is a name for the socket server of this system

// The first command-line argument that, in lower case, holds ".wgt" and
// names an existing file; empty when there is none.
std::string inventionArgument();

class cHandOver {
 public:
  // `received` runs in the running editor with the path of "Load" (empty when none).
  explicit cHandOver(std::function<void(const std::string&)> received);
  ~cHandOver();

  // True when another editor of this user runs. Then the file named on the
  // command line (if any) has been handed to it: this editor should end.
  bool handedToOther();
  // Starts listening (the first editor).
  bool listen();

  // The folder of the lock and the socket.
  static std::string runtimeFolder();

 private:
  std::function<void(const std::string&)> received_;
  std::unique_ptr<wxSingleInstanceChecker> checker_;
  std::unique_ptr<wxServer> server_;
};
