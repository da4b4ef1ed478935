// Each gadget kind as it stands on the worksheet when it has just been
// taken from its drawer, drawn on white: the pictures of the kinds' pages in
// the help book.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/resfile.h"

// PNG pictures by kind number (1-64), drawn with the given artwork (the
// resources of the artwork library). Needs the headless platform, which the
// caller sets up. A kind that cannot be made or drawn is left out and named
// in `errors`.
std::map<int, std::vector<uint8_t>> drawKindPictures(const std::vector<cResEntry>& artwork,
                                                     std::vector<std::string>& errors);
