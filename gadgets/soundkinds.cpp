/*
 * Implements the sound gadgets. The library sources, the tuning fork and the tape player point
 * soundOut at a cSoundRecord they own while input 0 is nonzero, and signal pin 1 when the sound
 * starts or a signal arrives. The transformer copies the record arriving on its input and may
 * reverse it into its own buffer or scale its rate. The speaker plays an arriving sound once, or
 * turns a number or true/false input into a looping tone on a voice table shared by all speakers.
 * Sound switches share one microphone buffer and one decision, refreshed by readInputs and settled
 * by whichever switch steps first.
 */
#include "gadgets/soundkinds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "base/byteio.h"
#include "engine/connection.h"
#include "engine/gadgetdialog.h"
#include "platform/platform.h"
#include "platform/userinterface.h"
#include "shell/core/numbers.h"
#include "shell/core/resources.h"

namespace {

// Bytes before the samples in a library sound resource; readInputs skips them and refuses a
// resource no longer than this.
constexpr uint32_t kWaveHeaderSize = 44;

// Frames of the sets (the artwork's order).
constexpr int kBodyFrame = 1;
constexpr int kSwitchOnFrame = 2;
constexpr int kFirstReelFrame = 2;
constexpr int kReelFrames = 4;
constexpr int kFirstMeterFrame = 2;  // bar heights 0 ... 6

// Without a platform the failure passes silently, with no box.
void showRecordingFailed() {
  if (!hasPlatform()) return;
  cMessageRequest box;
  box.text = kRecordingFailed;
  box.icon = cMessageIcon::warning;
  platform().ui().messageBox(box);
}

}  // namespace

// Null when the pin has no wire, the wire has no source, or the source's pin offers no sound;
// otherwise the record owned by the source gadget.
const cSoundRecord* soundArriving(cGadget& g, int pin) {
  const cConnection* wire = g.wireAt(pin);
  if (!wire || !wire->source) return nullptr;
  cGadget& from = *wire->source;
  return from.hasSoundOutput(wire->sourcePin) ? from.soundOutput(wire->sourcePin) : nullptr;
}

// ---- cLibrarySound ----

uint16_t cLibrarySound::firstSoundOfList() const {
  // Any code other than "AnSd" uses the misc list.
  return typeCode == "AnSd"_tc ? kAnimalSounds : kMiscSounds;
}

bool cLibrarySound::hasSoundOutput(int) { return true; }

void cLibrarySound::readInputs() {
  cGadget::readInputs();
  // found makes the lookup happen once per run, until reset clears it.
  if (found) return;
  // The index is clamped to 0..99, so values[0] = 150 on a misc sound asks for resource 300 + 99 =
  // 399.
  const int index = std::clamp<int32_t>(settings.values[0], 0, 99);
  const auto wave = peekResource(kSoundResourceType, static_cast<uint16_t>(firstSoundOfList() + index));
  // found stays false here, so a later readInputs tries again.
  if (!wave || wave->size() <= kWaveHeaderSize) {
    inputError = true;
    invalidate();
    return;
  }
  found = true;
  record.count = static_cast<uint32_t>(wave->size() - kWaveHeaderSize);
  record.rate = kSampleRate;
  // The record points into the data peekResource returned, just past the header, rather than into
  // a buffer of the gadget.
  record.samples = wave->data() + kWaveHeaderSize;
}

void cLibrarySound::reset() {
  cGadget::reset();
  found = false;
  record = cSoundRecord{};
  invalidate();
}

void cLibrarySound::step() {
  // The error redraw happens only when a sound was on, so a silent gadget does not redraw every
  // step.
  if (inputError || inputValue(0) == 0.0) {
    if (soundOut) invalidate();
    soundOut = nullptr;
  } else {
    // Only the change from silent to sounding signals pin 1; later steps just keep soundOut
    // pointing at the record.
    if (!soundOut) {
      signalPin(1);
      invalidate();
    }
    soundOut = &record;
  }
  // A signal on input 0 is passed on to pin 1 whether or not the gadget is sounding.
  if (takeSignal(0)) signalPin(1);
}

