/*
 * Helpers for the editor's document: the names shown for it, the rules for file names, reading a
 * whole file, saving through a cFileLayer, and the state of the menu. saveFileSafely drives the
 * layer in a fixed order (temporary file beside the target, write, fsync, close, rename over), and
 * any failure removes the temporary file and leaves the target as it was. The cFileLayer methods
 * shown are thin wrappers over POSIX calls; realFiles() returns one shared instance, and
 * saveFileSafely takes its layer as a parameter. menuState turns a cMenuInputs into lists of
 * enabled and checked command ids.
 */
#include "shell/doc/document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

// An open puzzle's name comes first, then the file path, then the untitled name.
const std::string& cFile::displayName() const {
  if (puzzleOpen) return puzzleName;
  return hasFile ? path : untitledName;
}

std::string fileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "" when there is no slash and "/" for a file at the root; "/a/b.wgt" gives "/a".
std::string folderPart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

namespace {

// The file name without its extension (a leading dot is no extension).
std::string baseNameOf(const std::string& path) {
  std::string name = fileNamePart(path);
  const size_t dot = name.find_last_of('.');
  // dot > 0 keeps a name such as ".wgt" whole; "robot.v1.wgt" gives "robot.v1".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

// Only ASCII capitals are lowered; other bytes stay as they are.
std::string titleBaseName(const std::string& path) {
  std::string name = baseNameOf(path);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return name;
}

// Example: "/home/kim/Robot.WGT" gives "Zanbel - robot".
std::string windowTitle(const cFile& file) { return "Zanbel - " + titleBaseName(file.displayName()); }

// Only the base name is checked, not the folder or extension: "my robot.wgt" fails on the space,
// and ".wgt" fails on its dot.
bool isValidFileName(const std::string& path) {
  const std::string name = baseNameOf(path);
  if (name.empty()) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string invalidFileNameText(const std::string& path) { return path + "\nFilnavnet er ugyldigt"; }

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened, or a read that goes bad, gives nullopt; an empty file gives an
  // empty vector.
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// ---- the file layer ----

int cFileLayer::createBeside(const std::string& beside, std::string& tempPath) {
  std::string folder = folderPart(beside);
  if (folder.empty()) folder = ".";
  // A hidden name in the target's folder; mkstemp fills in the X's and creates the file
  // exclusively.
  std::string pattern = folder + "/." + fileNamePart(beside) + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return -1;
  tempPath = pattern;
  // The new file gets the old one's permissions, or the usual ones.
  struct stat old {};
  if (::stat(beside.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    // umask can be read only by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  return fd;
}

bool cFileLayer::writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked, so the loop resumes after the last byte written.
    done += size_t(n);
  }
  return true;
}

bool cFileLayer::flush(int fd) { return ::fsync(fd) == 0; }
bool cFileLayer::close(int fd) { return ::close(fd) == 0; }
bool cFileLayer::renameOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
void cFileLayer::remove(const std::string& path) { ::unlink(path.c_str()); }

cFileLayer& realFiles() {
  static cFileLayer files;
  return files;
}

bool saveFileSafely(const std::string& path, std::span<const uint8_t> bytes, cFileLayer& files) {
  std::string temp;
  const int fd = files.createBeside(path, temp);
  if (fd < 0) return false;
  bool ok = files.writeAll(fd, bytes) && files.flush(fd);
  // close runs even after a failed write so the descriptor is always released; its failure also
  // spoils the save.
  ok = files.close(fd) && ok;
  // The rename happens only when writing, syncing and closing all succeeded.
  ok = ok && files.renameOver(temp, path);
  if (!ok) files.remove(temp);
  return ok;
}

// ---- menu state ----

uint16_t backgroundCommand(uint16_t background) {
  // Backgrounds 700 to 702 have their own commands; any other value, 0 included, maps to the
  // "none" command.
  switch (background) {
    case 700: return kCmdBackgroundSand;
    case 701: return kCmdBackgroundWaves;
    case 702: return kCmdBackgroundSteel;
    default: return kCmdBackgroundNone;
  }
}

uint16_t backgroundOfCommand(uint16_t command) {
  switch (command) {
    case kCmdBackgroundSand: return 700;
    case kCmdBackgroundWaves: return 701;
    case kCmdBackgroundSteel: return 702;
    default: return 0;
  }
}

// A run turns off all seventeen listed commands; while editing, Undo needs canUndo, Save needs
// unsaved changes, and Revert needs both changes and a puzzle or file to go back to.
cMenuState menuState(const cMenuInputs& in) {
  cMenuState s;
  // What a run turns off; while editing these are on, but for three that depend on the document.
  static constexpr uint16_t kSwitched[] = {kCmdAbout,     kCmdNew,       kCmdOpen,        kCmdOpenPuzzle,  kCmdSave,
                                           kCmdSaveAs,    kCmdRevert,    kCmdImport,      kCmdExport,      kCmdPageSetup,
                                           kCmdPrint,     kCmdPrintPreview, kCmdFit,      kCmdUndo,        kCmdRemoveAll,
                                           kCmdRemoveWires, kCmdRemoveKnots};
  for (const uint16_t id : kSwitched) {
    bool on = !in.running;
    if (on && id == kCmdUndo) on = in.canUndo;
    if (on && id == kCmdSave) on = in.modified;
    if (on && id == kCmdRevert) on = in.modified && (in.puzzleOpen || in.hasFile);
    s.enabled.emplace_back(id, on);
  }
  const uint16_t current = backgroundCommand(in.background);
  // Every id from kCmdBackgroundNone to kCmdBackgroundSteel gets an entry, and only the current
  // background's command is checked.
  for (uint16_t id = kCmdBackgroundNone; id <= kCmdBackgroundSteel; ++id) s.checked.emplace_back(id, id == current);
  return s;
}
