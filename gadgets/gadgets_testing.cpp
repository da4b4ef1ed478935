/*
 * Provides the shared harness for gadget tests. SetUp installs a memory resource library, the
 * built artwork, and a sound library that answers every sound with one click. It fills a factory
 * with every real kind, lays the two fixture kinds over the codes they borrow, and makes the
 * headless runner whose worksheet the tests build on. Helpers place gadgets on a grid, wire them,
 * save and reload the invention so gadgets are rebuilt from records, run it in 5 ms cycles of the
 * virtual clock, check pin values of text inventions, and draw posed gadgets onto golden sheets;
 * TearDown takes it all down again.
 */
#include "gadgets/gadgets_testing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/resfile.h"
#include "gadgets/registry.h"
#include "graphics/golden.h"
#include "tools/invention/inventiontext.h"

namespace gadgettest {

namespace {

// Reads the artwork resource file once per process; a read error is recorded as a test failure,
// and the entries of whatever bytes were read are still returned.
const std::vector<cResEntry>& artworkEntries() {
  static const std::vector<cResEntry> entries = [] {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!loadFileBytes(ZANBEL_ARTWORK_RES, bytes, error)) ADD_FAILURE() << error;
    return readResFile(bytes).entries;
  }();
  return entries;
}

// The fixture kinds share a code with a real kind: a record with the
// fixture's mark is the fixture, anything else the real kind (or nothing,
// while that kind is not built). New fixtures are made by the tests directly.
template <class Fixture>
cKindMaker& realMaker() {
  // One saved maker per fixture class, holding the real kind's maker that enterFixture replaces in
  // the factory.
  static cKindMaker maker;
  return maker;
}

template <class Fixture>
void enterFixture(cGadgetFactory& f) {
  // This must run after the real kinds are registered, as SetUp does; otherwise the maker captured
  // here is empty and the code makes no real gadget.
  const cKindMaker* real = f.maker(Fixture::kCode);
  realMaker<Fixture>() = real ? *real : cKindMaker{};
  cKindMaker m;
  m.makeNew = [](cPoint dropPoint) -> std::unique_ptr<cGadget> {
    const cKindMaker& r = realMaker<Fixture>();
    // New gadgets from the factory are of the real kind; a fixture is only made new by
    // placeFixture.
    return r.makeNew ? r.makeNew(dropPoint) : nullptr;
  };
  m.fromRecord = [](const cGadgetRecord& record) -> std::unique_ptr<cGadget> {
    if (cFixtureKind::marked(record)) return std::make_unique<Fixture>(record);
    const cKindMaker& r = realMaker<Fixture>();
    // A record shorter than the real kind's record size gives no gadget, instead of being read
    // past its end.
    if (!r.fromRecord || record.body.size() < size_t(r.recordSize)) return nullptr;
    return r.fromRecord(record);
  };
  // The fixture's record is the common body; the real kind's may be longer.
  f.add(Fixture::kCode, m);
}

// The fixture kinds' pins: the source's output and the probe's input.
const uint8_t kSourcePins[] = {1, 0, 20, 0, 60, 0, 1, 0};
const uint8_t kProbePins[] = {1, 0, 20, 0, 0, 0, 0, 0};

}  // namespace

std::unique_ptr<cAskedModule> builtArtwork() {
  // Each entry's type, name and data go into an asking module, so tests can count which artwork
  // was looked up.
  auto m = std::make_unique<cAskedModule>("ZBGADGET.DLL");
  for (const cResEntry& e : artworkEntries()) m->add(e.type, e.name, e.data);
  return m;
}

// ---- modules ----

std::optional<std::span<const uint8_t>> cAskedModule::find(uint16_t type, uint16_t id) {
  // The request is noted before the lookup, so misses count too.
  asked_.emplace_back(type, id);
  return cMemoryResourceModule::find(type, id);
}

int cAskedModule::asked(uint16_t type, uint16_t id) const {
  return static_cast<int>(std::count(asked_.begin(), asked_.end(), std::pair{type, id}));
}

std::optional<std::span<const uint8_t>> cSoundLibrary::find(uint16_t type, uint16_t id) {
  // Built once: a wave header for 8 samples, then 8 bytes alternating 56 and 200.
  static const std::vector<uint8_t> click = [] {
    std::vector<uint8_t> s = waveHeader(8);
    for (int i = 0; i < 8; ++i) s.push_back(i % 2 ? 200 : 56);
    return s;
  }();
  // Called only to note the request; its lookup result is not used.
  cAskedModule::find(type, id);
  // Every id of the sound type gets the same click; any other type is not found.
  if (type != kSoundResourceType) return std::nullopt;
  return std::span<const uint8_t>(click);
}

// ---- fixture kinds ----

