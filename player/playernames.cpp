/*
 * Turns the program's own path into the main window's title: the folder and the last extension are
 * cut off, the name is lowered in A-Z and in the two-byte UTF-8 capitals that start with C3, and
 * the result follows a fixed Danish prefix.
 */
#include "player/playernames.h"

#include <algorithm>
#include <cstdint>

std::string programBaseName(const std::string& programPath) {
  const size_t slash = programPath.rfind('/');
  std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
  const size_t dot = name.rfind('.');
  // dot > 0 keeps a name that begins with a dot, such as ".x", whole rather than empty.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string lowerCaseText(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00C0 ... U+00DE are C3 80 ... C3 9E; the small letters lie 0x20 higher
      // (U+00D7, the multiplication sign, has none).
      const auto next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return out;
}

std::string playerTitle(const std::string& programPath) {
  return "Selvstændig opfindelse - " + lowerCaseText(programBaseName(programPath));
}
