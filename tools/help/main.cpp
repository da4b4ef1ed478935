// zanbel-help: makes the help book Zanbel.hlp for the build.
//
//   zanbel-help UD.hlp ARTWORK.res HJÆLPETEKSTER.txt SIDE.html...
//
// The pages are taken in the order given. Any fault is printed and the
// program ends with 1 without leaving a book behind.
#include <cstdio>
#include <string>
#include <vector>

#include "base/resfile.h"
#include "graphics/frameset.h"
#include "platform/headless/headless.h"
#include "tools/help/helpbook.h"
#include "tools/help/kindpictures.h"

int main(int argc, char** argv) {
  // Besides the output, the artwork and the help texts, at least one page must be given.
  if (argc < 5) {
    std::fprintf(stderr, "brug: zanbel-help UD.hlp ARTWORK.res HJÆLPETEKSTER.txt SIDE.html...\n");
    return 2;
  }
  const std::string outPath = argv[1];
  // Any old book is removed first, so a failed run leaves no book behind.
  std::remove(outPath.c_str());
  std::string error;
  std::vector<uint8_t> bytes;

  cHelpBookInput input;
  if (!loadFileBytes(argv[2], bytes, error)) {
    std::fprintf(stderr, "zanbel-help: kan ikke læse %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  const cResReadResult artwork = readResFile(bytes);
  if (!artwork.ok()) {
    std::fprintf(stderr, "zanbel-help: %s: %s\n", argv[2], artwork.error.c_str());
    return 1;
  }
  // Only frame-set resources are kept for the picture frames, while drawKindPictures gets every
  // entry.
  for (const cResEntry& e : artwork.entries)
    if (e.type == kFrameSetResourceType) input.frameSets[e.name] = e.data;
  std::vector<std::string> faults;
  {
    // The kinds are made and drawn as on a worksheet without a window.
    cHeadlessPlatform headless;
    input.kindPictures = drawKindPictures(artwork.entries, faults);
  }
  // Every kind must be drawn; one missing picture stops the run before the texts are read.
  if (!faults.empty()) {
    for (const std::string& f : faults) std::fprintf(stderr, "zanbel-help: %s\n", f.c_str());
    return 1;
  }

  if (!loadFileBytes(argv[3], bytes, error)) {
    std::fprintf(stderr, "zanbel-help: kan ikke læse %s: %s\n", argv[3], error.c_str());
    return 1;
  }
  // texts lives until main returns, because input.texts points at it.
  const cTextSource texts = parseTextSource(std::string(bytes.begin(), bytes.end()), argv[3]);
  if (!texts.ok()) {
    for (const std::string& e : texts.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  input.texts = &texts;

  // Pages are taken in argument order, so the first page named becomes the book's front page.
  for (int i = 4; i < argc; ++i) {
    if (!loadFileBytes(argv[i], bytes, error)) {
      std::fprintf(stderr, "zanbel-help: kan ikke læse %s: %s\n", argv[i], error.c_str());
      return 1;
    }
    cHelpPageSource page;
    if (!parseHelpPage(std::string(bytes.begin(), bytes.end()), argv[i], page, error)) {
      std::fprintf(stderr, "zanbel-help: %s\n", error.c_str());
      return 1;
    }
    input.pages.push_back(std::move(page));
  }

  // Any fault means buildHelpBook returns no book, and the run ends with 1.
  const std::vector<uint8_t> book = buildHelpBook(input, faults);
  if (!faults.empty()) {
    for (const std::string& f : faults) std::fprintf(stderr, "zanbel-help: %s\n", f.c_str());
    return 1;
  }
  if (!saveFileBytes(outPath, book, error)) {
    std::fprintf(stderr, "zanbel-help: kan ikke skrive %s: %s\n", outPath.c_str(), error.c_str());
    // A partly written file is removed, so nothing half-made remains.
    std::remove(outPath.c_str());
    return 1;
  }
  return 0;
}
