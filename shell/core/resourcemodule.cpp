/*
 * Opens resource modules from program files or ".res" files and sets up the program's own, gadget
 * and sound libraries in resourceLibraries().
 */
#include "shell/core/resourcemodule.h"

#include <unistd.h>

#include <climits>

#include "base/binaryfile.h"
#include "base/resfile.h"
#include "base/text.h"
#include "shell/core/settings.h"

std::unique_ptr<cFileResourceModule> cFileResourceModule::open(const std::string& path, std::string* error) {
  try {
    auto file = std::make_unique<cDiskFile>(path, cDiskFile::readOnly);
    CWResourceFile rf(std::move(file), CWResourceFile::readOnly);
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The module's name is the file name without its folder, e.g. "ZBGADGET.DLL".
    return std::unique_ptr<cFileResourceModule>(new cFileResourceModule(std::move(name), std::move(rf)));
  } catch (const CFileException& e) {
    if (error) *error = e.message();
    return nullptr;
  }
}

std::optional<std::span<const uint8_t>> cFileResourceModule::find(uint16_t type, uint16_t id) {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  try {
    if (!file_.failed() && file_.GetFirst(type, id, data, size))
      return std::span<const uint8_t>(data, size);
  } catch (const CFileException&) {
    // A file that cannot be read any more holds nothing we can use.
  }
  return std::nullopt;
}

std::string runningProgramPath() {
  char buffer[PATH_MAX];
  // readlink does not add a terminating zero, so the string is built from the byte count n.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "/proc/self/exe";
  return std::string(buffer, static_cast<size_t>(n));
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/zanbel" gives "/", "a/b/c" gives "a/b", and "zanbel" gives ".".
  return slash == 0 ? "/" : path.substr(0, slash);
}

void openResourceLibraries(const cResourceStartup& startup) {
  cResourceLibraries& libs = resourceLibraries();
  const bool player = startup.mode == cResourceStartMode::player;
  // A gadget library that is already open means the libraries were opened once before in this
  // process.
  if (!player && libs.gadgetLibrary()) fatalExit("Kan ikke afvikle to kopier af Zanbel");

  const std::string program = startup.programPath.empty() ? runningProgramPath() : startup.programPath;
  const std::string folder = startup.libraryFolder.empty() ? folderOf(program) : startup.libraryFolder;

  std::unique_ptr<cResourceModule> own = cFileResourceModule::open(program);
  // When there is no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
  // name.
  if (!own) own = std::make_unique<cMemoryResourceModule>(program.substr(program.rfind('/') + 1));
  libs.setOwn(std::move(own));
  libs.setEverythingFromOwn(player);
  if (player) return;

  libs.setGadgetLibrary(cFileResourceModule::open(folder + "/" + kGadgetLibraryName));
  // A sound library that cannot be opened just stays null. Only the gadget library is checked
  // afterwards.
  if (!isOptionSet("NoSoundPlease")) libs.setSoundLibrary(cFileResourceModule::open(folder + "/" + kSoundLibraryName));
  if (!libs.gadgetLibrary()) fatalExit("Failed to load library ZBGADGET.DLL");
}

std::unique_ptr<cResourceModule> openResourceModule(const std::string& path, std::string& error) {
  // Files not named ".res" (in any case) are read as program files and keep their bytes on disk.
  // ".res" entries are copied into memory under the full path.
  if (!endsWithIgnoringCase(path, ".res")) return cFileResourceModule::open(path, &error);
  std::vector<uint8_t> bytes;
  if (!loadFileBytes(path, bytes, error)) return nullptr;
  const cResReadResult read = readResFile(bytes);
  if (!read.ok()) {
    error = read.error;
    return nullptr;
  }
  auto module = std::make_unique<cMemoryResourceModule>(path);
  for (const cResEntry& e : read.entries) module->add(e.type, e.name, e.data);
  return module;
}
