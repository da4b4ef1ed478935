// ZANBEL.SLF: the player. Started as it is, it is the template of every
// stand-alone invention; a copy that an export has filled runs its invention.
#include "platform/desktop/wxstartup.h"
#include "player/playerapp.h"
#include "shell/core/settings.h"

int main(int argc, char** argv) {
  // Option flags come from the arguments ("NoIntroPlease" ...).
  setCommandLine(argc, argv);
  return runDesktopProgram(new CPlayerApp, argv[0], "Zanbel: der er ingen skærm at vise opfindelsen på\n");
}
