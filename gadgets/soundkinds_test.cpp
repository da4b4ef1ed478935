// The sound gadgets in small inventions, with a sound library of real waves
// and the test wave devices as microphone and loudspeaker.
#include "gadgets/soundkinds.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "base/resfile.h"
#include "gadgets/gadgets_testing.h"
#include "graphics/frameset.h"
#include "platform/headless/wavetest.h"
#include "sound/waveimport.h"
#include "tools/synth/sounds.h"

using namespace gadgettest;

namespace {

// The id of a sound the test library reports as absent, so an animal source pointed at it has
// nothing to play.
constexpr uint16_t kMissingHen = 202;
// The sound id the test library answers with the long ramp wave.
constexpr uint16_t kLongChord = 309;
// The length of that ramp; the transformer cases expect it back unchanged unless reversal cuts it
// to kReverseSamples.
constexpr uint32_t kLongSamples = 50000;

// The test library, except: the hen is missing, the chord is 50000 samples
// long (a ramp, so that its order shows), and the tones are the library's own.
class cWaveLibrary : public cSoundLibrary {
 public:
  // Asks the base library first and returns its answer for any type other than sound. For sounds,
  // the hen id yields nothing, four ids yield the waves built below, and every other id falls back
  // to the base answer.
  std::optional<std::span<const uint8_t>> find(uint16_t type, uint16_t id) override {
    const auto clickOrNothing = cSoundLibrary::find(type, id);
    if (type != kSoundResourceType) return clickOrNothing;
    if (id == kMissingHen) return std::nullopt;
    if (id == kLongChord) return std::span<const uint8_t>(long_);
    if (id == kSndSpeakerTone) return std::span<const uint8_t>(speakerTone_);
    if (id == kSndSpeakerEighth) return std::span<const uint8_t>(speakerEighth_);
    if (id == kSndTone) return std::span<const uint8_t>(tone_);
    return clickOrNothing;
  }

 private:
  // Builds a wave image: the header for n samples, followed by sample(i) for each i from 0 to n-1.
  static std::vector<uint8_t> wave(uint32_t n, uint8_t (*sample)(uint32_t)) {
    std::vector<uint8_t> w = waveHeader(n);
    for (uint32_t i = 0; i < n; ++i) w.push_back(sample(i));
    return w;
  }
  // The ramp repeats every 251 samples, so sample 0 is 0 and sample 39999 is 90 (39999 - 159*251);
  // a reversed copy therefore differs visibly at its ends.
  std::vector<uint8_t> long_ = wave(kLongSamples, [](uint32_t i) { return static_cast<uint8_t>(i % 251); });
  // The tones are synthesized once for each library object and returned by reference on every
  // find.
  std::vector<uint8_t> speakerTone_ = waveImage(synth::makeSound(kSndSpeakerTone));
  std::vector<uint8_t> speakerEighth_ = waveImage(synth::makeSound(kSndSpeakerEighth));
  std::vector<uint8_t> tone_ = waveImage(synth::makeSound(kSndTone));
};

class SoundKinds : public GadgetTest {
 protected:
  // The test library is installed before any sound is looked up. The raw pointer goes into sounds
  // before ownership moves to the resource libraries, so it stays usable while they keep the
  // library.
  void SetUp() override {
    GadgetTest::SetUp();
    auto library = std::make_unique<cWaveLibrary>();
    sounds = library.get();
    resourceLibraries().setSoundLibrary(std::move(library));
    // From here on the platform reaches the test devices; TearDown unhooks them.
    hp.setWaveDevices(&devices);
    loadToneSample();
  }
  // Stops the sound engine before the devices are unhooked, and runs the base teardown last.
  void TearDown() override {
    soundEngine->stopEngine();
    hp.setWaveDevices(nullptr);
    GadgetTest::TearDown();
  }
  // Upward crossings of the silence line per second in the samples.
  static double frequencyOf(const std::vector<uint8_t>& s) {
    // Counts each sample that is at or above kSilence right after one below it; first and last
    // hold the positions of the first and last such crossings.
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = 1; i < s.size(); ++i)
      if (s[i - 1] < kSilence && s[i] >= kSilence) {
        if (!crossings) first = i;
        last = i;
        ++crossings;
      }
    // Crossings minus one full cycles span last-first samples: 11 crossings over 250 samples give
    // 10 cycles, that is kSampleRate*10/250 per second. With fewer than two crossings there is no
    // cycle to measure, and the result is 0.
    return crossings > 1 ? (crossings - 1) * double(kSampleRate) / double(last - first) : 0.0;
  }