void enterFixtureKinds(cGadgetFactory& factory) {
  enterFixture<cTestSource>(factory);
  enterFixture<cTestProbe>(factory);
}

cFixtureKind::cFixtureKind(cTypeCode code, int16_t direction, uint8_t colour) : colour_(colour) {
  kind(code, direction);
}

cFixtureKind::cFixtureKind(cTypeCode code, int16_t direction, uint8_t colour, const cGadgetRecord& record)
    : cGadget(record), colour_(colour) {
  // cGadget reads the record first, then kind() sets the code, box and pins again, so those come
  // from the fixture and not from the record.
  kind(code, direction);
}

bool cFixtureKind::marked(const cGadgetRecord& record) {
  // texts[3] lies at 32 + 3 * 60 in the common body.
  constexpr size_t at = 32 + 3 * kTextLength;
  // The length check comes before memcmp, so a short record is never read past its end; sizeof
  // kMark counts the terminator too.
  return record.body.size() >= at + sizeof kMark && std::memcmp(&record.body[at], kMark, sizeof kMark) == 0;
}

void cFixtureKind::kind(cTypeCode code, int16_t direction) {
  // The mark in texts[3] is what makes a saved fixture come back as a fixture and not as the real
  // kind of its code.
  std::memcpy(settings.text(3), kMark, sizeof kMark);
  typeCode = code;
  bounds = cRect(0, 0, 40, 64);
  // Sources take the output pin table, probes the input one.
  setPinsFromTable(direction == kPinOutput ? std::span<const uint8_t>(kSourcePins) : kProbePins);
}

void cFixtureKind::draw(CWinGDib& surface, const cRect& clip) {
  // The area is clipped to the gadget, the clip and the surface, then each row is filled with the
  // single colour index, one byte a pixel.
  const cRect r = worksheetRect() & clip & surface.bounds();
  for (int y = r.top; y < r.bottom; ++y)
    std::memset(surface.pixelAddress(r.left, y), colour_, static_cast<size_t>(r.width()));
}

cTestSource::cTestSource(cPoint dropPoint) : cFixtureKind(kCode, kPinOutput, 28) { centreOn(dropPoint); }

cTestSource::cTestSource(const cGadgetRecord& record) : cFixtureKind(kCode, kPinOutput, 28, record) {
  // Reads back the text that set() wrote; %.17g and strtod bring a finite double back unchanged
  // and NaN back as NaN, so the reloaded source gives the value that was set.
  value = std::strtod(settings.text(0), nullptr);
}

void cTestSource::set(double x) {
  value = x;
  std::snprintf(settings.text(0), kTextLength, "%.17g", x);
}

cTestProbe::cTestProbe(cPoint dropPoint) : cFixtureKind(kCode, kPinInput, 29) { centreOn(dropPoint); }
cTestProbe::cTestProbe(const cGadgetRecord& record) : cFixtureKind(kCode, kPinInput, 29, record) {}

void cTestProbe::step() {
  // The input's value is copied every cycle, and each signal taken is counted together with the
  // run clock at that moment.
  value = inputValue(0);
  if (takeSignal(0)) {
    ++signals;
    signalTicks.push_back(runClock());
  }
}

void cTestProbe::reset() {
  // The base reset comes first, then the counters, so each run starts with no signals noted.
  cGadget::reset();
  signals = 0;
  signalTicks.clear();
}

// ---- the fixture ----

void GadgetTest::SetUp() {
  setMode(cMode::editing);
  // The virtual clock is set to a fixed time, so every test starts from the same clock.
  hp.virtualClock().set(100000);
  setFatalExitHandler([](const char* m) {
    ADD_FAILURE() << "fatal exit: " << (m ? m : "");
    // Throwing stops the code that asked for a fatal exit instead of letting it end the test
    // program; the failure has already been recorded.
    throw 0;
  });

  resourceLibraries().setOwn(std::make_unique<cMemoryResourceModule>("zanbel"));
  auto art = builtArtwork();
  // The raw pointer is kept before ownership moves to the resource libraries, which hold the
  // module until TearDown releases them.
  artwork = art.get();
  resourceLibraries().setGadgetLibrary(std::move(art));
  auto snd = std::make_unique<cSoundLibrary>();
  sounds = snd.get();
  resourceLibraries().setSoundLibrary(std::move(snd));
  soundEngine = std::make_unique<cSoundEngine>();
  soundOutput = std::make_unique<cSoundOut>(*soundEngine);

  cGadgetFactory& f = gadgetFactory();
  // Clearing first removes kinds left by an earlier test; the real kinds go in before the fixtures
  // so that enterFixture can capture them.
  f.clear();
  registerGadgetKinds(f);
  enterFixtureKinds(f);

  runner = std::make_unique<cInventionRunner>(hp.virtualClock(), hp.scriptedInput());
  ws = &runner->worksheet();
}