void cLibrarySound::drawSource(const cKindShare& share, int entries, CWinGDib& surface, const cRect& clip) {
  share.draw(*this, kBodyFrame, surface, clip);
  // The entry frame is 2 + index, clamped to the set: cAnimalSound (4 entries) with value 2 draws
  // frame 4, and its waves frame is 2 + 4 = 6.
  if (entries > 0) share.draw(*this, 2 + std::clamp<int32_t>(settings.values[0], 0, entries - 1), surface, clip);
  if (soundOut) share.draw(*this, 2 + entries, surface, clip);
  if (inputError) drawErrorMarker(surface, clip);
}

cAnimalSound::cAnimalSound(cPoint dropPoint) : cKind(dropPoint) { settings.values[0] = 1; }

void cAnimalSound::draw(CWinGDib& surface, const cRect& clip) { drawSource(share(), 4, surface, clip); }
void cMiscSound::draw(CWinGDib& surface, const cRect& clip) { drawSource(share(), 10, surface, clip); }

// ---- cTuningFork ----

double cTuningFork::frequency() const {
  if (settings.bools[0]) {
    // The typed text need not end within kTextLength, so strnlen bounds the copy.
    const std::string text(settings.text(0), strnlen(settings.text(0), kTextLength));
    return parseNumber(text.c_str());
  }
  // Out-of-range choices clamp: values[0] = 20 gives the last note, 220 Hz.
  return kForkNotes[static_cast<size_t>(std::clamp<int32_t>(settings.values[0], 0, int32_t(kForkNotes.size()) - 1))];
}

bool cTuningFork::hasSoundOutput(int) { return true; }

void cTuningFork::readInputs() {
  cGadget::readInputs();
  // The tone is rebuilt on each run from the current settings.
  tone = toneRecord(frequency(), 0.2);
}

void cTuningFork::step() {
  if (inputValue(0) != 0.0) {
    if (!soundOut) {
      signalPin(1);
      animationStep = 1;
      invalidate();
    }
    soundOut = &tone;
  } else {
    soundOut = nullptr;
  }
  // Once started, the prongs go 1, 2, 3, 0 on each elapsed interval, and they finish the cycle
  // even after the input turns false.
  if (animationStep != 0 && intervalElapsed(10)) {
    animationStep = animationStep >= 3 ? 0 : animationStep + 1;
    invalidate();
  }
  if (takeSignal(0)) signalPin(1);
}

void cTuningFork::draw(CWinGDib& surface, const cRect& clip) {
  // Frames 2 to 4: the prongs as they vibrate.
  drawSingleFrame(*this, share(), animationStep == 0 ? kBodyFrame : 1 + animationStep, surface, clip);
}

// ---- cTapePlayer ----

cTapePlayer::cTapePlayer(cPoint dropPoint) : cKind(dropPoint), samples(kTapeSamples, kSilence) {
  // The record points into samples, so whatever replaces that vector must point the record at it
  // again.
  record = {kTapeSamples, kSampleRate, samples.data()};
}

cTapePlayer::cTapePlayer(const cGadgetRecord& r) : cKind(r), samples(kTapeSamples, kSilence) {
  // The factory hands over no record shorter than the tape's.
  const size_t n = std::min<size_t>(kTapeSamples, r.body.size() - std::min<size_t>(r.body.size(), kGadgetRecordSize));
  std::memcpy(samples.data(), r.body.data() + kGadgetRecordSize, n);
  record = {kTapeSamples, kSampleRate, samples.data()};
}

bool cTapePlayer::hasSoundOutput(int) { return true; }
int cTapePlayer::recordSize() { return kTapeRecordSize; }

int cTapePlayer::writeRecord(std::span<uint8_t> buffer) {
  // Too small a buffer gets nothing written and a result of 0; otherwise the common body comes
  // first, then the samples.
  if (buffer.size() < size_t(kTapeRecordSize)) return 0;
  writeCommonBody(buffer);
  std::memcpy(buffer.data() + kGadgetRecordSize, samples.data(), kTapeSamples);
  return kTapeRecordSize;
}