  // The devices run on the harness's virtual clock, so runFor advances their playback and
  // recording unless followClock is turned off.
  cTestWaveDevices devices{hp.virtualClock()};
};

}  // namespace

// For each source kind: nothing is offered while input 0 is 0. Once it is 1, a sound of the given
// sample count appears and the output signals once. A signal on the input is passed on by every
// kind except the tape. When the input returns to 0, the sound disappears.
TEST_F(SoundKinds, SourcesOfferTheirSoundWhileTheirInputIsOn) {
  const struct {
    cTypeCode code;
    int entry;
    uint32_t count;  // samples of the sound offered
    bool passesSignals;
  } cases[] = {{"AnSd"_tc, 0, 8, true}, {"AnSd"_tc, 3, 8, true}, {"MsSd"_tc, 9, kLongSamples, true},
               {"Fork"_tc, 0, 4410, true}, {"Tape"_tc, 0, kTapeSamples, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(typeCodeText(c.code));
    ws->removeEverything();
    // Input 0 starts at 0.0, and setting 0 picks the entry of the list.
    cRig r = rig(c.code, {0.0}, [&](cGadget& g) { g.settings.values[0] = c.entry; });
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.gadget->hasSoundOutput(1));
    runFor(100);
    EXPECT_EQ(r.gadget->soundOutput(1), nullptr) << "input 0 offers nothing";
    EXPECT_EQ(r.out->signals, 0);
    r.in[0]->set(1);
    runFor(100);
    const cSoundRecord* s = r.gadget->soundOutput(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, c.count);
    EXPECT_EQ(r.out->signals, 1) << "turning on signals once";
    r.in[0]->emit();
    runFor(20);
    EXPECT_EQ(r.out->signals, c.passesSignals ? 2 : 1) << "a signal on the input passes on";
    r.in[0]->set(0);
    runFor(50);
    EXPECT_EQ(r.gadget->soundOutput(1), nullptr);
    stop();
  }
}

// The setting is the hen's offset in the animal list, which the test library reports as missing;
// the error appears only once the invention runs, not when the gadget is placed.
TEST_F(SoundKinds, AnAnimalSoundThatIsMissingIsAnErrorAtRun) {
  cRig r = rig("AnSd"_tc, {1.0}, [](cGadget& g) { g.settings.values[0] = kMissingHen - kAnimalSounds; });
  ASSERT_TRUE(r);
  EXPECT_FALSE(r.gadget->inputError);
  runFor(100);
  EXPECT_TRUE(r.gadget->inputError);
  EXPECT_EQ(r.gadget->soundOutput(1), nullptr);
  EXPECT_EQ(r.out->signals, 0);
  stop();
  EXPECT_FALSE(r.gadget->inputError) << "Stop clears it";
}

