/*
 * Holds a profile file as its raw lines and answers and edits keys by scanning those lines.
 * findSection gives the header index of the first matching section, sectionEnd gives the next
 * header or the end, and findKey searches only between the two. Every edit replaces, inserts or
 * erases whole lines, so lines it does not touch come out of text() as parse read them, less any
 * carriage return.
 */
#include "shell/core/profile.h"

#include "base/text.h"

namespace profile {

static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Text after the closing bracket is ignored, so "  [Zanbel] x" names "Zanbel"; a line with no ']'
// is not a header and so does not end a section.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(1, close - 1);
}

bool splitKey(std::string_view line, std::string_view& key, std::string_view& value) {
  line = trim(line);
  // Comment lines and lines starting with '[' are never keys. A line without '=' counts as a key
  // with an empty value.
  if (line.empty() || line.front() == '[' || line.front() == ';') return false;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) {
    key = line;
    value = {};
    return true;
  }
  key = trim(line.substr(0, eq));
  value = trim(line.substr(eq + 1));
  return true;
}

}  // namespace profile

using namespace profile;

void cProfile::parse(std::string_view text) {
  lines_.clear();
  size_t start = 0;
  // A text that ends in '\n' gives no empty last line: "a\nb\n" parses to two lines, and text()
  // writes back "a\nb\n".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back({std::string(line)});
    start = end + 1;
  }
}

std::string cProfile::text() const {
  std::string out;
  for (const cLine& l : lines_) {
    out += l.raw;
    out += '\n';
  }
  return out;
}

size_t cProfile::findSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = sectionName(lines_[i].raw);
    if (name && equalsIgnoringCase(*name, section)) return i;
  }
  return std::string::npos;
}

size_t cProfile::sectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !sectionName(lines_[i].raw)) ++i;
  return i;
}

size_t cProfile::findKey(size_t header, std::string_view key) const {
  const size_t end = sectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    std::string_view k, v;
    if (splitKey(lines_[i].raw, k, v) && equalsIgnoringCase(k, key)) return i;
  }
  return std::string::npos;
}

std::optional<std::string> cProfile::get(std::string_view section, std::string_view key) const {
  const size_t header = findSection(section);
  if (header == std::string::npos) return std::nullopt;
  const size_t at = findKey(header, key);
  if (at == std::string::npos) return std::nullopt;
  std::string_view k, v;
  splitKey(lines_[at].raw, k, v);
  // A quote is stripped only from a value of two or more characters that starts and ends with the
  // same quote: "\"x\"" gives x, while "'" and "\"x'" stay as they are.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

void cProfile::set(std::string_view section, std::string_view key, std::string_view value) {
  auto oneLine = [](std::string_view s) {
    std::string out;
    for (char c : s) out += (c == '\n' || c == '\r') ? ' ' : c;
    return out;
  };
  const std::string cleanKey = oneLine(key);
  key = cleanKey;
  std::string line = cleanKey + "=" + oneLine(value);

  size_t header = findSection(section);
  if (header == std::string::npos) {
    // A blank line between sections, as the profile functions leave them.
    if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back({""});
    std::string headerLine("[");
    headerLine.append(section);
    headerLine += ']';
    lines_.push_back({std::move(headerLine)});
    lines_.push_back({std::move(line)});
    return;
  }
  const size_t at = findKey(header, key);
  if (at != std::string::npos) {
    // Keep the spelling of the key as the file had it.
    std::string_view k, v;
    splitKey(lines_[at].raw, k, v);
    // The line holds cleanKey followed by "=value", so cutting key.size() characters keeps
    // "=value". For "Name = a" set with "name" and "b", the line becomes "Name=b"; the spaces
    // around '=' are lost.
    lines_[at].raw = std::string(k) + line.substr(key.size());
    return;
  }
  // After the last non-blank line of the section.
  size_t insertAt = sectionEnd(header);
  while (insertAt > header + 1 && trim(lines_[insertAt - 1].raw).empty()) --insertAt;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), {std::move(line)});
}

bool cProfile::remove(std::string_view section, std::string_view key) {
  const size_t header = findSection(section);
  if (header == std::string::npos) return false;
  const size_t at = findKey(header, key);
  if (at == std::string::npos) return false;
  // Only the first match goes; a later duplicate of the key then becomes the one that get finds.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

bool cProfile::removeSection(std::string_view section) {
  const size_t header = findSection(section);
  if (header == std::string::npos) return false;
  // Erases from the header up to the next header, blank lines included; a later section with the
  // same name stays.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
  return true;
}
