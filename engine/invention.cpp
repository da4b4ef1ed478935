/*
 * Turns a worksheet's gadgets, wires, background and tray limits into one "Gadf" container image
 * and back. Reading runs cReader over walkChunks: a memory check before each chunk, then "numG",
 * "back" and "conn" get their own handling and every other id is read as a gadget. Gadgets are
 * entered in a key map as they are read, and a wire's ends are looked up in that map, so a wire
 * can only attach to gadgets whose chunks came before it; the writer emits all gadgets before any
 * wire. Writing first sizes the image with inventionSize, then fills it in the same order.
 */
#include "engine/invention.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/connection.h"
#include "engine/factory.h"
#include "engine/gadget.h"
#include "engine/memoryprobe.h"
#include "engine/undo.h"
#include "engine/worksheet.h"
#include "shell/core/alert.h"
#include "base/byteio.h"

namespace {

// Each chunk starts with a 4-byte id and a 4-byte big-endian body length.
constexpr size_t kChunkHeader = 8;

// Chunk ids as the four bytes lie in the file.
bool idIs(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Builds the type code from the four raw id bytes in file order; putId below is its inverse.
cTypeCode codeAt(const uint8_t* p) { return makeTypeCode(char(p[0]), char(p[1]), char(p[2]), char(p[3])); }

void putId(uint8_t* p, cTypeCode code) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(typeCodeChar(code, i));
}

// A current wire record is the fixed part plus 4 bytes (two 16-bit coordinates) per knot, so a
// wire with 3 knots takes kWireRecordBase + 12 bytes.
size_t wireRecordSize(const cConnection& w) { return kWireRecordBase + 4 * size_t(w.knots.count()); }

// Only these four numbers are accepted; read replaces any other with kBackgroundNone.
bool knownBackground(uint16_t n) {
  return n == kBackgroundNone || n == kBackgroundSand || n == kBackgroundWaves || n == kBackgroundSteel;
}

// Reads one image into a worksheet; used once per image, since the key map and version belong to
// that image.
class cReader {
 public:
  cReader(cWorksheetPane& ws, std::span<const uint8_t> image, bool quiet, cReadReport* report)
      : ws_(ws), image_(image), quiet_(quiet), report_(report) {}

  size_t read();

 private:
  // Notes are kept only when the caller passed a report.
  void note(cReadNote::Kind kind, size_t offset, cTypeCode id, uint32_t detail = 0, uint32_t detail2 = 0) {
    if (report_) report_->notes.push_back({kind, offset, id, detail, detail2});
  }
  // The alert number is shown unless the read is quiet.
  void alert(int n) {
    if (!quiet_) cAlert().show(n);
  }
  void readGadget(size_t at, cTypeCode code, std::span<const uint8_t> body);
  void readWire(size_t at, std::span<const uint8_t> body);
  // The gadget and pin a wire end names, or null when it stays unattached.
  cGadget* wireEnd(size_t at, uint32_t key, uint16_t pin, uint32_t end);