// Note n gives a rate of 22050*2^(-n/12): note 12 halves it to 11025 and note 9 gives 13111. With
// bools[0] set, the typed frequency in text 0 replaces the note, giving 44100 for 880 and 50 for
// 1.
TEST_F(SoundKinds, TheTuningForksToneAtTheChosenFrequency) {
  const struct {
    int note;
    const char* typed;
    uint16_t rate;
  } cases[] = {{0, nullptr, 22050}, {12, nullptr, 11025}, {9, nullptr, 13111}, {0, "880", 44100}, {0, "1", 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    ws->removeEverything();
    cRig r = rig("Fork"_tc, {1.0}, [&](cGadget& g) {
      g.settings.values[0] = c.note;
      if (c.typed) {
        std::strcpy(g.settings.text(0), c.typed);
        g.settings.bools[0] = 1;
      }
    });
    runFor(20);
    ASSERT_NE(r.gadget->soundOutput(1), nullptr);
    EXPECT_EQ(r.gadget->soundOutput(1)->rate, c.rate);
    EXPECT_NE(r.gadget->animationStep, 0) << "the prongs vibrate";
    stop();
  }
}

// bools[0] turns the change on, flags32 picks it (1 pitch, 2 reversal, 3 both, as the cases show)
// and values[0] the pitch step from the ramp's 11025 rate. Step 2 doubles the rate, 5 halves it to
// 5512 and 1 gives 16537. With bools[0] off nothing changes, even with flags 3.
TEST_F(SoundKinds, TheTransformerChangesPitchAndDirection) {
  const struct {
    const char* what;
    bool change;
    uint32_t flags;
    int pitch;
    uint16_t rate;
    uint32_t count;
    bool reversed, error;
  } cases[] = {
      {"unchanged", false, 3, 2, 11025, kLongSamples, false, false},
      {"an octave up", true, 1, 2, 22050, kLongSamples, false, false},
      {"an octave down", true, 1, 5, 5512, kLongSamples, false, false},
      {"a fifth up", true, 1, 1, 16537, kLongSamples, false, false},
      {"backwards, the first 40000", true, 2, 0, 11025, kReverseSamples, true, false},
      {"backwards an octave up", true, 3, 2, 22050, kReverseSamples, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ws->removeEverything();
    auto* chord = place("MsSd"_tc);
    // Points the source at the long ramp, so the length and order of the transformed sound are
    // visible.
    chord->settings.values[0] = kLongChord - kMiscSounds;
    auto* on = source(1);
    auto* t = place<cSoundTransformer>("SdTr"_tc);
    t->settings.bools[0] = c.change;
    t->settings.flags32 = c.flags;
    t->settings.values[0] = c.pitch;
    wire(on, 0, chord, 0);
    wire(chord, 1, t, 0);
    reload(chord, t);
    runFor(100);
    const cSoundRecord* s = t->soundOutput(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rate, c.rate);
    EXPECT_EQ(s->count, c.count);
    EXPECT_EQ(t->inputError, c.error);
    const cSoundRecord* original = chord->soundOutput(1);
    // A reversed sound keeps only the first kReverseSamples of the ramp, in reverse order, so its
    // ends swap with those of that stretch.
    if (c.reversed) {
      EXPECT_EQ(s->samples[0], original->samples[kReverseSamples - 1]);
      EXPECT_EQ(s->samples[kReverseSamples - 1], original->samples[0]);
    } else {
      EXPECT_EQ(s->samples, original->samples);
    }
    stop();
  }
}

// Raising the fork step by step shows that the transformer's error depends on its own changed
// rate: both of the first two cases stay within 65535 after the octave up, and only the third goes
// above it.
TEST_F(SoundKinds, ARateOutOfRangeIsAnError) {
  auto* fork = place("Fork"_tc);
  std::strcpy(fork->settings.text(0), "1400");  // 70000 per second: played as its eighth, 8750
  fork->settings.bools[0] = 1;
  auto* on = source(1);
  auto* t = place<cSoundTransformer>("SdTr"_tc);
  t->settings.bools[0] = 1;
  t->settings.flags32 = 1;
  t->settings.values[0] = 2;
  wire(on, 0, fork, 0);
  wire(fork, 1, t, 0);
  reload(fork, t);
  runFor(50);
  EXPECT_FALSE(t->inputError);
  stop();
  std::strcpy(fork->settings.text(0), "5000");  // 250568 per second: the eighth at 31321, doubled 62642
  runFor(50);
  EXPECT_FALSE(t->inputError);
  stop();
  t->settings.values[0] = 0;  // doubled 62642 times 1.333 is above 65535
  std::strcpy(fork->settings.text(0), "10000");
  runFor(50);
  EXPECT_TRUE(t->inputError);
  stop();
}

// The speaker plays the magnitude of its input as a tone: -440 sounds like 440, 3 and 6000 stay
// silent, and 220 to 5000 sound. Each case waits 200 ms for the change to settle, then records
// 1000 ms of the devices' tape and measures its frequency to within 1%.
TEST_F(SoundKinds, TheSpeakerPlaysTonesOfNumbersAndTruth) {
  soundEngine->startEngine(&devices);
  ASSERT_TRUE(soundEngine->isOpen());
  auto* in = source(0);
  auto* speaker = place<cSpeaker>("Spkr"_tc);
  wire(in, 0, speaker, 0);
  reload(in, speaker);
  const struct {
    double x;
    double hz;  // 0: silence
  } cases[] = {{440, 440}, {-440, 440}, {6000, 0}, {1000, 1000}, {3, 0}, {220, 220}, {3000, 3000}, {5000, 5000}};
  runFor(20);  // it sounds when its input changes or is signalled
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    in->set(c.x);
    runFor(200);
    const size_t from = devices.tape.size();
    runFor(1000);
    const std::vector<uint8_t> heard(devices.tape.begin() + std::ptrdiff_t(from), devices.tape.end());
    // At least 8000 samples must arrive in that second, so the check cannot pass on a tape that
    // barely moved.
    ASSERT_GT(heard.size(), 8000u);
    if (c.hz == 0) {
      EXPECT_EQ(std::count(heard.begin(), heard.end(), kSilence), std::ptrdiff_t(heard.size())) << "silent";
      // While silent the speaker holds no voice, and voice 0 goes back to no owner.
      EXPECT_EQ(cSpeaker::voices()[0].owner, nullptr) << "the voice is free again";
    } else {
      EXPECT_NEAR(frequencyOf(heard), c.hz, c.hz * 0.01);
      EXPECT_EQ(cSpeaker::voices()[0].owner, speaker);
    }
  }
  stop();
  EXPECT_EQ(cSpeaker::voices()[0].owner, nullptr);
}

// Five speakers started 10 ms apart compete for the voices: the first three keep voices 0 to 2,
// and the fourth and fifth take turns on the last one, so either may own it at the check.
TEST_F(SoundKinds, SpeakersShareFourVoices) {
  std::vector<cTestSource*> ins;
  std::vector<cSpeaker*> speakers;
  for (int i = 0; i < 5; ++i) {
    ins.push_back(source(0));
    speakers.push_back(place<cSpeaker>("Spkr"_tc));
    wire(ins.back(), 0, speakers.back(), 0);
  }
  runFor(20);
  for (int i = 0; i < 5; ++i) {
    ins[size_t(i)]->set(300 + 100 * i);
    runFor(10);
  }
  const auto& v = cSpeaker::voices();
  EXPECT_EQ(v[0].owner, speakers[0]);
  EXPECT_EQ(v[1].owner, speakers[1]);
  EXPECT_EQ(v[2].owner, speakers[2]);
  EXPECT_TRUE(v[3].owner == speakers[3] || v[3].owner == speakers[4]) << "the last ones take turns on voice 4";
  // An input of 0 is silence, which frees the second speaker's voice.
  ins[1]->set(0);
  runFor(20);
  EXPECT_EQ(v[1].owner, nullptr) << "silence frees the voice";
  stop();
}

// A new tape holds kTapeSamples of silence. Adding i/300 keeps the pattern from repeating every
// 256 samples, so a shifted or truncated save would not compare equal. Reloading twice checks that
// a loaded tape saves the same recording again, and a reloaded tape offers no sound before it
// runs.
TEST_F(SoundKinds, ATapePlayerKeepsItsRecordingThroughSaveAndLoad) {
  auto* tape = place<cTapePlayer>("Tape"_tc);
  ASSERT_EQ(tape->samples.size(), kTapeSamples);
  EXPECT_TRUE(std::all_of(tape->samples.begin(), tape->samples.end(), [](uint8_t s) { return s == kSilence; }));
  for (uint32_t i = 0; i < kTapeSamples; ++i) tape->samples[i] = static_cast<uint8_t>((i * 7 + i / 300) & 0xFF);
  const std::vector<uint8_t> recorded = tape->samples;
  EXPECT_EQ(tape->recordSize(), 40336);
  reload(tape);
  ASSERT_NE(tape, nullptr);
  EXPECT_EQ(tape->samples, recorded);
  EXPECT_EQ(tape->soundOutput(1), nullptr);
  reload(tape);
  EXPECT_EQ(tape->samples, recorded) << "twice";
}

TEST_F(SoundKinds, TheTapeRecordsFromTheMicrophone) {
  // With followClock off and 5000 bytes per query, the microphone delivers without waiting on the
  // virtual clock, so recording finishes inside the call. Sample n is n%200+20, so sample 0 is 20
  // and sample 39999 is 219.
  devices.followClock = false;
  devices.inputBytesPerQuery = 5000;
  devices.inputSignal = [](uint64_t n) { return static_cast<uint8_t>(n % 200 + 20); };
  auto* tape = place<cTapePlayer>("Tape"_tc);
  EXPECT_TRUE(tape->recordFromMicrophone());
  EXPECT_EQ(tape->samples[0], 20);
  EXPECT_EQ(tape->samples[39999], 39999 % 200 + 20);
  EXPECT_EQ(hp.scriptedUi().messages().size(), 0u);

  // Without a microphone the recording fails, the samples stay as they were, and exactly one
  // message reports the failure.
  devices.inputPresent = false;
  const std::vector<uint8_t> before = tape->samples;
  EXPECT_FALSE(tape->recordFromMicrophone());
  EXPECT_EQ(tape->samples, before) << "nothing lost";
  ASSERT_EQ(hp.scriptedUi().messages().size(), 1u);
  EXPECT_EQ(hp.scriptedUi().messages()[0].request.text, kRecordingFailed);
}

// The microphone hears a square wave around 128 that flips every 10 samples between 128+a and
// 128-a. Sensitivity 0 listens closest and hears a murmur of 10, which 1 and 2 miss, while a clap
// of 60 is heard at both 0 and 2. Once it hears, the output turns on, signals once, and the
// microphone is closed.
TEST_F(SoundKinds, TheSoundSwitchTurnsOnWhenItHearsALoudSound) {
  const struct {
    const char* what;
    int sensitivity;
    int amplitude;
    bool on;
  } cases[] = {
      {"a loud clap, listening closely", 0, 60, true},
      {"a loud clap, listening a little", 2, 60, true},
      {"a murmur, listening closely", 0, 10, true},
      {"a murmur, listening a little", 2, 10, false},
      {"a murmur, in the middle", 1, 10, false},
      {"silence", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ws->removeEverything();
    const int a = c.amplitude;
    devices.inputSignal = [a](uint64_t n) { return static_cast<uint8_t>(128 + ((n / 10) % 2 ? a : -a)); };
    cRig r = rig("SdSw"_tc, {}, [&](cGadget& g) { g.settings.bools[0] = static_cast<uint8_t>(c.sensitivity); });
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.gadget->hasBoolOutput(0));
    runFor(3000);  // 33000 samples: the buffer starts again once on the way
    EXPECT_EQ(r.out->value, c.on ? 1.0 : 0.0);
    EXPECT_EQ(r.out->signals, c.on ? 1 : 0);
    EXPECT_FALSE(r.gadget->inputError);
    EXPECT_EQ(devices.inputOpen, !c.on) << "it stops listening once it has heard";
    stop();
    EXPECT_FALSE(devices.inputOpen);
  }
}

// Both with no microphone and with one that fails to open, the switch reports an input error and
// never turns on.
TEST_F(SoundKinds, WithoutAMicrophoneTheSoundSwitchIsInErrorAndOff) {
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "the microphone cannot be opened" : "no microphone");
    ws->removeEverything();
    devices.inputPresent = present;
    devices.failInputOpen = present;
    cRig r = rig("SdSw"_tc, {});
    runFor(200);
    EXPECT_TRUE(r.gadget->inputError);
    EXPECT_EQ(r.out->value, 0.0);
    EXPECT_EQ(r.out->signals, 0);
    stop();
  }
}

