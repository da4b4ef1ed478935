// The platform's millisecond clock (a 32-bit count that wraps, as on Windows).
#pragma once

#include <cstdint>

class cClock {
 public:
  virtual ~cClock() = default;
  virtual uint32_t milliseconds() = 0;
};

// A clock that moves only when told: what runs an invention faster than real
// time (zanbel-cli, tests). The headless platform has one.
class cSteppedClock : public cClock {
 public:
  virtual void set(uint32_t ms) = 0;
  virtual void advance(uint32_t ms) = 0;
};
