// What the player takes from its own file name, and where a picture goes on
// a printed page. Nothing here needs a window.
#pragma once

#include <string>

// fitPictureToPage: where a picture goes on a printed page.
#include "graphics/pageplace.h"


// The program's base name: no folder, no extension ("/x/ROBOT.EXE" gives "ROBOT").
std::string programBaseName(const std::string& programPath);
// Lower case as a Danish reader expects it: A-Z and the Latin-1 capitals
// (Æ, Ø, Å and the accented ones) of UTF-8 text.
std::string lowerCaseText(const std::string& text);
// "Selvstændig opfindelse - robot": the main window's title for the program.
std::string playerTitle(const std::string& programPath);