// Each kind's bounds come from frame 1 of its artwork, its pins sit at the listed offsets, and its
// output pins offer only the listed kind of value. The second pass repeats the checks on the
// gadget after a reload.
TEST_F(SoundKinds, NewAndLoadedGadgetsKeepTheirKindsGeometry) {
  struct cPinWant {
    int x, y, direction;
  };
  const struct {
    cTypeCode code;
    uint16_t artwork;
    int16_t text;
    std::vector<cPinWant> pins;
    char output;  // 's' sound, 'b' true/false, '-' none
  } kinds[] = {
      {"AnSd"_tc, 1042, 2040, {{4, 28, 0}, {68, 28, 1}}, 's'}, {"MsSd"_tc, 1043, 2041, {{4, 29, 0}, {67, 29, 1}}, 's'},
      {"Fork"_tc, 1008, 1008, {{4, 32, 0}, {67, 32, 1}}, 's'}, {"Tape"_tc, 1037, 2026, {{4, 22, 0}, {62, 22, 1}}, 's'},
      {"SdTr"_tc, 1044, 2038, {{4, 14, 0}, {94, 14, 1}}, 's'}, {"Spkr"_tc, 1038, 2042, {{4, 15, 0}}, '-'},
      {"SdSw"_tc, 1045, 2037, {{65, 23, 1}}, 'b'},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(typeCodeText(k.code));
    ws->removeEverything();
    cGadget* g = place(k.code);
    ASSERT_NE(g, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass ? "loaded" : "new");
      const cFrameSet frames(k.artwork);
      EXPECT_EQ(g->bounds, frames.frameRect(1));
      EXPECT_EQ(g->textNumber, k.text);
      EXPECT_FALSE(g->startFresh);
      ASSERT_EQ(g->pinCount, k.pins.size());
      for (size_t i = 0; i < k.pins.size(); ++i) {
        // cPoint takes the vertical coordinate first, hence y before x.
        EXPECT_EQ(g->pins[i].offset, cPoint(k.pins[i].y, k.pins[i].x)) << "pin " << i;
        EXPECT_EQ(g->pins[i].direction, k.pins[i].direction) << "pin " << i;
        // Only output pins are checked for what they offer.
        if (k.pins[i].direction != kPinOutput) continue;
        EXPECT_EQ(g->hasSoundOutput(int(i)), k.output == 's');
        EXPECT_EQ(g->hasBoolOutput(int(i)), k.output == 'b');
        EXPECT_FALSE(g->hasNumberOutput(int(i)));
      }
      reload(g);
      ASSERT_NE(g, nullptr);
    }
  }
}