  cWorksheetPane& ws_;
  std::span<const uint8_t> image_;
  bool quiet_;
  cReadReport* report_;
  // Taken from the "fver" chunk in read; readWire depends on it to choose the record layout.
  uint16_t version_ = 0;
  // The gadgets of this image by key; the first gadget with a key keeps it.
  std::unordered_map<uint32_t, cGadget*> byKey_;
};

size_t cReader::read() {
  // Not a container: nothing on the worksheet is touched and 0 is returned.
  if (!isInventionImage(image_, &version_)) {
    note(cReadNote::notAnInvention, 0, 0);
    alert(7);
    return 0;
  }
  ws_.fileVersion = version_;
  if (report_) report_->version = version_;
  // Offset 12 is where the "fver" chunk starts; an unknown version is noted and alerted, but
  // reading goes on.
  if (version_ == 0 || version_ > kFileVersion) {
    note(cReadNote::unknownVersion, 12, "fver"_tc, version_);
    alert(7);
  }
  bool memoryGone = false;
  cChunkView pastEnd;
  // An offset of 0 means the image was not cut short, because walkChunks only ever sets pastEnd at
  // an offset past the "fver" chunk.
  pastEnd.offset = 0;
  const size_t reached = walkChunks(image_, [&](const cChunkView& c) {
    // The probe runs before each chunk is handled; returning false stops the walk at that chunk.
    if (!memoryProbe(undoStore().size())) {
      note(cReadNote::outOfMemory, c.offset, c.id);
      memoryGone = true;
      return false;
    }
    if (c.is("numG")) {
      // The body should hold a count and 6 bytes per entry, so a count of 3 needs 2 + 18 = 20
      // bytes; a short body is only noted, since the limits reader stops at the body's end.
      if (c.body.size() < 2 || c.body.size() < 2 + 6 * size_t(byteio::getU16BE(c.body.data())))
        note(cReadNote::shortChunk, c.offset, c.id);
      ws_.limits.read(c.body);
    } else if (c.is("back")) {
      if (c.body.size() < 2) {
        note(cReadNote::shortChunk, c.offset, c.id);
      } else {
        const uint16_t number = byteio::getU16BE(c.body.data());
        if (!knownBackground(number)) note(cReadNote::badBackground, c.offset, c.id, number);
        ws_.setBackgroundQuietly(knownBackground(number) ? number : uint16_t(kBackgroundNone));
      }
    } else if (c.is("conn")) {
      readWire(c.offset, c.body);
    } else {
      // Any id not named above is taken as a gadget's type code.
      readGadget(c.offset, c.id, c.body);
    }
    return true;
  }, &pastEnd);
  // Out of memory: the worksheet is emptied, the report's counts are reset to match, and 0 is
  // returned even though walkChunks reached some offset.
  if (memoryGone) {
    alert(10);
    ws_.removeEverything();
    if (report_) report_->gadgets = report_->wires = 0;
    return 0;
  }
  if (pastEnd.offset) {
    // A file cut short: what was whole stays, and the user hears that the
    // file could not be read to its end.
    note(cReadNote::chunkPastEnd, pastEnd.offset, pastEnd.id, uint32_t(pastEnd.body.size()));
    alert(3);
  }
  return reached;
}

// Checks run in this order: the code must name a kind, the body must be as long as the maker's
// record (or the generic record when there is no maker), and only then must a maker exist. The key
// is read first only so the notes can carry it; it is 0 for a body shorter than 4 bytes.
void cReader::readGadget(size_t at, cTypeCode code, std::span<const uint8_t> body) {
  if (!kindByCode(code)) {
    note(cReadNote::unknownKind, at, code);
    return;
  }
  const cKindMaker* maker = gadgetFactory().maker(code);
  const uint32_t key = body.size() >= 4 ? byteio::getU32BE(body.data()) : 0;
  const size_t needed = maker ? size_t(maker->recordSize) : size_t(kGadgetRecordSize);
  if (body.size() < needed) {
    note(cReadNote::gadgetTooShort, at, code, uint32_t(body.size()), uint32_t(needed));
    return;
  }
  if (!maker) {
    note(cReadNote::kindNotAvailable, at, code, key);
    return;
  }
  std::unique_ptr<cGadget> g = mNewGadget(&ws_, code, cPoint(), body, true);
  if (!g) {
    note(cReadNote::kindNotAvailable, at, code, key);
    return;
  }
  // A gadget with a duplicate key is still added, but the map keeps the first one, so wires naming
  // that key attach to the first.
  if (!byKey_.emplace(g->id, g.get()).second) note(cReadNote::duplicateKey, at, code, g->id);
  ws_.addGadget(std::move(g));
  if (report_) ++report_->gadgets;
}

// The end number (0 source, 1 target) goes into the note so a report can tell which end failed.
cGadget* cReader::wireEnd(size_t at, uint32_t key, uint16_t pin, uint32_t end) {
  auto it = byKey_.find(key);
  if (it == byKey_.end()) {
    note(cReadNote::wireEndMissing, at, "conn"_tc, end, key);
    return nullptr;
  }
  cGadget* g = it->second;
  if (!g->validPin(pin)) {
    note(cReadNote::wirePinInvalid, at, "conn"_tc, end, pin);
    return nullptr;
  }
  // One wire to a pin: a second one would leave the first pointing at a pin
  // that no longer knows it.
  if (g->wireAt(pin)) {
    note(cReadNote::wirePinTaken, at, "conn"_tc, end, pin);
    return nullptr;
  }
  return g;
}

void cReader::readWire(size_t at, std::span<const uint8_t> body) {
  // Versions 1 and 2 use the shorter record without the lock flag and knots.
  const bool old = version_ <= 2;
  const size_t base = old ? kWireRecordOld : kWireRecordBase;
  if (body.size() < base) {
    note(cReadNote::wireTooShort, at, "conn"_tc, uint32_t(body.size()), uint32_t(base));
    return;
  }
  // Record layout: source key at 0, target key at 4, source pin at 8, target pin at 10, lock flag
  // at 12, knot count at 14, knots from kWireRecordBase.
  const uint8_t* b = body.data();
  const uint16_t knotCount = old ? 0 : byteio::getU16BE(b + 14);
  // The second check covers the knots the count promises: a count of 2 needs base + 8 bytes.
  if (body.size() < base + 4 * size_t(knotCount)) {
    note(cReadNote::wireTooShort, at, "conn"_tc, uint32_t(body.size()), uint32_t(base + 4 * size_t(knotCount)));
    return;
  }
  const uint16_t sourcePin = byteio::getU16BE(b + 8), targetPin = byteio::getU16BE(b + 10);
  // Both ends are looked up before attachEnds runs, so the target's lookup cannot see the source's
  // claim on a pin.
  cGadget* source = wireEnd(at, byteio::getU32BE(b), sourcePin, 0);
  cGadget* target = wireEnd(at, byteio::getU32BE(b + 4), targetPin, 1);
  // That is why a wire from a pin to the same pin is caught here: its target end is dropped as a
  // taken pin.
  if (source && source == target && sourcePin == targetPin) {
    note(cReadNote::wirePinTaken, at, "conn"_tc, 1, targetPin);
    target = nullptr;
  }
  // An unattached end keeps pin 0, matching what the writer stores for it.
  auto wire = std::make_unique<cConnection>(source, source ? sourcePin : uint16_t(0), target,
                                            target ? targetPin : uint16_t(0));
  if (!old) {
    wire->locked = b[12] != 0;
    for (uint16_t i = 0; i < knotCount; ++i) {
      const uint8_t* k = b + kWireRecordBase + 4 * size_t(i);
      // Each knot is stored vertical first, then horizontal, as the writer puts it.
      wire->appendKnot(cPoint(int16_t(byteio::getU16BE(k)), int16_t(byteio::getU16BE(k + 2))));
    }
  }
  wire->attachEnds();
  // A loose end is drawn where the wire still is: at its nearest knot, or at
  // the other end, rather than at the worksheet's corner.
  if (!source || !target) {
    const bool knots = !wire->knots.isEmpty();
    // When both ends are loose the second assignment wins, so freeEnd follows the target rule.
    if (!source) wire->freeEnd = knots ? wire->knots.head()->data->point : wire->targetPoint();
    if (!target) wire->freeEnd = knots ? wire->knots.tail()->data->point : wire->sourcePoint();
  }
  ws_.addWire(std::move(wire));
  if (report_) ++report_->wires;
}

}  // namespace

