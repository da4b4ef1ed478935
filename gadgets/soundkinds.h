// The sound gadgets: sources that offer a sound on their output while their
// input is true, a transformer, the speaker and the microphone switch.
//
//   kind               code    artwork  pins                              output
//   cAnimalSound       "AnSd"  1042     0 in (4,28), 1 out (68,28)        sound
//   cMiscSound         "MsSd"  1043     0 in (4,29), 1 out (67,29)        sound
//   cTuningFork        "Fork"  1008     0 in (4,32), 1 out (67,32)        sound
//   cTapePlayer        "Tape"  1037     0 in (4,22), 1 out (62,22)        sound
//   cSoundTransformer  "SdTr"  1044     0 in (4,14), 1 out (94,14)        sound
//   cSpeaker           "Spkr"  1038     0 in (4,15)                       none
//   cSoundSwitch       "SdSw"  1045     0 out (65,23)                     true/false
//
// A sound on a wire is a cSoundRecord owned by the gadget that offers it.
//
// Settings:
//   cAnimalSound       values[0] "Hund", "Kat", "Høne", "Ko": sound 200 + index
//   cMiscSound         values[0] "Vækkeur" ... "Akkord": sound 300 + index
//   cTuningFork        values[0] one of kForkNotes, bools[0] 1: the frequency
//                      typed in texts[0] (Hz); a tone of 0.2 seconds
//   cTapePlayer        the 40000 samples it holds (saved after the common
//                      record: 40336 bytes), recorded or imported in its dialog
//   cSoundTransformer  bools[0] 1: change the sound ("Omform lyd:"), flags32
//                      bit 0 change the pitch by kPitchFactors[values[0]],
//                      bit 1 play it backwards (at most 40000 samples)
//   cSoundSwitch       bools[0] "Høj", "Middel", "Lav": how far from silence
//                      (7, 20, 50) more than 100 samples must lie to count as loud
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gadget.h"
#include "gadgets/kindshare.h"
#include "sound/soundsystem.h"

inline constexpr uint16_t kAnimalSounds = 200;
inline constexpr uint16_t kMiscSounds = 300;
inline constexpr std::array<double, 13> kForkNotes = {440,     415.304, 391.996, 369.995, 349.228, 329.628, 311.127,
                                                      293.665, 277.183, 261.626, 246.942, 233.082, 220};
inline constexpr std::array<double, 6> kPitchFactors = {1.333, 1.5, 2.0, 0.75, 0.667, 0.5};
inline constexpr uint32_t kTapeSamples = 40000;
inline constexpr uint32_t kReverseSamples = 40000;
inline constexpr int kTapeRecordSize = kGadgetRecordSize + static_cast<int>(kTapeSamples);
inline constexpr uint32_t kSwitchSamples = 22000;
inline constexpr std::array<int, 3> kSwitchThresholds = {7, 20, 50};
inline constexpr char kRecordingFailed[] = "Der opstod en fejl under lydoptagelse";

// The sound arriving on an input pin, or null.
const cSoundRecord* soundArriving(cGadget& g, int pin);

// A source of one sound of the sound library: 200 + index or 300 + index.
class cLibrarySound : public cGadget {
 public:
  bool hasSoundOutput(int pin) override;
  void readInputs() override;
  void reset() override;
  void step() override;

  cSoundRecord record;
  bool found = false;

 protected:
  cLibrarySound() = default;
  explicit cLibrarySound(const cGadgetRecord& r) : cGadget(r) {}
  // The first sound of the kind's list.
  uint16_t firstSoundOfList() const;
  // Frame 1, the frame of the chosen entry (2 + index, when the set has it),
  // and the waves while sounding (the set's last frame).
  void drawSource(const cKindShare& share, int entries, CWinGDib& surface, const cRect& clip);
};

class cAnimalSound : public cKind<cLibrarySound, cKindArt{.artwork = 1042}, cKindPlan{.typeCode = "AnSd"_tc}> {
 public:
  using cKind::cKind;
  explicit cAnimalSound(cPoint dropPoint);
  void draw(CWinGDib& surface, const cRect& clip) override;
};

class cMiscSound : public cKind<cLibrarySound, cKindArt{.artwork = 1043}, cKindPlan{.typeCode = "MsSd"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
};

class cTuningFork : public cKind<cGadget, cKindArt{.artwork = 1008}, cKindPlan{.typeCode = "Fork"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasSoundOutput(int pin) override;
  void readInputs() override;
  void step() override;

  double frequency() const;
  cSoundRecord tone;
};

class cTapePlayer : public cKind<cGadget, cKindArt{.artwork = 1037}, cKindPlan{.typeCode = "Tape"_tc, .recordSize = kTapeRecordSize}> {
 public:
  explicit cTapePlayer(cPoint dropPoint);
  explicit cTapePlayer(const cGadgetRecord& r);
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasSoundOutput(int pin) override;
  int recordSize() override;
  int writeRecord(std::span<uint8_t> buffer) override;
  void step() override;
  void loadDialog(cGadgetDialog& dialog) override;

  // The dialog's buttons: record from the microphone, import a WAV file.
  static constexpr int kRecordButton = 104;
  static constexpr int kImportButton = 105;
  // What the buttons do; false (after the message) when nothing came in.
  bool recordFromMicrophone();
  bool importFile();

  std::vector<uint8_t> samples;
  cSoundRecord record;
};

class cSoundTransformer : public cKind<cGadget, cKindArt{.artwork = 1044, .positionTable = 1044},
                                       cKindPlan{.typeCode = "SdTr"_tc}> {
 public:
  enum : int { kPitchBit = 0, kReverseBit = 1 };
  static constexpr int kMeterBars = 5;
  static constexpr int kMeterTop = 6;

  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasSoundOutput(int pin) override;
  void readInputs() override;
  void reset() override;
  void step() override;

  cSoundRecord record;
  std::unique_ptr<uint8_t[]> reversed;
  std::array<uint8_t, kMeterBars> meters{};
};

class cSpeaker : public cKind<cGadget, cKindArt{.artwork = 1038}, cKindPlan{.typeCode = "Spkr"_tc}> {
 public:
  static constexpr int kVoices = 4;
  struct cToneVoice {
    const cGadget* owner = nullptr;
    const uint8_t* playing = nullptr;  // the buffer that plays, for stopping it
  };

  using cKind::cKind;
  ~cSpeaker() override;
  void draw(CWinGDib& surface, const cRect& clip) override;
  void reset() override;
  void step() override;

  // A tone of |frequency| Hz on this speaker's voice; silence below a rate
  // of 200 or above 5512 Hz.
  void playTone(double frequency);
  // The voice table every speaker shares.
  static std::array<cToneVoice, kVoices>& voices();
};

class cSoundSwitch : public cKind<cGadget, cKindArt{.artwork = 1045}, cKindPlan{.typeCode = "SdSw"_tc}> {
 public:
  using cKind::cKind;
  void draw(CWinGDib& surface, const cRect& clip) override;
  bool hasBoolOutput(int pin) override;
  void readInputs() override;
  void reset() override;
  void step() override;

  // What all sound switches share: the microphone's buffer and what it heard.
  struct cListening {
    std::vector<uint8_t> buffer;
    bool decided = false;
    bool loud = false;
    bool error = false;
  };
  static cListening& listening();
  // Whether more than 100 of the first n samples lie further than the threshold from silence.
  static bool loudIn(const uint8_t* samples, uint32_t n, int threshold);
};
