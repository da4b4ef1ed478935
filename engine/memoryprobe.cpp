/*
 * Answers whether the program can still allocate the undo snapshot's size plus a spare, by
 * allocating and freeing that much. Tests shape the answer through a global limit, and a nestable
 * counter of cMemoryProbeSkipped objects makes every probe pass.
 */
#include "engine/memoryprobe.h"

#include <memory>
#include <new>

#include "engine/undo.h"

namespace {
cMemoryProbeLimit gLimit;
int gSkipped = 0;
}  // namespace

void setMemoryProbeLimit(const cMemoryProbeLimit& limit) { gLimit = limit; }

cMemoryProbeSkipped::cMemoryProbeSkipped() { ++gSkipped; }
cMemoryProbeSkipped::~cMemoryProbeSkipped() { --gSkipped; }

bool memoryProbe(uint32_t undoSize) {
  if (gSkipped > 0) return true;
  const size_t n = size_t(undoSize) + kUndoSpare;
  // failAfter 0 fails before any decrement, so with failAfter 2 two probes pass and every later
  // one fails, since the count stays at 0.
  if (gLimit.failAfter == 0) return false;
  if (gLimit.failAfter > 0) --gLimit.failAfter;
  if (gLimit.budget >= 0 && int64_t(n) > gLimit.budget) return false;
  std::unique_ptr<uint8_t[]> trial(new (std::nothrow) uint8_t[n]);
  return trial != nullptr;
}

bool bufferFits(size_t bytes) {
  return gLimit.budget < 0 || int64_t(undoStore().size()) + int64_t(bytes) <= gLimit.budget;
}
