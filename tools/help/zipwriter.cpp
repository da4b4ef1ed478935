/*
 * Builds a zip archive in memory. add collects entries: it rejects a name already added, records
 * the CRC-32 and length of the raw bytes, and keeps whichever is strictly shorter, the
 * raw-deflated bytes or the originals. finish lays out each entry's local header, name and data in
 * the order they were added. Then comes a central directory that repeats those fields and points
 * back at each local header, and an end record that locates the directory. put16 and put32 write
 * every multi-byte field little-endian.
 */
#include "tools/help/zipwriter.h"

#include <zlib.h>

#include <stdexcept>

namespace {

// MS-DOS date of 1 January 2000, midnight.
constexpr uint16_t kDosTime = 0;
// Year minus 1980 goes into bits 9–15, month into bits 5–8 and day into bits 0–4, the layout zip
// headers use; with a zero time, every build writes the same stamp.
constexpr uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;

// Low byte first, as zip requires; 0x0314 is written as 14 03.
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x04034b50 comes out as the bytes 50 4b 03 04.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Raw deflate (no zlib header), as zip entries hold it.
std::vector<uint8_t> deflateRaw(const std::vector<uint8_t>& data) {
  // Window bits of -15 make zlib write bare deflate data with no zlib header or trailer, which is
  // what method 8 in a zip entry expects.
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can finish
  // the stream; anything other than Z_STREAM_END is then treated as an error.
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

}  // namespace

// A linear scan over earlier names, so adding n entries costs n² string compares. Names are
// written byte for byte, and finish flags them as UTF-8.
void cZipWriter::add(const std::string& name, const std::vector<uint8_t>& data) {
  for (const cEntry& e : entries_)
    if (e.name == name) throw std::invalid_argument("two entries named " + name);
  cEntry entry;
  entry.name = name;
  entry.size = static_cast<uint32_t>(data.size());
  // The CRC is always taken over the uncompressed bytes, whether the entry ends up stored or
  // deflated.
  entry.crc = static_cast<uint32_t>(crc32(0L, data.data(), static_cast<uInt>(data.size())));
  std::vector<uint8_t> packed = deflateRaw(data);
  // Deflating only counts when it saves at least one byte. Empty or incompressible data stays
  // stored, and method keeps its default of 0.
  if (packed.size() < data.size()) {
    entry.method = 8;
    entry.packed = std::move(packed);
  } else {
    entry.packed = data;
  }
  entries_.push_back(std::move(entry));
}

void cZipWriter::add(const std::string& name, const std::string& text) {
  add(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// Const and rebuilt from entries_ on each call, so it can be called more than once and gives the
// same bytes each time.
std::vector<uint8_t> cZipWriter::finish() const {
  std::vector<uint8_t> out;
  // What the local header and the central directory both say of an entry,
  // from "version needed" to the extra field's length.
  auto putEntry = [&out](const cEntry& e) {
    put16(out, 20);      // version needed: 2.0
    put16(out, 0x0800);  // names are UTF-8
    put16(out, e.method);
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, e.crc);
    put32(out, static_cast<uint32_t>(e.packed.size()));
    put32(out, e.size);
    put16(out, static_cast<uint32_t>(e.name.size()));
    put16(out, 0);  // extra
  };
  // Each local header's offset is recorded here, because the central directory entry written later
  // must point back at it.
  std::vector<uint32_t> offsets;
  for (const cEntry& e : entries_) {
    offsets.push_back(static_cast<uint32_t>(out.size()));
    put32(out, 0x04034b50);
    putEntry(e);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.packed.begin(), e.packed.end());
  }
  const uint32_t directory = static_cast<uint32_t>(out.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const cEntry& e = entries_[i];
    put32(out, 0x02014b50);
    put16(out, 0x0314);  // made by: Unix, 2.0
    putEntry(e);
    put16(out, 0);  // comment
    put16(out, 0);  // disk
    put16(out, 0);  // internal attributes
    // Unix permission bits sit in the high 16 bits of this field, which is why 0644 is shifted
    // left by 16.
    put32(out, 0644u << 16);  // external attributes: a plain file, rw-r--r--
    put32(out, offsets[i]);
    out.insert(out.end(), e.name.begin(), e.name.end());
  }
  const uint32_t directorySize = static_cast<uint32_t>(out.size()) - directory;
  // End record: disk numbers 0 and 0, the entry count for this disk and in total, the directory's
  // size and offset, and a comment length of 0.
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<uint32_t>(entries_.size()));
  put16(out, static_cast<uint32_t>(entries_.size()));
  put32(out, directorySize);
  put32(out, directory);
  put16(out, 0);
  return out;
}