void GadgetTest::TearDown() {
  // The runner and its worksheet go first, before the sound engine, the factory and the resources
  // its gadgets were made from; the mode and fatal handler are then put back for the next test.
  runner.reset();
  ws = nullptr;
  soundOutput.reset();
  soundEngine.reset();
  setMode(cMode::editing);
  gadgetFactory().clear();
  cGadget::releaseSharedPictures();
  resourceLibraries().release();
  setFatalExitHandler(nullptr);
}

cGadget* GadgetTest::place(cTypeCode code) {
  std::unique_ptr<cGadget> g = mNewGadget(ws, code, nextPlace(), {}, false);
  cGadget* p = g.get();
  // EXPECT rather than ASSERT, so the caller receives null and decides what to do.
  EXPECT_NE(p, nullptr) << "the factory cannot make " << typeCodeText(code);
  if (p) ws->addGadget(std::move(g));
  return p;
}

cPoint GadgetTest::nextPlace() {
  // A grid of 5 x 4 places, 135 by 120 pixels, inside the worksheet's border.
  const int n = placed_++ % 20;
  // placed_ counts every placement and wraps at 20; for n = 7 the point is (75 + 1 * 120, 85 + 2 *
  // 135) = (195, 355), the first coordinate being down, as in click().
  return cPoint(75 + (n / 5) * 120, 85 + (n % 5) * 135);
}

template <class Fixture>
Fixture* GadgetTest::placeFixture() {
  // Made directly and not through the factory, whose makeNew gives the real kind.
  auto g = std::make_unique<Fixture>(nextPlace());
  Fixture* p = g.get();
  ws->addGadget(std::move(g));
  return p;
}

cTestSource* GadgetTest::source(double value) {
  auto* s = placeFixture<cTestSource>();
  s->set(value);
  return s;
}

cTestProbe* GadgetTest::probe() { return placeFixture<cTestProbe>(); }

cConnection* GadgetTest::wire(cGadget* from, int outputPin, cGadget* to, int inputPin) {
  auto w = std::make_unique<cConnection>(from, uint16_t(outputPin), to, uint16_t(inputPin));
  // Both ends are attached before the worksheet takes ownership of the wire.
  w->attachEnds();
  cConnection* p = w.get();
  ws->addWire(std::move(w));
  return p;
}

cRig GadgetTest::rig(cTypeCode kind, const std::vector<std::optional<double>>& inputs,
                     const std::function<void(cGadget&)>& setUp) {
  cRig r;
  r.gadget = place(kind);
  if (!r.gadget) return r;
  if (setUp) setUp(*r.gadget);
  // At most two inputs get sources; a null entry leaves that input unwired.
  for (size_t i = 0; i < inputs.size() && i < 2; ++i) {
    if (!inputs[i]) continue;
    r.in[i] = source(*inputs[i]);
    wire(r.in[i], 0, r.gadget, static_cast<int>(i));
  }
  r.out = probe();
  // The probe listens on the gadget's last pin.
  wire(r.gadget, r.gadget->pinCount - 1, r.out, 0);
  // Ids are taken before reloadImage because loading rebuilds every gadget; 0 stands for an input
  // with no source.
  const uint32_t keys[] = {r.gadget->id, r.in[0] ? r.in[0]->id : 0, r.in[1] ? r.in[1]->id : 0, r.out->id};
  reloadImage();
  r.gadget = ws->gadgetByKey(keys[0]);
  for (int i = 0; i < 2; ++i) r.in[i] = keys[1 + i] ? dynamic_cast<cTestSource*>(ws->gadgetByKey(keys[1 + i])) : nullptr;
  r.out = dynamic_cast<cTestProbe*>(ws->gadgetByKey(keys[3]));
  return r;
}

void GadgetTest::reloadImage() {
  const std::vector<uint8_t> image = writeInvention(*ws);
  cReadReport report;
  // Any note from the reader is a failure, since it means part of the saved image was skipped.
  EXPECT_TRUE(runner->load(image, &report));
  for (const cReadNote& n : report.notes)
    ADD_FAILURE() << "the reader skipped part of the invention: note " << int(n.kind) << " at " << n.offset;
}

std::vector<uint8_t> inventionFromText(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!loadFileBytes(path, bytes, error)) {
    ADD_FAILURE() << error;
    return {};
  }
  const cInventionTextResult r = compileInventionText(std::string(bytes.begin(), bytes.end()));
  // A compile error is recorded, but the image is still returned.
  if (!r.ok()) ADD_FAILURE() << path << ": " << r.error;
  return r.image;
}

