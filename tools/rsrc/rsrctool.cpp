/*
 * Implements zanbel-rsrc. In merge mode it reads the .res files given, joins their entries in
 * order while refusing a (type, name, language) that occurs twice, and writes one .res file. In
 * attach mode it reads one .res file, builds the bytes of a resource section from it in memory,
 * writes them to a file beside the program, and lets objcopy add or update the named section. It
 * then reopens the program to check that the section can be read.
 */
#include "tools/rsrc/rsrctool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <tuple>

#include "base/resourcefile.h"

// The child gets this process's environment, so objcopy is looked up on the same PATH.
extern char** environ;

namespace {

// Runs a program without a shell; true when it exits with 0.
bool runProgram(const std::vector<std::string>& argv, std::string& error) {
  std::vector<char*> args;
  // posix_spawnp takes non-const pointers. The strings in argv outlive the call, so the pointers
  // stay valid until the child starts.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // A nonzero rc means the program could not be started at all. Its own failure shows up later in
  // the exit status.
  const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    error = argv[0] + ": kan ikke startes";
    return false;
  }
  int status = 0;
  // Repeats waitpid until it returns the child's status.
  while (::waitpid(pid, &status, 0) < 0) {}
  // A child ended by a signal fails here just like one that exits with a nonzero code.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = argv[0] + " mislykkedes";
    return false;
  }
  return true;
}

// Decides between adding and updating the section: an open that fails or throws means the program
// has no readable section yet.
bool hasResourceSection(const std::string& binary) {
  try {
    CWResourceFile f(std::make_unique<cDiskFile>(binary, cDiskFile::readOnly), CWResourceFile::readOnly);
    return !f.failed();
  } catch (const CFileException&) {
    return false;
  }
}

// Exit code 2 for wrong arguments, apart from 1 for a failed merge or attach.
int usage() {
  std::cerr << "brug: zanbel-rsrc merge UD.res IND.res...\n"
               "      zanbel-rsrc attach [--objcopy PROGRAM] FIL IND.res\n";
  return 2;
}

}  // namespace

// Entries keep source order and then entry order. The map points to the path of the source that
// first used a key. Example: (1006, 1, 1030) in strings.res and again in sounds.res stops with an
// error naming both files. `merged` is cleared at the start and may hold a partial result after an
// error.
bool mergeResources(const std::vector<cResSource>& sources, std::vector<cResEntry>& merged, std::string& error) {
  std::map<std::tuple<uint16_t, uint16_t, uint16_t>, const std::string*> seen;
  merged.clear();
  for (const cResSource& s : sources)
    for (const cResEntry& e : s.entries) {
      auto [it, fresh] = seen.emplace(std::make_tuple(e.type, e.name, e.language), &s.path);
      if (!fresh) {
        error = "ressource type " + std::to_string(e.type) + ", nummer " + std::to_string(e.name) + ", sprog " +
                std::to_string(e.language) + " findes både i " + *it->second + " og i " + s.path;
        return false;
      }
      merged.push_back(e);
    }
  return true;
}

std::vector<uint8_t> buildResourceSection(const std::vector<cResEntry>& entries) {
  // The section is built in a memory file, and after Write its bytes are taken out of that file.
  CWResourceFile section = CWResourceFile::openSection(std::make_unique<cMemoryFile>());
  for (const cResEntry& e : entries)
    section.Add(e.type, e.language, e.name, e.data.data(), static_cast<uint32_t>(e.data.size()));
  section.Write();
  return static_cast<cMemoryFile&>(*section.tree()->file).release();
}

bool attachResourceSection(const std::string& binary, const std::vector<uint8_t>& section,
                           const std::string& objcopy, std::string& error) {
  // objcopy reads section contents from a file, so the bytes are written to one beside the binary.
  const std::string blob = binary + ".rsrc";
  if (!saveFileBytes(blob, section, error)) return false;
  // Checked before objcopy runs, because the command differs: --update-section when a section
  // exists, --add-section otherwise.
  const bool replace = hasResourceSection(binary);
  const bool ok = runProgram({objcopy, replace ? "--update-section" : "--add-section",
                              std::string(kResourceSectionName) + "=" + blob, "--set-section-flags",
                              std::string(kResourceSectionName) + "=noload,readonly", binary},
                             error);
  // The file beside the binary is removed whether objcopy succeeded or not.
  std::remove(blob.c_str());
  if (!ok) return false;
  // Read the result back: what we attached must be what the programs will find.
  try {
    // Opening the program as a resource file throws if the section cannot be read, and that is
    // reported as the error.
    CWResourceFile check(std::make_unique<cDiskFile>(binary, cDiskFile::readOnly), CWResourceFile::readOnly);
    (void)check;
  } catch (const CFileException& e) {
    error = binary + ": " + e.message();
    return false;
  }
  return true;
}

int runResourceTool(const std::vector<std::string>& args) {
  // "merge OUT IN..." writes to args[1] the merge of args[2] onward. The first file that cannot be
  // read or parsed stops the tool before anything is written.
  if (args.size() >= 2 && args[0] == "merge") {
    std::vector<cResSource> sources;
    for (size_t i = 2; i < args.size(); ++i) {
      std::vector<uint8_t> bytes;
      std::string error;
      if (!loadFileBytes(args[i], bytes, error)) {
        std::cerr << "zanbel-rsrc: " << error << '\n';
        return 1;
      }
      cResReadResult r = readResFile(bytes);
      if (!r.ok()) {
        std::cerr << "zanbel-rsrc: " << args[i] << ": " << r.error << '\n';
        return 1;
      }
      sources.push_back({args[i], std::move(r.entries)});
    }
    std::vector<cResEntry> merged;
    std::string error;
    // The file is saved only when the merge succeeds, and both failures report through the same
    // `error`.
    if (!mergeResources(sources, merged, error) || !saveFileBytes(args[1], writeResFile(merged), error)) {
      std::cerr << "zanbel-rsrc: " << error << '\n';
      return 1;
    }
    return 0;
  }
  if (!args.empty() && args[0] == "attach") {
    std::string objcopy = "objcopy";
    size_t i = 1;
    // "--objcopy" takes the next argument as the program and moves the file arguments to indexes 3
    // and 4.
    if (args.size() > 2 && args[1] == "--objcopy") {
      objcopy = args[2];
      i = 3;
    }
    // Exactly a binary and a .res must follow: 3 arguments in all, or 5 with --objcopy.
    if (args.size() != i + 2) return usage();
    const std::string& binary = args[i];
    std::vector<uint8_t> bytes;
    std::string error;
    if (!loadFileBytes(args[i + 1], bytes, error)) {
      std::cerr << "zanbel-rsrc: " << error << '\n';
      return 1;
    }
    const cResReadResult r = readResFile(bytes);
    if (!r.ok()) {
      std::cerr << "zanbel-rsrc: " << args[i + 1] << ": " << r.error << '\n';
      return 1;
    }
    if (!attachResourceSection(binary, buildResourceSection(r.entries), objcopy, error)) {
      std::cerr << "zanbel-rsrc: " << error << '\n';
      return 1;
    }
    return 0;
  }
  return usage();
}