TEST_F(SoundKinds, GoldenPictures) {
  // The sources: each entry of the list, then one sounding and one in error.
  static const cSoundRecord sounding;
  const auto entries = [](int n) {
    std::vector<cPose> poses;
    for (int i = 0; i < n; ++i) poses.push_back([=](cGadget& g) { g.settings.values[0] = i; });
    // soundOut points at the static record, which outlives this lambda and the drawing of the
    // sheet.
    poses.push_back([](cGadget& g) { g.soundOut = &sounding; });
    poses.push_back(kInError);
    return poses;
  };
  EXPECT_TRUE(sheetMatches("sound_AnSd", "AnSd"_tc, {entries(4)}));
  EXPECT_TRUE(sheetMatches("sound_MsSd", "MsSd"_tc, {entries(10)}));
  std::vector<cPose> prongs;
  // Four prong steps, 0 to 3, then the fork in error.
  for (uint8_t step = 0; step <= 3; ++step) prongs.push_back([=](cGadget& g) { g.animationStep = step; });
  prongs.push_back(kInError);
  EXPECT_TRUE(sheetMatches("sound_Fork", "Fork"_tc, {prongs}));
  EXPECT_TRUE(sheetMatches("sound_Tape", "Tape"_tc, {animation(kAtRest)}));
  std::vector<cPose> meters;
  for (int level = 0; level <= cSoundTransformer::kMeterTop; ++level)
    meters.push_back([=](cGadget& g) {
      auto& t = dynamic_cast<cSoundTransformer&>(g);
      for (int i = 0; i < cSoundTransformer::kMeterBars; ++i)
        t.meters[size_t(i)] = static_cast<uint8_t>((level + i) % (cSoundTransformer::kMeterTop + 1));
    });
  meters.push_back(kInError);
  EXPECT_TRUE(sheetMatches("sound_SdTr", "SdTr"_tc, {meters}));
  EXPECT_TRUE(sheetMatches("sound_Spkr", "Spkr"_tc, {{kAtRest, kInError}}));
  EXPECT_TRUE(sheetMatches("sound_SdSw", "SdSw"_tc, {{kAtRest, [](cGadget& g) { g.boolOut = true; }, kInError}}));
}

