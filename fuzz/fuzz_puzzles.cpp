// The puzzle file reader against arbitrary bytes: every record it keeps lies
// wholly inside the file, one after the other, and the solved flags survive
// being written to the settings text and read back.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "shell/puzzle/puzzles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResourceMap map;
  map.loadBytes(std::span(data, size));
  size_t expectedOffset = kPuzzleRecordHead;
  for (const cPuzzleResource& r : map.records()) {
    if (r.offset != expectedOffset || r.data.size() != r.size || r.offset + r.size > size) std::abort();
    expectedOffset = r.offset + r.size + kPuzzleRecordHead;
    (void)puzzleTitle(map.getName(r.key1, r.key2).value_or(""));
  }

  std::vector<bool> flags = shippedSolvedFlags(map);
  // The first bytes of the input double as a settings text.
  applySolvedText(flags, std::string_view(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64)));
  if (const auto text = solvedText(flags)) {
    std::vector<bool> back(flags.size(), false);
    applySolvedText(back, *text);
    if (back != flags) std::abort();
  }
  return 0;
}
