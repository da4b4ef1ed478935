// For tests: a disk that fills up. While a cDiskFillsAt lives, no file of
// this process can grow past the given size: a write that reaches it stops
// there and the next one fails (EFBIG), as a full disk stops a program part
// of the way through a file. The kernel enforces it, so the program's own
// file code runs unchanged; it also holds for the root user, whom read-only
// files and folders do not stop.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

class cDiskFillsAt {
 public:
  explicit cDiskFillsAt(uint64_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    // Without this the kernel ends the process instead of failing the write.
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~cDiskFillsAt() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  cDiskFillsAt(const cDiskFillsAt&) = delete;
  cDiskFillsAt& operator=(const cDiskFillsAt&) = delete;

 private:
  rlimit before_{};
  void (*previousSignal_)(int) = SIG_DFL;
};
