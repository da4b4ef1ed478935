/*
 * Keeps the settings file: every query reads and parses the whole file, and every change rewrites
 * the whole file. load parses the file into a cProfile and replays unsaved_ on top. change applies
 * one edit to that profile and calls store, which writes a temporary file beside the target, syncs
 * it and renames it over. When that fails, the edit joins unsaved_ and counts for every later load
 * until a store succeeds. The free functions wrap one process-wide cSettingsFile, and isOptionSet
 * looks at the stored command line and then at a numeric key.
 */
#include "shell/core/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/text.h"

namespace {

// A null section means the default section.
const char* sectionOr(const char* section) { return section ? section : kDefaultSection; }

// Only spaces and tabs at the end go: "abc  " gives "abc"; read uses it for the fallback only, not
// for stored values.
std::string trimTrailing(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// write may take fewer bytes than asked, so this loops; EINTR retries, and any other error returns
// false with part of the text written.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

cProfile cSettingsFile::load() const {
  cProfile profile;
  // A missing or unreadable file gives an empty profile rather than an error.
  if (std::ifstream in(path_, std::ios::binary); in) {
    std::ostringstream text;
    text << in.rdbuf();
    profile.parse(text.str());
  }
  // Replayed in order, so a later edit of a key overrides an earlier one.
  for (const cUnsaved& u : unsaved_) {
    if (u.value)
      profile.set(u.section, u.key, *u.value);
    else
      profile.remove(u.section, u.key);
  }
  return profile;
}

// Builds on load(), so the profile already holds every pending edit; a successful store therefore
// saves them all, which is why unsaved_ is cleared there.
bool cSettingsFile::change(cUnsaved edit) {
  cProfile p = load();
  bool tryFile = true;
  if (edit.value) {
    p.set(edit.section, edit.key, *edit.value);
  } else if (!p.remove(edit.section, edit.key)) {
    // Nothing to remove; but while the file does not take changes it may
    // not be readable either, so the removal waits with the others.
    if (unsaved_.empty()) return true;
    tryFile = false;
  }
  if (tryFile && store(p)) {
    unsaved_.clear();
    return true;
  }
  // Only the last change of a key counts.
  std::erase_if(unsaved_, [&](const cUnsaved& u) {
    return equalsIgnoringCase(u.section, edit.section) && equalsIgnoringCase(u.key, edit.key);
  });
  unsaved_.push_back(std::move(edit));
  // False even though the edit now counts for every read in this process.
  return false;
}

bool cSettingsFile::store(const cProfile& profile) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path_);
  // The error is ignored here; if the folder is still missing, the open below fails and store
  // returns false.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Made read-only on purpose: the rename below would replace it all the same.
  struct stat old {};
  // A regular file with no write bit for owner, group or others counts as a failure, so the edit
  // stays unsaved.
  if (::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0) return false;

  // The new file goes beside the old one so that the rename stays on one disk.
  std::string temp = path_ + ".new-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // fsync puts the data on disk before the rename makes it the real file.
  const bool written = writeAll(fd, profile.text()) && ::fsync(fd) == 0;
  // close runs even after a failed write so the descriptor never leaks; a failed close also counts
  // as failure.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path_.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::string cSettingsFile::read(std::string_view key, std::string_view fallback, const char* section) const {
  if (auto v = load().get(sectionOr(section), key)) return *v;
  return trimTrailing(fallback);
}

int32_t cSettingsFile::readNumber(std::string_view key, int32_t fallback, const char* section) const {
  // A missing key reads as "", which scans as nothing and gives the fallback.
  std::string text = read(key, "", section);
  if (text.size() > 255) text.resize(255);  // a number is read from its first 255 characters only
  long value = 0;
  // "%ld" skips leading blanks and stops at the first non-digit: " 7abc" gives 7, while "abc" or
  // "" give the fallback.
  if (std::sscanf(text.c_str(), "%ld", &value) != 1) return fallback;
  // Settings numbers are 32 bits; larger values stop at the limits.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

bool cSettingsFile::write(std::string_view key, std::string_view value, const char* section) {
  return change({sectionOr(section), std::string(key), std::string(value)});
}

bool cSettingsFile::writeNumber(std::string_view key, int32_t value, const char* section) {
  // 16 bytes hold the longest value, "-2147483648", with its terminating zero.
  char text[16];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  return write(key, text, section);
}

bool cSettingsFile::remove(std::string_view key, const char* section) {
  return change({sectionOr(section), std::string(key), std::nullopt});
}

std::string defaultSettingsPath() {
  // A non-empty ZANBEL_INI names the file outright.
  if (const char* named = std::getenv("ZANBEL_INI"); named && *named) return named;
  std::string folder;
  // XDG_CONFIG_HOME counts only when it starts with '/'; otherwise HOME/.config is used, or
  // ./.config when HOME is unset or empty.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    folder = xdg;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home && *home ? home : ".") + "/.config";
  }
  return folder + "/zanbel/ZANBEL.INI";
}

namespace {
std::optional<cSettingsFile> gSettings;
std::vector<std::string> gCommandLine;
}  // namespace

cSettingsFile& settings() {
  // Created on first use, so the environment is read then, not at program start.
  if (!gSettings) gSettings.emplace(defaultSettingsPath());
  return *gSettings;
}

// Replaces any earlier object, and with it any changes still waiting in its unsaved_.
void setSettingsPath(std::string path) { gSettings.emplace(std::move(path)); }

void writeSetting(const char* key, const char* text, const char* section) {
  // A null text is written as an empty value; the result is dropped because a failed write is kept
  // and retried.
  settings().write(key, text ? text : "", section);
}

void writeSettingNumber(const char* key, int32_t value, const char* section) {
  settings().writeNumber(key, value, section);
}

int readSetting(const char* key, const char* fallback, char* buffer, int size, const char* section) {
  // A null buffer or a size of zero or less returns 0 and touches nothing.
  if (!buffer || size <= 0) return 0;
  const std::string v = settings().read(key, fallback ? fallback : "", section);
  // size - 1 leaves room for the zero: size 8 and "/home/kim" copy 7 characters.
  const size_t n = std::min(v.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, v.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

int32_t readSettingNumber(const char* key, int32_t fallback, const char* section) {
  return settings().readNumber(key, fallback, section);
}

void removeSetting(const char* key, const char* section) { settings().remove(key, section); }

void setCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Null entries become empty strings so the argument count is kept.
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  setCommandLine(std::move(args));
}

void setCommandLine(std::vector<std::string> arguments) { gCommandLine = std::move(arguments); }

const std::vector<std::string>& commandLine() { return gCommandLine; }

bool isOptionSet(const char* name) {
  // Starts at 1 to skip the program name; a case-sensitive substring is enough, so
  // "x:\\NoWinGPleaseX" sets NoWinGPlease.
  for (size_t i = 1; i < gCommandLine.size(); ++i)
    if (gCommandLine[i].find(name) != std::string::npos) return true;
  // Otherwise the key in the default section, read as a number; a missing or non-numeric value
  // reads as 0, which leaves the option off.
  return readSettingNumber(name, 0) != 0;
}

const cPlatformFlags& platformFlags() {
  static const cPlatformFlags flags;
  return flags;
}
