/*
 * Reads and writes the entry list of a .res file as cResEntry values, and moves whole files
 * between disk and a byte vector. readResFile walks the bytes with a little-endian cByteReader and
 * checks each entry's sizes against the buffer before it seeks. It skips a leading empty entry and
 * stops at the first damaged or named entry, keeping the entries read before it. writeResFile
 * writes the empty entry and then each given entry with a fixed 32-byte header of numeric type and
 * name, each padded to 4 bytes. loadFileBytes and saveFileBytes report failure as an error text
 * that starts with the path.
 */
#include "base/resfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/byteio.h"

namespace {

// A type or name field: 0xFFFF and an id, or a UTF-16 name.
bool readId(cByteReader& r, uint16_t& id, bool& named) {
  // The first unit decides the form: 0xFFFF means a 16-bit id follows; anything else is the first
  // character of a name, and id is left untouched. Returns false once the bytes run out.
  const uint16_t first = r.u16();
  if (!r.ok()) return false;
  if (first == 0xFFFF) {
    id = r.u16();
    named = false;
    return r.ok();
  }
  named = true;
  // The first character was already read, so this reads on until a 0 unit. Any padding after the
  // name is not skipped; the caller seeks to the fixed tail instead.
  for (uint16_t c = first; c != 0 && r.ok(); c = r.u16()) {}
  return r.ok();
}

}  // namespace

cResReadResult readResFile(const std::vector<uint8_t>& bytes) {
  cResReadResult result;
  cByteReader r(bytes, cEndian::little);
  bool first = true;
  while (r.remaining() > 0) {
    const size_t start = r.position();
    // 32 is the smallest header: two 4-byte sizes, two 4-byte numeric ids and the 16-byte tail.
    if (r.remaining() < 32) {
      result.error = "the entry at offset " + std::to_string(start) + " is cut off";
      return result;
    }
    const uint32_t dataSize = r.u32();
    const uint32_t headerSize = r.u32();
    // start never exceeds size, so the subtraction cannot wrap. For example, a HeaderSize of
    // 0x7F0000FF in a 68-byte file fails here, before any seek.
    if (headerSize < 32 || headerSize > r.size() - start) {
      result.error = "the entry at offset " + std::to_string(start) + " has a bad header size";
      return result;
    }
    cResEntry e;
    bool typeNamed = false, nameNamed = false;
    if (!readId(r, e.type, typeNamed) || !readId(r, e.name, nameNamed) ||
        r.position() > start + headerSize) {
      result.error = "the entry at offset " + std::to_string(start) + " has a broken type or name";
      return result;
    }
    // The fixed tail of the header is its last 16 bytes.
    r.seek(start + headerSize - 16);
    // DataVersion is read only to move past it.
    r.u32();  // DataVersion
    e.memoryFlags = r.u16();
    e.language = r.u16();
    // Written as a subtraction so that start + headerSize + dataSize cannot overflow. The check at
    // the header size already ensures headerSize fits after start.
    if (dataSize > r.size() - (start + headerSize)) {
      result.error = "the data of the entry at offset " + std::to_string(start) + " runs past the end";
      return result;
    }
    r.seek(start + headerSize);
    auto data = r.take(dataSize);
    e.data.assign(data.begin(), data.end());
    // Entries are aligned to 4 bytes; the padding may be missing at the very end.
    const size_t next = (r.position() + 3) & ~size_t(3);
    // Clamped to the buffer size, so a last entry without padding still ends the loop instead of
    // seeking past the end.
    r.seek(next < r.size() ? next : r.size());
    // The reader has already moved past a named entry, but the entry is not kept: the result holds
    // only the entries before it.
    if (typeNamed || nameNamed) {
      result.error = "the entry at offset " + std::to_string(start) +
                     " has a name instead of a number; only numbered resources are supported";
      return result;
    }
    // Only the very first entry is dropped, and only when it is empty with type 0 and name 0. A
    // later entry like that is kept, and so is a first entry that has data.
    if (first && dataSize == 0 && e.type == 0 && e.name == 0) {
      first = false;
      continue;
    }
    first = false;
    result.entries.push_back(std::move(e));
  }
  return result;
}

std::vector<uint8_t> writeResFile(const std::vector<cResEntry>& entries) {
  cByteWriter w(cEndian::little);
  // Every header is exactly 32 bytes (8 of sizes, 8 of numeric ids, a 16-byte tail), which is why
  // HeaderSize is the constant 32.
  auto entry = [&](const cResEntry& e, bool empty) {
    w.u32(static_cast<uint32_t>(e.data.size()));
    w.u32(32);
    w.u16(0xFFFF);
    w.u16(e.type);
    w.u16(0xFFFF);
    w.u16(e.name);
    w.u32(0);  // DataVersion
    // The leading empty entry is written with memory flags 0; real entries keep their own flags.
    w.u16(empty ? 0 : e.memoryFlags);
    w.u16(e.language);
    w.u32(0);  // Version
    w.u32(0);  // Characteristics
    w.bytes(e.data.data(), e.data.size());
    w.padTo(4);
  };
  // The fields of the leading entry are, in order, type, name, language, memory flags and data,
  // all zero or empty.
  entry(cResEntry{0, 0, 0, 0, {}}, true);
  for (const cResEntry& e : entries) entry(e, false);
  return w.release();
}

bool loadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // A file of known size in one read (a byte at a time takes seconds for a
  // program file of some megabytes); anything else as it comes.
  in.seekg(0, std::ios::end);
  // tellg returns -1 when the stream cannot tell a size, which sends a file of unknown size to the
  // else branch.
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size >= 0 && in) {
    out.resize(size_t(size));
    in.read(reinterpret_cast<char*>(out.data()), size);
    // Shrinks to the bytes actually read, in case the file got shorter after its size was taken.
    out.resize(size_t(in.gcount()));
    // A file that grew meanwhile: the rest as it comes.
    if (in.gcount() == size) out.insert(out.end(), std::istreambuf_iterator<char>(in), {});
  } else {
    // Clears the failure left by the seek, so the stream can still be read from its current place.
    in.clear();
    out.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Reading to the end sets eof and fail, which are expected; only bad() counts as a read error.
  if (in.bad()) {
    error = path + ": read error";
    return false;
  }
  return true;
}

bool saveFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  // trunc empties an existing file before anything is written.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The flush makes buffered write errors show up here, while the file is still open.
  if (!out.flush()) {
    error = path + ": write error";
    return false;
  }
  return true;
}
