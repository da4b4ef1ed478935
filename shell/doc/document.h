// The document record of the editor and the rules around it that need no
// window: the display name and the title, the file-name check, the safe
// save, and which menu items are on in which state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kUntitledName = "udennavn.wgt";

// cFile: the invention's file and what is known about it.
struct cFile {
  std::string path = kUntitledName;
  bool modified = false;
  bool imported = false;  // came from a stand-alone program
  bool hasFile = false;   // path names a file that was loaded or saved
  std::string untitledName = kUntitledName;
  // The puzzles keep these; without a puzzle open they stay as they are.
  bool puzzleOpen = false;
  std::string puzzleName = "Hovedbrud";

  // The puzzle name while a puzzle is open, else the path once there is a
  // file, else the untitled name.
  const std::string& displayName() const;
};

// The file name part of a path, without its folder and its extension, in
// lower case ("/a/ROBOT.WGT" gives "robot").
std::string titleBaseName(const std::string& path);
// "Zanbel - robot".
std::string windowTitle(const cFile& file);

// The chosen name's base name (without folder and extension) holds only
// ASCII letters, digits, "_" and "-", and at least one of them.
bool isValidFileName(const std::string& path);
// "%s\nFilnavnet er ugyldigt" with the full path.
std::string invalidFileNameText(const std::string& path);

// The folder part of a path with no trailing "/" ("" when it has none).
std::string folderPart(const std::string& path);
// The file name part (after the last "/").
std::string fileNamePart(const std::string& path);

// Reads a whole file; nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);

// The steps of writing a file, so that tests can make any of them fail.
class cFileLayer {
 public:
  virtual ~cFileLayer() = default;
  // A new, empty file in the folder of `beside`; its path in tempPath. -1 on failure.
  virtual int createBeside(const std::string& beside, std::string& tempPath);
  virtual bool writeAll(int fd, std::span<const uint8_t> bytes);
  // Onto the disk before the file takes the old one's place.
  virtual bool flush(int fd);
  virtual bool close(int fd);
  virtual bool renameOver(const std::string& from, const std::string& to);
  virtual void remove(const std::string& path);
};
cFileLayer& realFiles();

// Writes the bytes to a new file beside `path`, flushes it to the disk and
// renames it over `path`. On any failure the new file is removed and a file
// that was at `path` before is left as it was; false then.
bool saveFileSafely(const std::string& path, std::span<const uint8_t> bytes, cFileLayer& files = realFiles());

// ---- menu state ----

// The command numbers of menu 3.
enum : uint16_t {
  kCmdNew = 57600,
  kCmdOpen = 57601,
  kCmdSave = 57603,
  kCmdSaveAs = 57604,
  kCmdPageSetup = 57606,
  kCmdPrint = 57607,
  kCmdPrintPreview = 57608,
  kCmdUndo = 57643,
  kCmdAbout = 57664,
  kCmdExit = 57665,
  kCmdOpenPuzzle = 32771,
  kCmdRevert = 32772,
  kCmdImport = 32773,
  kCmdExport = 32774,
  kCmdRemoveAll = 32777,
  kCmdRemoveWires = 32778,
  kCmdRemoveKnots = 32779,
  kCmdBackgroundNone = 32780,
  kCmdBackgroundWaves = 32781,
  kCmdBackgroundSand = 32782,
  kCmdBackgroundSteel = 32783,
  kCmdHelp = 32784,
  kCmdFit = 32785,
};

struct cMenuInputs {
  bool running = false;
  bool canUndo = false;
  bool modified = false;
  bool hasFile = false;
  bool puzzleOpen = false;
  uint16_t background = 0;  // 0, 700, 701 or 702
};

struct cMenuState {
  std::vector<std::pair<uint16_t, bool>> enabled;  // command, on
  std::vector<std::pair<uint16_t, bool>> checked;  // the four background items
};

cMenuState menuState(const cMenuInputs& in);
// The Background item of a background number, and back.
uint16_t backgroundCommand(uint16_t background);
uint16_t backgroundOfCommand(uint16_t command);
