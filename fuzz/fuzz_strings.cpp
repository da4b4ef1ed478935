// String tables against arbitrary bytes. The first two bytes number the block;
// the rest is the block. Every string of the block is looked up: a string is
// there only when the block holds it and every string before it, and the
// strings found, put into a table of our own, read back the same.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/core/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Blocks 1 to 4096 hold strings 0 to 65535.
  const uint16_t block = uint16_t((data[0] | data[1] << 8) % 4096 + 1);
  const uint16_t first = uint16_t((block - 1) * 16);
  cMemoryResourceModule module("fuzz");
  module.add(kStringResourceType, block, std::vector<uint8_t>(data + 2, data + size));

  std::map<uint16_t, std::string> found;
  bool cutShort = false;
  for (uint16_t i = 0; i < 16; ++i) {
    const std::optional<std::string> s = loadString(module, uint16_t(first + i));
    if (s && cutShort) std::abort();  // strings after the block's end
    if (!s) cutShort = true;
    if (s) found[uint16_t(first + i)] = *s;
  }
  // Neighbouring blocks are not there.
  if (loadString(module, uint16_t(first + 16)) || (first > 0 && loadString(module, uint16_t(first - 1)))) std::abort();

  const auto table = makeStringTable(found);
  if (!found.empty() && (table.size() != 1 || table.begin()->first != block)) std::abort();
  cMemoryResourceModule again("again");
  for (const auto& [id, bytes] : table) again.add(kStringResourceType, id, bytes);
  for (const auto& [id, text] : found)
    if (loadString(again, id) != text) std::abort();
  return 0;
}
