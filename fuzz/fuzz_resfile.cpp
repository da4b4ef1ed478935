// The .res reader against arbitrary bytes: it either reads the whole file or
// says what is wrong, and what it read (even before the damage) survives
// being written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/resfile.h"

namespace {

bool same(const std::vector<cResEntry>& a, const std::vector<cResEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].name != b[i].name || a[i].language != b[i].language ||
        a[i].memoryFlags != b[i].memoryFlags || a[i].data != b[i].data)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const cResReadResult read = readResFile(bytes);
  const std::vector<uint8_t> written = writeResFile(read.entries);
  if (written.size() % 4 != 0) std::abort();
  const cResReadResult again = readResFile(written);
  if (!again.ok() || !same(again.entries, read.entries)) std::abort();
  if (writeResFile(again.entries) != written) std::abort();
  return 0;
}
