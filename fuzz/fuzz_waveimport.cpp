// The WAV import against arbitrary files. The first two bytes give the
// length of the tape the samples go to; the rest is the file. The tape must
// hold exactly what a plain reading of the file's header and chunks gives,
// followed by silence, and nothing may be written past its end.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sound/soundsystem.h"
#include "sound/waveimport.h"

namespace {

uint32_t le32(const uint8_t* p) { return uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24); }

cWaveImportResult expected(const uint8_t* f, size_t size, std::vector<uint8_t>& tape) {
  if (size < 44 || std::memcmp(f, "RIFF", 4) != 0 || std::memcmp(f + 8, "WAVE", 4) != 0 ||
      std::memcmp(f + 12, "fmt ", 4) != 0)
    return cWaveImportResult::badFormat;
  if ((f[34] | f[35] << 8) != 8) return cWaveImportResult::not8Bit;
  const uint64_t channels = std::max(f[22] | f[23] << 8, 1);
  const uint32_t rate = le32(f + 24);
  const uint64_t step = channels * (1 + (rate >= 22000) + (rate >= 30000) + (rate >= 44000));
  uint64_t start = 44, length = UINT64_MAX;
  for (uint64_t at = 12; at + 8 <= size;) {
    const uint32_t n = le32(f + at + 4);
    if (std::memcmp(f + at, "data", 4) == 0) {
      start = at + 8;
      length = n;
      break;
    }
    at += 8 + uint64_t(n) + (n & 1);
  }
  std::fill(tape.begin(), tape.end(), kSilence);
  for (size_t i = 0; i < tape.size() && (i + 1) * step <= length && start + (i + 1) * step <= size; ++i)
    tape[i] = f[start + (i + 1) * step - 1];
  return cWaveImportResult::ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const std::string path = "/tmp/fuzz_waveimport." + std::to_string(getpid()) + ".wav";
  const size_t capacity = size_t(data[0] | data[1] << 8);
  const uint8_t* file = data + 2;
  const size_t fileSize = size - 2;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(file, 1, fileSize, out) != fileSize || std::fclose(out) != 0) std::abort();

  // A tape of exactly the capacity, so that a write past it is seen; marked
  // so that a sample left unwritten is seen too.
  std::vector<uint8_t> tape(capacity, 0x5A);
  std::vector<uint8_t> want(capacity);
  const cWaveImportResult got = convertWaveFile(path, tape.data(), uint32_t(capacity));
  const cWaveImportResult wanted = expected(file, fileSize, want);
  if (got != wanted) std::abort();
  if (got == cWaveImportResult::ok && tape != want) std::abort();
  if (waveImportMessage(got, path).empty() != (got == cWaveImportResult::ok)) std::abort();
  std::remove(path.c_str());
  return 0;
}