void GadgetTest::loadText(const std::string& name) {
  const std::vector<uint8_t> image = inventionFromText(std::string(ZANBEL_TESTDATA_DIR) + "/gadgets/" + name + ".txt");
  cReadReport report;
  // ASSERT stops the test when the image does not load at all; each lesser note is recorded as its
  // own failure.
  ASSERT_TRUE(runner->load(image, &report));
  for (const cReadNote& n : report.notes) ADD_FAILURE() << name << ": " << describeReadNote(n);
}

cPinValue GadgetTest::valueOf(uint32_t key, int pin) {
  for (const cPinValue& v : runner->values())
    if (v.key == key && v.pin == pin) return v;
  ADD_FAILURE() << "no output pin " << pin << " on gadget " << std::hex << key;
  return {};
}

void GadgetTest::checkInvention(const cInventionCase& c) {
  loadText(c.file);
  // Forgetting earlier sound requests makes sounds->played count only this run.
  sounds->forget();
  cRunPlan plan;
  plan.milliseconds = c.ms;
  plan.cycleMs = 5;
  plan.clicks = c.clicks;
  plan.keys = c.keys;
  runner->run(plan);
  for (const cWant& w : c.wants) {
    const uint32_t key = 0xFF000000u | uint32_t(w.gadget);
    SCOPED_TRACE("gadget " + std::to_string(w.gadget) + " pin " + std::to_string(w.pin));
    const cPinValue v = valueOf(key, w.pin);
    // Boolean pins compare as 1 or 0.
    const double got = v.kind == cPinValue::boolean ? (v.flag ? 1.0 : 0.0) : v.value;
    // The tolerance is relative: a want of 2.0 with 0.01 allows 1.98 ... 2.02, and a want of 0
    // allows no difference.
    if (w.tolerance > 0) EXPECT_NEAR(got, w.value, std::fabs(w.value) * w.tolerance);
    else EXPECT_EQ(got, w.value);
    const cGadget* g = ws->gadgetByKey(key);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->inputError, w.error);
  }
}

// ---- golden sheets ----

std::vector<cPose> animation(const cPose& setting) {
  std::vector<cPose> row;
  // Eight poses for steps 0 ... 7 and a ninth in error, each applying the setting first so that
  // the step or the error is set last.
  for (uint8_t step = 0; step < 8; ++step)
    row.push_back([=](cGadget& g) {
      setting(g);
      g.animationStep = step;
    });
  row.push_back([=](cGadget& g) {
    setting(g);
    g.inputError = true;
  });
  return row;
}

cPose value(int32_t v) {
  return [=](cGadget& g) { g.integerValue = v; };
}

::testing::AssertionResult GadgetTest::sheetMatches(const std::string& name, cTypeCode code,
                                                    const std::vector<std::vector<cPose>>& rows) {
  constexpr int kGap = 6;
  std::unique_ptr<cGadget> probe = mNewGadget(ws, code, {0, 0}, {}, false);
  // A probe gadget sets the cell size; a code the factory cannot make fails the match.
  if (!probe) return ::testing::AssertionFailure() << "no kind " << typeCodeText(code);
  const cRect b = probe->bounds;
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  const int cellW = b.width() + kGap, cellH = b.height() + kGap;
  // With kGap 6, a kind 40 wide in 3 columns gives a sheet 3 * 46 + 6 = 144 wide, and the rows
  // give the height the same way.
  CWinGDib sheet(static_cast<int>(columns) * cellW + kGap, static_cast<int>(rows.size()) * cellH + kGap, +1);
  sheet.fill(nearestIndex(rgb(0xcc, 0xcc, 0xcc)));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      // Each pose gets a fresh gadget, so no state from one cell carries into the next.
      std::unique_ptr<cGadget> g = mNewGadget(ws, code, {0, 0}, {}, false);
      rows[r][c](*g);
      // The row offset comes first, as cPoint takes down before across; subtracting the bounds'
      // top and left puts each gadget's corner at its cell.
      const cPoint at(kGap + static_cast<int>(r) * cellH - b.top, kGap + static_cast<int>(c) * cellW - b.left);
      g->drawAt(sheet, at, false);
    }
  return gfxtest::matchesGolden(name, sheet, builtInProgramPalette(), "gadgets");
}

void GadgetTest::cycle(uint32_t ms) {
  // The clock is advanced before the cycle, so the cycle sees the new time.
  hp.virtualClock().advance(ms);
  runCycle();
}

void GadgetTest::runFor(uint32_t ms) {
  if (isEditing()) startRun();
  // Cycles are counted in 5 ms steps, rounded up: 12 ms gives three cycles, and 0 gives none but
  // still starts the run.
  for (uint32_t t = 0; t < ms; t += 5) cycle(5);
}

}  // namespace gadgettest
