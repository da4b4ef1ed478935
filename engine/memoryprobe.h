// The memory check the invention reader makes before each chunk: can the
// program still allocate the current undo snapshot's size plus 63000 bytes?
// A load that cannot complete ends with a message and an empty worksheet
// instead of a half-built invention.
#pragma once

#include <cstddef>
#include <cstdint>

// Tries to allocate (and frees) the undo snapshot's size + 63000 bytes.
bool memoryProbe(uint32_t undoSize);

// Tests make memory short: with a budget set, a probe asking for more than
// the budget fails; with failAfter n >= 0, the probes after the next n fail.
// The budget is what the program may hold besides its worksheet: the undo
// snapshot counts against it, and so do the buffers asked for below.
struct cMemoryProbeLimit {
  int64_t budget = -1;   // bytes; -1 = no budget
  int failAfter = -1;    // -1 = never
};
void setMemoryProbeLimit(const cMemoryProbeLimit& limit);

// Whether a buffer of that many bytes fits beside the undo snapshot. Always
// true unless a test has set a budget; a real shortage shows as bad_alloc.
bool bufferFits(size_t bytes);

// Putting back an invention that was on the worksheet a moment ago asks for
// no memory that it did not just give back: while one of these lives, the
// probe lets every chunk through.
class cMemoryProbeSkipped {
 public:
  cMemoryProbeSkipped();
  ~cMemoryProbeSkipped();
  cMemoryProbeSkipped(const cMemoryProbeSkipped&) = delete;
  cMemoryProbeSkipped& operator=(const cMemoryProbeSkipped&) = delete;
};