// Compares exactly four characters, so the argument must hold at least four.
bool cChunkView::is(const char* fourLetters) const { return id == makeTypeCode(std::string_view(fourLetters, 4)); }

bool isInventionImage(std::span<const uint8_t> image, uint16_t* version) {
  const uint8_t* p = image.data();
  // 22 bytes hold "FORM", the length, "Gadf", the "fver" id, its length and the 2-byte version at
  // offset 20; the "fver" length field is not checked here.
  if (image.size() < 22 || !idIs(p, "FORM") || !idIs(p + 8, "Gadf") || !idIs(p + 12, "fver")) return false;
  if (version) *version = byteio::getU16BE(p + 20);
  return true;
}

size_t walkChunks(std::span<const uint8_t> image, const std::function<bool(const cChunkView&)>& visit,
                  cChunkView* pastEnd) {
  if (!isInventionImage(image)) return 0;
  const uint8_t* p = image.data();
  const size_t length = image.size();
  // The walk starts after "fver", using its declared length: with the usual length 2 the first
  // chunk visited is at 12 + 8 + 2 = 22.
  size_t offset = 12 + kChunkHeader + size_t(byteio::getU32BE(p + 16));
  while (offset < length) {
    const uint8_t* chunk = p + offset;
    // Fewer than 8 bytes left: pastEnd gets id 0 and the leftover bytes as its body.
    if (length - offset < kChunkHeader) {
      // Bytes left over that cannot even hold a chunk's header.
      if (pastEnd) *pastEnd = {offset, 0, image.subspan(offset)};
      break;
    }
    const size_t bodyLength = byteio::getU32BE(chunk + 4);
    cChunkView view{offset, codeAt(chunk), {}};
    // Subtracting from length - offset, known to be at least 8, keeps the test from overflowing
    // for a huge declared length.
    if (bodyLength > length - offset - kChunkHeader) {
      // The chunk runs past the end: it and whatever follows are not read.
      if (pastEnd) {
        *pastEnd = view;
        pastEnd->body = image.subspan(offset + kChunkHeader);
      }
      break;
    }
    view.body = image.subspan(offset + kChunkHeader, bodyLength);
    // When visit stops the walk, the offset returned is that chunk's start, not its end.
    if (!visit(view)) return offset;
    offset += kChunkHeader + bodyLength;
  }
  // The offset can start beyond the image when "fver" declares a large length; a 30-byte image
  // whose "fver" claims 1000 bytes returns 30.
  return std::min(offset, length);
}

bool cReadReport::has(cReadNote::Kind k) const {
  return std::any_of(notes.begin(), notes.end(), [k](const cReadNote& n) { return n.kind == k; });
}

