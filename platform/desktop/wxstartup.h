// Starting and ending a desktop program. The toolkit comes up around the
// program's application object and goes down in order (the application's
// OnExit, then the toolkit's own clean-up), so that main returns like any
// other program's: the exit handlers run, and a sanitizer build checks the
// program for leaks.
#pragma once

#include <functional>

class CDesktopApp;

// Runs the program whose application is `app` (made with new; the toolkit
// owns it from here on and deletes it). The toolkit is started with the
// program's name only: the other arguments are the program's own words.
//
// After the application's OnInit (where a program opens its resource
// libraries and its windows) `work` runs, or the application's event loop
// when no work is given; then the application's OnExit (where a program gives
// back its shared pictures and libraries) and the toolkit's clean-up.
//
// Returns the status for main: the work's or the event loop's; 1 when there
// is no display (after `noDisplay` on standard error) or OnInit failed.
int runDesktopProgram(CDesktopApp* app, char* programName, const char* noDisplay,
                      const std::function<int()>& work = {});
