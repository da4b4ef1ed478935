#include "platform/desktop/wxstartup.h"

#include <wx/init.h>

#include <cstdio>

#include "platform/desktop/wxapp.h"

int runDesktopProgram(CDesktopApp* app, char* programName, const char* noDisplay,
                      const std::function<int()>& work) {
  wxApp::SetInstance(app);
  int argc = 1;
  char* argv[] = {programName, nullptr};
  // A toolkit that cannot start has deleted the application already.
  if (!wxEntryStart(argc, argv)) {
    std::fputs(noDisplay, stderr);
    return 1;
  }
  int status = 1;
  if (app->CallOnInit()) {
    status = work ? work() : app->OnRun();
    app->OnExit();
  }
  // Deletes the application and the windows that are left.
  wxEntryCleanup();
  return status;
}