size_t inventionSize(const cWorksheetPane& ws) {
  // The empty size is the 12-byte header plus the 10-byte "fver" and 10-byte "back" chunks: 12 +
  // 10 + 10 = 32.
  size_t size = kEmptyInventionSize;
  // A negative record size counts as 0 here and in the writer, so both agree on the size.
  for (cGadget* g : ws.gadgets) size += kChunkHeader + size_t(std::max(g->recordSize(), 0));
  for (const cConnection* w : ws.wires) size += kChunkHeader + wireRecordSize(*w);
  if (ws.limits.limitCount() > 0) size += kChunkHeader + ws.limits.chunkSize();
  return size;
}

size_t writeInvention(cWorksheetPane& ws, std::span<uint8_t> buffer) {
  const size_t size = inventionSize(ws);
  // A buffer too small is left unwritten.
  if (buffer.size() < size) return 0;
  uint8_t* p = buffer.data();
  std::memcpy(p, "FORM", 4);
  std::memcpy(p + 8, "Gadf", 4);
  std::memcpy(p + 12, "fver", 4);
  byteio::putU32BE(p + 16, 2);
  byteio::putU16BE(p + 20, kFileVersion);
  std::memcpy(p + 22, "back", 4);
  byteio::putU32BE(p + 26, 2);
  byteio::putU16BE(p + 30, ws.backgroundNumber());
  // Chunks after "back" start at 32, right after the fixed part written above.
  size_t at = kEmptyInventionSize;

  // Every gadget of the file needs a key of its own, with the top byte 0xFF.
  std::unordered_set<uint32_t> used;
  used.reserve(ws.gadgets.count());
  // Written from the list's back to its front; the reader adds each gadget at the front, so the
  // list's order survives the round trip.
  for (auto* n = ws.gadgets.tail(); n; n = n->previous) {
    cGadget* g = n->data;
    while ((g->id >> 24) != 0xFF || !used.insert(g->id).second) g->id = cGadget::freshKey();
    const int record = std::max(g->recordSize(), 0);
    putId(p + at, g->typeCode);
    byteio::putU32BE(p + at + 4, uint32_t(record));
    const std::span<uint8_t> body(p + at + kChunkHeader, size_t(record));
    // The body is zeroed first so bytes the gadget's own writer leaves alone are 0.
    std::memset(body.data(), 0, body.size());
    g->writeRecord(body);
    at += kChunkHeader + size_t(record);
  }
  for (auto* n = ws.wires.tail(); n; n = n->previous) {
    const cConnection& w = *n->data;
    const size_t record = wireRecordSize(w);
    uint8_t* b = p + at + kChunkHeader;
    std::memcpy(p + at, "conn", 4);
    byteio::putU32BE(p + at + 4, uint32_t(record));
    // Wires are written after every gadget has its final key, so the keys here match the gadget
    // chunks.
    byteio::putU32BE(b, w.source ? w.source->id : 0);
    byteio::putU32BE(b + 4, w.target ? w.target->id : 0);
    byteio::putU16BE(b + 8, w.source ? w.sourcePin : 0);
    byteio::putU16BE(b + 10, w.target ? w.targetPin : 0);
    b[12] = w.locked ? 1 : 0;
    // The byte after the lock flag is padding, written as 0.
    b[13] = 0;
    byteio::putU16BE(b + 14, w.knots.count());
    size_t k = kWireRecordBase;
    for (const cKnot* knot : w.knots) {
      byteio::putU16BE(b + k, uint16_t(knot->point.v));
      byteio::putU16BE(b + k + 2, uint16_t(knot->point.h));
      k += 4;
    }
    at += kChunkHeader + record;
  }
  // Same condition as in inventionSize, so the size computed there stays exact.
  if (ws.limits.limitCount() > 0) {
    std::memcpy(p + at, "numG", 4);
    byteio::putU32BE(p + at + 4, uint32_t(ws.limits.chunkSize()));
    ws.limits.write(std::span<uint8_t>(p + at + kChunkHeader, ws.limits.chunkSize()));
    at += kChunkHeader + ws.limits.chunkSize();
  }
  // The FORM length counts everything after its own field: the total less 8.
  byteio::putU32BE(p + 4, uint32_t(at - 8));
  return at;
}

std::vector<uint8_t> writeInvention(cWorksheetPane& ws) {
  std::vector<uint8_t> out(inventionSize(ws));
  // The vector starts at the computed size and is then trimmed to what was written.
  out.resize(writeInvention(ws, out));
  return out;
}

size_t readInvention(cWorksheetPane& ws, std::span<const uint8_t> image, bool quiet, cReadReport* report) {
  return cReader(ws, image, quiet, report).read();
}
