// Windows-1252 and UTF-8. Texts inside inventions, puzzles, help texts and
// combo texts are Windows-1252 bytes; the toolkit, FreeType and the terminal
// take UTF-8. Convert at those edges only.
#pragma once

#include <string>
#include <string_view>

std::string cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 form become '?'; invalid UTF-8 bytes too.
std::string utf8ToCp1252(std::string_view text);
// The code point of one Windows-1252 byte.
char32_t cp1252CodePoint(unsigned char c);
// Appends the UTF-8 bytes of one code point.
void appendUtf8(std::string& out, char32_t cp);

// Comparisons that ignore the case of the ASCII letters A to Z, as file names,
// extensions and settings keys are compared.
char lowerAscii(char c);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool endsWithIgnoringCase(std::string_view text, std::string_view ending);