// A 1000-sample ramp is saved as a wave file, and eight bytes of text as a file that is no wave. A
// good import fills the start of the tape, leaves the rest silent, keeps the tape's length and
// clears the error. A bad one changes nothing and shows the bad-format message, and a cancelled
// choice fails without a message.
TEST_F(SoundKinds, TheTapeImportsAWaveFileOrKeepsItsRecording) {
  const std::string folder = ::testing::TempDir();
  std::vector<uint8_t> ramp(1000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint8_t>(i % 256);
  const std::string good = folder + "k17-rampe.wav", bad = folder + "k17-ikke-lyd.wav";
  std::string error;
  const std::vector<uint8_t> image = waveImage(ramp), junk = {'i', 'k', 'k', 'e', ' ', 'l', 'y', 'd'};
  ASSERT_TRUE(saveFileBytes(good, image, error)) << error;
  ASSERT_TRUE(saveFileBytes(bad, junk, error)) << error;

  auto* tape = place<cTapePlayer>("Tape"_tc);
  tape->inputError = true;
  hp.scriptedUi().chooseNext(good);
  ASSERT_TRUE(tape->importFile());
  EXPECT_TRUE(std::equal(ramp.begin(), ramp.end(), tape->samples.begin()));
  EXPECT_EQ(tape->samples[1000], kSilence) << "the rest is silence";
  EXPECT_EQ(tape->samples.size(), kTapeSamples);
  EXPECT_FALSE(tape->inputError) << "a good import clears the error";

  const std::vector<uint8_t> before = tape->samples;
  hp.scriptedUi().chooseNext(bad);
  EXPECT_FALSE(tape->importFile());
  EXPECT_EQ(tape->samples, before) << "a bad file changes nothing";
  ASSERT_EQ(hp.scriptedUi().messages().size(), 1u);
  EXPECT_EQ(hp.scriptedUi().messages()[0].request.text, waveImportMessage(cWaveImportResult::badFormat, bad));
  hp.scriptedUi().chooseNext(std::nullopt);
  EXPECT_FALSE(tape->importFile()) << "cancelled";
  EXPECT_EQ(hp.scriptedUi().messages().size(), 1u);
  std::remove(good.c_str());
  std::remove(bad.c_str());
}