void cTapePlayer::step() {
  if (inputValue(0) != 0.0) {
    if (!soundOut) signalPin(1);
    soundOut = &record;
    if (intervalElapsed(30)) {
      // animationStep only grows while playing; draw takes it modulo kReelFrames.
      ++animationStep;
      invalidate();
    }
  } else {
    soundOut = nullptr;
    // Stopping puts the reel back on its first frame.
    if (animationStep != 0) invalidate();
    animationStep = 0;
  }
}

void cTapePlayer::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, kBodyFrame, surface, clip);
  share().draw(*this, kFirstReelFrame + animationStep % kReelFrames, surface, clip);
  if (inputError) drawErrorMarker(surface, clip);
}

bool cTapePlayer::recordFromMicrophone() {
  std::vector<uint8_t> heard(kTapeSamples, kSilence);
  // Recording goes into a separate buffer, so a failure leaves the tape as it was.
  const int32_t n = recordInto(heard.data(), kTapeSamples, {});
  if (n <= 0 || samples.size() != kTapeSamples) {
    // A negative count returns false with no message; a count of 0 shows the message.
    if (n == 0 || samples.size() != kTapeSamples) showRecordingFailed();
    return false;
  }
  record.rate = kSampleRate;
  // A short recording is followed by silence, and the record keeps pointing at samples because the
  // vector keeps its size.
  std::fill(samples.begin(), samples.end(), kSilence);
  std::memcpy(samples.data(), heard.data(), std::min<size_t>(size_t(n), kTapeSamples));
  invalidate();
  return true;
}

bool cTapePlayer::importFile() {
  std::string name;
  // The import converts into a buffer of its own, so a failed one leaves the recording as it was.
  std::vector<uint8_t> imported(kTapeSamples, kSilence);
  if (!importWave(imported.data(), kTapeSamples, name)) return false;
  samples = std::move(imported);
  // The move replaced the vector's buffer, so the record must be pointed at it again.
  record = {kTapeSamples, kSampleRate, samples.data()};
  inputError = false;
  invalidate();
  return true;
}

void cTapePlayer::loadDialog(cGadgetDialog& dialog) {
  cGadget::loadDialog(dialog);
  dialog.attachHook(kRecordButton, [](cGadgetDialog& d, cGadget& g) {
    // The hook checks that g is a tape player, and redraws the picture only when something came
    // in.
    if (auto* tape = dynamic_cast<cTapePlayer*>(&g); tape && tape->recordFromMicrophone()) d.redrawGadgetPicture();
  });
  dialog.attachHook(kImportButton, [](cGadgetDialog& d, cGadget& g) {
    if (auto* tape = dynamic_cast<cTapePlayer*>(&g); tape && tape->importFile()) d.redrawGadgetPicture();
  });
}

// ---- cSoundTransformer ----

bool cSoundTransformer::hasSoundOutput(int) { return true; }

void cSoundTransformer::readInputs() {
  cGadget::readInputs();
  // Cleared each run, so a pitch error from the previous run does not linger.
  inputError = false;
  if (settings.bools[0] && settings.flag(kReverseBit) && !reversed) {
    // The reverse buffer is made on the first run with reversing on, and kept until reset; if
    // allocation fails, the gadget is marked in error.
    reversed.reset(new (std::nothrow) uint8_t[kReverseSamples]);
    if (!reversed) inputError = true;
  }
  invalidate();
}

void cSoundTransformer::reset() {
  cGadget::reset();
  reversed.reset();
  meters = {};
  invalidate();
}

