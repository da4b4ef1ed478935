// zanbel-cursors: the editor's cursors from their pixel sources.
//
//   zanbel-cursors UD.res resources/cursors/0-pil.txt ...
//
// Each source K-name.txt becomes cursor group 5000 + K and 5007 + K, both
// naming one image (type 1) with id 5100 + K.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/resfile.h"
#include "graphics/cursorres.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "brug: zanbel-cursors UD.res KILDE.txt...\n");
    return 2;
  }
  std::vector<cResEntry> entries;
  // Every argument from the second on is a source. A fault in any of them ends the run before
  // anything is written.
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    const std::string name = std::filesystem::path(path).filename().string();
    // The first character of the file name is the cursor number. For example, "3-x.txt" gives
    // image 5103 and groups kCursorGroupBase + 3 and kCursorGroupBaseNew + 3.
    const int kind = name.empty() ? -1 : name[0] - '0';
    if (kind < 0 || kind > 6 || name.size() < 2 || name[1] != '-') {
      std::fprintf(stderr, "%s: navnet skal begynde med markørens nummer 0-6 og en bindestreg\n", path.c_str());
      return 1;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!loadFileBytes(path, bytes, error)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    const auto picture = parseCursorSource(std::string(bytes.begin(), bytes.end()), error);
    if (!picture) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    const uint16_t imageId = uint16_t(5100 + kind);
    cResEntry image;
    image.type = kCursorImageType;
    image.name = imageId;
    image.data = encodeCursorImage(*picture);
    // The size is read before the move, because image.data is not used after it and both groups
    // record this size.
    const uint32_t size = uint32_t(image.data.size());
    entries.push_back(std::move(image));
    // Each cursor gets two groups, one under each base, and both point at the same image id.
    for (uint16_t base : {kCursorGroupBase, kCursorGroupBaseNew}) {
      cResEntry group;
      group.type = kCursorGroupType;
      group.name = uint16_t(base + kind);
      group.data = encodeCursorGroup(imageId, size);
      entries.push_back(std::move(group));
    }
  }
  std::string error;
  if (!saveFileBytes(argv[1], writeResFile(entries), error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
