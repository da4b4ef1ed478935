/*
 * Builds the shared test fixture from two sources: the .res files the build wrote, read and parsed
 * into templates, and an in-memory artwork library of one-colour frame sets, a point and help
 * texts. SetUp installs the fixture's own module and that library into the resource libraries,
 * resets the static counters and routes fatal exits into test failures. open() then pairs a
 * recording gadget, a cDialog and a headless host built from the chosen template. TearDown
 * destroys host, dialog and gadget in that order before releasing the libraries.
 */
#include "dialogs/dialogs_testing.h"

#include <cstring>

#include "dialogs/combotexts.h"
#include "graphics/hrencoder.h"
#include "base/byteio.h"

namespace dialogtest {

// A file that cannot be read records a non-fatal failure and yields no entries, so the calling
// test keeps running and fails on what it then misses.
std::vector<cResEntry> builtResources(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  std::string error;
  const std::string path = std::string(ZANBEL_DIALOG_BUILD_DIR) + "/" + fileName;
  if (!loadFileBytes(path, bytes, error)) {
    ADD_FAILURE() << path << ": " << error;
    return {};
  }
  // A damaged file is reported, but whatever entries were read are still returned.
  cResReadResult r = readResFile(bytes);
  EXPECT_TRUE(r.ok()) << r.error;
  return r.entries;
}

// Only type-5 entries are parsed; one that fails to parse is reported and skipped, and a later
// template with the same id replaces an earlier one.
std::map<uint16_t, cDialogTemplate> builtTemplates(const std::string& fileName) {
  std::map<uint16_t, cDialogTemplate> out;
  for (const cResEntry& e : builtResources(fileName)) {
    if (e.type != kDialogResourceType) continue;
    const auto t = parseDialogTemplate(e.data);
    EXPECT_TRUE(t.has_value()) << "dialog " << e.name;
    if (t) out[e.name] = *t;
  }
  return out;
}

namespace {

// Every pixel of a frame holds the one palette index given with it, so a test can tell from a
// single pixel which frame was drawn.
std::vector<uint8_t> frames(const std::vector<std::pair<cRect, uint8_t>>& list) {
  std::vector<cFramePicture> pictures;
  for (const auto& [rect, index] : list) {
    cFramePicture p;
    p.rect = rect;
    p.pixels.assign(static_cast<size_t>(rect.width() * rect.height()), index);
    pictures.push_back(p);
  }
  return encodeFrameSet(pictures).bytes;
}

// Each value becomes two little-endian bytes, cut to 16 bits, so a negative value wraps;
// words({10, 124}) gives 0A 00 7C 00, the point v = 10, h = 124.
std::vector<uint8_t> words(std::initializer_list<int> values) {
  std::vector<uint8_t> out(values.size() * 2);
  size_t i = 0;
  for (int v : values) byteio::putU16LE(&out[2 * i++], static_cast<uint16_t>(v));
  return out;
}

std::vector<uint8_t> zeroTerminated(const std::string& text) {
  std::vector<uint8_t> out(text.begin(), text.end());
  out.push_back(0);
  return out;
}

}  // namespace

// These counters are static because the preview and hook are plain functions with no gadget
// instance; they outlive each test, so SetUp sets them back to zero.
int cRecordingGadget::previews = 0;
int cRecordingGadget::hookRuns = 0;

cRecordingGadget::cRecordingGadget(int16_t number) {
  textNumber = number;
  bounds = cRect(0, 0, 20, 40);
  // Pin 0 in at the left edge, 1 in on the top edge, 2 out at the right edge.
  setPinsFromTable(words({3, 10, 1, kPinInput, 1, 20, kPinInput, 10, 39, kPinOutput}));
  previewCallback = countingPreview;
}

// The worksheet rectangle is cut by the clip and by the surface bounds first, so each row's memset
// stays inside the surface.
void cRecordingGadget::draw(CWinGDib& surface, const cRect& clip) {
  const cRect r = worksheetRect() & clip & surface.bounds();
  for (int y = r.top; y < r.bottom; ++y)
    std::memset(surface.pixelAddress(r.left, y), kGadgetIndex, static_cast<size_t>(r.width()));
}

// Each override only counts and then calls the base, so the dialog behaves as for a plain gadget.
void cRecordingGadget::loadDialog(cGadgetDialog& dialog) {
  ++loads;
  cGadget::loadDialog(dialog);
}

void cRecordingGadget::saveDialog(cGadgetDialog& dialog) {
  ++saves;
  cGadget::saveDialog(dialog);
}

void cRecordingGadget::settingsChanged(cGadgetDialog&) { ++changes; }

void cRecordingGadget::countingPreview(cGadgetDialog& dialog, cGadget& gadget) {
  ++previews;
  basePreview(dialog, gadget);
}

void cRecordingGadget::countingHook(cGadgetDialog&, cGadget&) { ++hookRuns; }

// Frame set 505 has four frames of the same size in four indices, so a test can tell which state
// of the toggle was drawn.
std::unique_ptr<cMemoryResourceModule> fixtureArtwork() {
  auto art = std::make_unique<cMemoryResourceModule>("ZBGADGET.DLL");
  art->add(1004, 504,
           frames({{cRect(-6, -13, 7, 1), kArrowIndex}, {cRect(-6, 0, 7, 14), kArrowIndex},
                   {cRect(0, 0, 17, 16), kBulbIndex}}));
  art->add(1004, 505,
           frames({{cRect(0, 0, 24, 28), kToggleIndex}, {cRect(0, 0, 24, 28), uint8_t(kToggleIndex + 1)},
                   {cRect(0, 0, 24, 28), uint8_t(kToggleIndex + 2)},
                   {cRect(0, 0, 24, 28), uint8_t(kToggleIndex + 3)}}));
  art->add(1004, 1234, frames({{cRect(0, 0, 10, 10), kPictureIndex}}));
  art->add(kPointResourceType, 1, words({10, 124}));
  art->add(kHelpLinkResourceType, 3001, words({3001, 0, 3001, 5001}));
  // The texts are single bytes in the program's 8-bit encoding, stored as they will be read.
  art->add(kHelpTextResourceType, 3001, zeroTerminated("Pr\xf8vedelen g\xf8r ingenting."));
  art->add(kHelpTextResourceType, 5001, zeroTerminated("Et godt r\xe5""d."));
  return art;
}

void DialogTest::SetUp() {
  // Throwing unwinds out of the code that asked for the fatal exit, so the test records a failure
  // instead of the process ending; the last scripted message is added to show what led there.
  setFatalExitHandler([this](const char* m) {
    ++fatalExits;
    ADD_FAILURE() << "fatal exit: " << (m ? m : "")
                  << (hp.scriptedUi().messages().empty() ? "" : hp.scriptedUi().messages().back().request.text);
    throw 0;
  });
  cRecordingGadget::previews = 0;
  cRecordingGadget::hookRuns = 0;

  auto ownModule = std::make_unique<cMemoryResourceModule>("zanbel");
  for (const cResEntry& e : builtResources("fixture.rc.res")) ownModule->add(e.type, e.name, e.data);
  ownModule->add(kComboTextResourceType, 3001,
                 comboTextBytes({{140, kMessageAddComboString, "Jorden"},
                                 {140, kMessageAddComboString, "M\xe5nen"},
                                 {141, kMessageAddComboString, "Hund"},
                                 {105, kMessageAddComboString, "ikke en liste"},
                                 {141, kMessageAddComboString, "Kat"}}));
  templates = builtTemplates("fixture.rc.res");
  // Without a sound library every sound is the program's silent one.
  ownModule->add(kSoundResourceType, 1, {0x80, 0x80, 0x80, 0x80});

  auto art = fixtureArtwork();
  // The raw pointers are taken before the moves empty the unique_ptrs; the resource libraries own
  // both modules from here on.
  own = ownModule.get();
  artwork = art.get();
  resourceLibraries().setOwn(std::move(ownModule));
  resourceLibraries().setGadgetLibrary(std::move(art));
}

// The host points at the dialog and the dialog was built on the gadget, so they go in this order
// before the libraries the drawing used.
void DialogTest::TearDown() {
  host.reset();
  dialog.reset();
  gadget.reset();
  resourceLibraries().release();
  setFatalExitHandler(nullptr);
}

// The ASSERT returns from open() at once when the template is missing. An existing gadget is kept,
// so a test can prepare it before opening; otherwise a new one gets the template id as its text
// number.
void DialogTest::open(uint16_t templateId, bool deliverPosted) {
  ASSERT_TRUE(templates.count(templateId)) << "no template " << templateId;
  if (!gadget) gadget = std::make_unique<cRecordingGadget>(static_cast<int16_t>(templateId));
  dialog = std::make_unique<cDialog>(*gadget, gadget->previewCallback);
  host = std::make_unique<cHeadlessDialogHost>(templates.at(templateId));
  host->open(*dialog, deliverPosted);
}

}  // namespace dialogtest