void cSoundTransformer::step() {
  // Both calls run every step, so a signal is taken even when nothing changed.
  const bool signalled = takeSignal(0);
  const bool changed = inputChanged(0);
  if (signalled || changed) {
    const cSoundRecord* s = soundArriving(*this, 0);
    soundOut = s;
    if (!s) {
      invalidate();
      return;
    }
    // The copy shares the source's samples unless reversing replaces them below.
    record = *s;
    soundOut = &record;
    if (settings.bools[0]) {
      if (settings.flag(kReverseBit) && reversed) {
        // Capped at kReverseSamples: from a 50000-sample sound, only the first 40000 are kept,
        // reversed, with reversed[0] = s->samples[39999].
        const uint32_t n = std::min(s->count, kReverseSamples);
        for (uint32_t i = 0; i < n; ++i) reversed[i] = s->samples[n - 1 - i];
        record.samples = reversed.get();
        record.count = n;
      }
      if (settings.flag(kPitchBit)) {
        // For example, a rate of 22050 with factor 2.0 gives 44100. A result outside 1..65535
        // marks the error and keeps the old rate.
        const double rate = record.rate * kPitchFactors[static_cast<size_t>(
                                              std::clamp<int32_t>(settings.values[0], 0, int32_t(kPitchFactors.size()) - 1))];
        if (rate <= 1.0 || rate >= 65535.0) {
          inputError = true;
          invalidate();
        } else {
          record.rate = static_cast<uint16_t>(rate);
        }
      }
    }
    // Only a signal is passed on; a mere change updates the output quietly.
    if (signalled) signalPin(1);
  }
  // The meter dances while a sound passes.
  if (soundOut && intervalElapsed(20)) {
    // One generator serves all transformers; each bar moves by -1, 0 or +1 within 0..kMeterTop.
    static std::minstd_rand dice(20260);
    for (uint8_t& bar : meters) {
      const int move = static_cast<int>(dice() % 3) - 1;
      bar = static_cast<uint8_t>(std::clamp(bar + move, 0, kMeterTop));
    }
    invalidate();
  }
}

void cSoundTransformer::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, kBodyFrame, surface, clip);
  // Bar i is drawn at position i of the position table, in frame 2 plus its height.
  for (int i = 0; i < kMeterBars; ++i) share().drawAt(*this, kFirstMeterFrame + meters[size_t(i)], i, surface, clip);
  if (inputError) drawErrorMarker(surface, clip);
}

// ---- cSpeaker ----

std::array<cSpeaker::cToneVoice, cSpeaker::kVoices>& cSpeaker::voices() {
  // A single table of kVoices slots, shared by every speaker.
  static std::array<cToneVoice, kVoices> table;
  return table;
}

cSpeaker::~cSpeaker() {
  for (cToneVoice& v : voices()) {
    // Only this speaker's voices are stopped and freed.
    if (v.owner != this) continue;
    if (v.playing) stopSample(v.playing);
    v = cToneVoice{};
  }
}

void cSpeaker::reset() {
  cGadget::reset();
  // Stop ends every tone; a looping one must not outlive the run.
  for (cToneVoice& v : voices()) {
    if (v.playing) stopSample(v.playing);
    v = cToneVoice{};
  }
}

void cSpeaker::playTone(double frequency) {
  const double f = std::fabs(frequency);
  auto& table = voices();
  cToneVoice* voice = nullptr;
  // The voice is this speaker's own if it has one, else the first free one among the first three,
  // else the last one, taken from whoever held it.
  for (cToneVoice& v : table)
    if (v.owner == this) voice = &v;
  for (int i = 0; !voice && i < kVoices - 1; ++i)
    if (!table[size_t(i)].owner) voice = &table[size_t(i)];
  if (!voice) voice = &table[kVoices - 1];
  if (voice->playing) stopSample(voice->playing);
  voice->playing = nullptr;
  // The rate grows linearly with the frequency: doubling the frequency doubles the rate.
  const double rate = f * 0.004545454545454545 * kSampleRate;
  // The negated test also rejects NaN. A frequency of 0 gives a rate of 0, and the voice is freed,
  // leaving silence.
  if (!(rate >= 200.0) || f > 5512.0) {
    voice->owner = nullptr;
    return;
  }
  voice->owner = this;
  // Rates above 65535 play the kSndSpeakerEighth sample at an eighth of the rate: 80000 becomes
  // 10000.
  if (rate > 65535.0) {
    const std::span<const uint8_t> eighth = soundData(kSndSpeakerEighth, false);
    voice->playing = playSampleAtRate(eighth.data(), static_cast<uint32_t>(eighth.size()),
                                      static_cast<uint32_t>(rate / 8), true);
  } else {
    const std::span<const uint8_t> full = soundData(kSndSpeakerTone, false);
    voice->playing =
        playSampleAtRate(full.data(), static_cast<uint32_t>(full.size()), static_cast<uint32_t>(rate), true);
  }
}

