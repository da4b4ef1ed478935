/*
 * Loads an invention's bytes for the command-line tool and reports what reading it skipped. With
 * no file name it starts the engine and copies a built-in resource into the image; otherwise it
 * reads the file and writes a Danish message to err on failure. Starting the engine opens the
 * resource libraries only when no gadget library is open yet, then installs the gadget kinds.
 */
#include "cli/inventionfiles.h"

#include <map>
#include <ostream>

#include "base/resfile.h"
#include "gadgets/registry.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"

// A dynamic_cast to a reference throws std::bad_cast when platform() is not a cHeadlessPlatform.
cHeadlessPlatform& cliPlatform() { return dynamic_cast<cHeadlessPlatform&>(platform()); }

void startEngineForCli() {
  if (!resourceLibraries().gadgetLibrary()) openResourceLibraries();
  installGadgetKinds();
}

bool loadInventionForCli(const std::string& file, std::vector<uint8_t>& image, std::ostream& err) {
  if (file.empty()) {
    // Only this branch starts the engine; reading a named file does not.
    startEngineForCli();
    const std::span<const uint8_t> example = lockResource(findOwnResource(1023, 1));
    image.assign(example.begin(), example.end());
    return true;
  }
  std::string error;
  if (!loadFileBytes(file, image, error)) {
    err << "zanbel-cli: Der opstod en fejl under læsning af filen. " << error << "\n";
    return false;
  }
  return true;
}

// The singular word is used only for exactly 1: countOf(1, one, many) gives "1 " + one, while
// countOf(0, ...) gives "0 " + many.
std::string countOf(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void reportSkippedKinds(const cReadReport& report, std::ostream& err) {
  // std::map sorts the type codes and counts repeats, so a kind skipped three times is reported
  // once as "CODE (3)".
  std::map<std::string, int> skipped;
  for (const cReadNote& n : report.notes)
    if (n.kind == cReadNote::kindNotAvailable) ++skipped[typeCodeText(n.chunkId)];
  // Truncation notes are written before the skipped-kind summary, one line each, even when no kind
  // was skipped.
  for (const cReadNote& n : report.notes)
    if (n.kind == cReadNote::chunkPastEnd)
      err << "Bemærk: filen er skåret af ved byte " << n.offset << "; resten kunne ikke læses.\n";
  if (skipped.empty()) return;
  err << "Bemærk: disse dimser findes ikke i denne udgave af Zanbel endnu og er sprunget over:";
  for (const auto& [code, count] : skipped) err << ' ' << code << " (" << count << ")";
  err << "\n";
}
