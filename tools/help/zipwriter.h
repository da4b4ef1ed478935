// A zip archive made in memory: each entry deflated when that makes it
// smaller, stored otherwise. The bytes depend only on the entries (every
// entry carries the same fixed date), so a rebuild gives the same file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cZipWriter {
 public:
  // Adds an entry; names use '/' between folders and must be unique.
  void add(const std::string& name, const std::vector<uint8_t>& data);
  void add(const std::string& name, const std::string& text);
  // The whole archive.
  std::vector<uint8_t> finish() const;

 private:
  struct cEntry {
    std::string name;
    uint16_t method = 0;  // 0 stored, 8 deflated
    uint32_t crc = 0;
    uint32_t size = 0;
    std::vector<uint8_t> packed;
  };
  std::vector<cEntry> entries_;
};