void cSpeaker::step() {
  const bool signalled = takeSignal(0);
  const bool changed = inputChanged(0);
  // Nothing plays until the input is signalled or changes. Arriving sounds play once; tones loop.
  if (!signalled && !changed) return;
  const cConnection* wire = wireAt(0);
  if (!wire || !wire->source) return;
  cGadget& from = *wire->source;
  const int out = wire->sourcePin;
  if (from.hasSoundOutput(out)) {
    // A record without samples plays nothing.
    if (const cSoundRecord* s = from.soundOutput(out); s && s->samples)
      playSampleAtRate(s->samples, s->count, s->rate, false);
  } else if (from.hasNumberOutput(out)) {
    playTone(from.numberOutput(out));
  } else if (from.hasBoolOutput(out)) {
    // True gives a 220 Hz tone; false gives 0, which silences this speaker's voice.
    playTone(from.boolOutput(out) ? 220.0 : 0.0);
  }
}

void cSpeaker::draw(CWinGDib& surface, const cRect& clip) { drawSingleFrame(*this, share(), kBodyFrame, surface, clip); }

// ---- cSoundSwitch ----

cSoundSwitch::cListening& cSoundSwitch::listening() {
  static cListening l;
  return l;
}

bool cSoundSwitch::loudIn(const uint8_t* samples, uint32_t n, int threshold) {
  // With threshold 20, a sample counts when it lies more than 20 from kSilence; loud needs at
  // least 101 such samples.
  uint32_t far = 0;
  for (uint32_t i = 0; i < n; ++i)
    if (std::abs(int(samples[i]) - int(kSilence)) > threshold) ++far;
  return far > 100;
}

bool cSoundSwitch::hasBoolOutput(int) { return true; }

void cSoundSwitch::readInputs() {
  cGadget::readInputs();
  cListening& l = listening();
  // The buffer is made on the first readInputs and then reused.
  if (l.buffer.size() != kSwitchSamples) l.buffer.assign(kSwitchSamples, kSilence);
  // Each Run listens afresh; the first switch starts the microphone for all.
  l.decided = l.loud = l.error = false;
  // Recording starts only when recordingPosition reports none running (a negative position).
  if (recordingPosition() < 0) startRecording(l.buffer.data(), kSwitchSamples);
}

void cSoundSwitch::reset() {
  cGadget::reset();
  // Stopping here ends the microphone for every switch, since they share it.
  stopRecording();
  invalidate();
}

void cSoundSwitch::step() {
  cListening& l = listening();
  if (!l.decided) {
    bool loud = l.loud, error = l.error;
    // An empty buffer or a negative position counts as a microphone failure.
    const int32_t n = l.buffer.empty() ? -1 : recordingPosition();
    if (n < 0) {
      error = true;
    } else {
      // The index comes from bools[0] and is clamped to the table, so a value of 1 gives 20.
      const size_t threshold = std::min<size_t>(settings.bools[0], kSwitchThresholds.size() - 1);
      loud = loudIn(l.buffer.data(), static_cast<uint32_t>(n), kSwitchThresholds[threshold]);
      // A quiet round that has passed 19800 samples starts recording again into the same buffer.
      if (!loud && n > 19800) startRecording(l.buffer.data(), kSwitchSamples);
    }
    // Both flags start false each run, so the first loud sound or failure decides; the microphone
    // then stops, and the decision holds until the next readInputs.
    if (loud != l.loud || error != l.error) {
      l.loud = loud;
      l.error = error;
      l.decided = true;
      stopRecording();
    }
  }
  // Every switch follows what was heard: on after a loud sound, in error
  // (and off) when the microphone failed.
  if (!l.decided) return;
  const bool on = l.loud && !l.error;
  // Each switch follows the shared decision; it signals pin 0 only when it turns on.
  if (on != boolOut || l.error != inputError) {
    if (on && !boolOut) signalPin(0);
    boolOut = on;
    inputError = l.error;
    invalidate();
  }
}

void cSoundSwitch::draw(CWinGDib& surface, const cRect& clip) {
  share().draw(*this, kBodyFrame, surface, clip);
  // Frame 2 is laid over the body while the switch is on.
  if (boolOut) share().draw(*this, kSwitchOnFrame, surface, clip);
  if (inputError) drawErrorMarker(surface, clip);
}
