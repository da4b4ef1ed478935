// The sound system on real SDL devices, through SDL's disk driver: what the
// program plays lands in a file, what it records comes from one.
#include "platform/desktop/sdlwave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <unistd.h>

#include "base/disk_testing.h"
#include "platform/headless/headless.h"
#include "shell/core/settings.h"
#include "sound/soundsystem.h"

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> pattern(size_t n) {
  std::vector<uint8_t> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<uint8_t>(129 + (i * 7) % 100);
  return s;
}

class SdlDiskTest : public ::testing::Test {
 public:
  void SetUp() override {
    const std::string base = "/tmp/zanbel-sdl-" + std::to_string(::getpid());
    outFile_ = base + ".out";
    inFile_ = base + ".in";
    ini_ = base + ".ini";
    std::remove(outFile_.c_str());
    std::remove(ini_.c_str());
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", outFile_.c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILEIN", inFile_.c_str(), 1);
    setSettingsPath(ini_);
    setCommandLine(std::vector<std::string>{"zanbel"});
    writeSettingNumber("WaveBlocks", 2, "default");
    writeSettingNumber("WaveBlockLen", 2048, "default");
  }
  void TearDown() override {
    std::remove(outFile_.c_str());
    std::remove(inFile_.c_str());
    std::remove(ini_.c_str());
  }

  // The program's clock follows the wall clock for `ms`, servicing the engine.
  void live(cSoundEngine* engine, uint32_t ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      sync();
      if (engine) engine->service();
    }
  }
  void sync() {
    hp.virtualClock().set(static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0_).count()));
  }

  cHeadlessPlatform hp;
  std::string outFile_, inFile_, ini_;

 private:
  std::chrono::steady_clock::time_point t0_ = std::chrono::steady_clock::now();
};

// The devices, the mixer and the sound output, up as the programs have them.
struct cDiskSound {
  explicit cDiskSound(cHeadlessPlatform& platform) : hp(platform) {
    hp.setWaveDevices(&devices);
    engine.startEngine();
    out = std::make_unique<cSoundOut>(engine);
  }
  ~cDiskSound() {
    out.reset();
    hp.setWaveDevices(nullptr);
  }
  cHeadlessPlatform& hp;
  cSdlWaveDevices devices;
  cSoundEngine engine;
  std::unique_ptr<cSoundOut> out;
};

TEST_F(SdlDiskTest, ASoundPlayedByTheEngineLandsWholeInTheDriversFile) {
  const std::vector<uint8_t> sound = pattern(6000);  // longer than the two blocks of the ring
  {
    cDiskSound s(hp);
    ASSERT_GT(s.devices.outputCount(), 0);
    EXPECT_EQ(s.devices.outputName(-1), "default");
    ASSERT_TRUE(s.engine.isOpen());
    live(&s.engine, 150);
    playSample(sound.data(), static_cast<uint32_t>(sound.size()), 0);
    live(&s.engine, 900);
  }
  const std::vector<uint8_t> written = readFile(outFile_);
  ASSERT_GT(written.size(), sound.size());
  EXPECT_NE(std::search(written.begin(), written.end(), sound.begin(), sound.end()), written.end());
  // Before the sound the device played silence.
  EXPECT_EQ(written.front(), 128);
}

TEST_F(SdlDiskTest, TheSimpleModePlaysAWholeImage) {
  const std::vector<uint8_t> sound = pattern(3000);
  {
    cSdlWaveDevices devices;
    EXPECT_TRUE(devices.playWaveImage(waveImage(sound)));
  }
  const std::vector<uint8_t> written = readFile(outFile_);
  EXPECT_NE(std::search(written.begin(), written.end(), sound.begin(), sound.end()), written.end());
}

TEST_F(SdlDiskTest, RecordingComesFromTheCaptureDevice) {
  std::vector<uint8_t> input(40000);
  for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>(20 + (i * 13) % 211);
  std::ofstream(inFile_, std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                                 static_cast<std::streamsize>(input.size()));
  cSdlWaveDevices devices;
  hp.setWaveDevices(&devices);
  ASSERT_TRUE(devices.hasInput());
  std::vector<uint8_t> buffer(4000);
  int calls = 0;
  const int32_t got = recordInto(buffer.data(), 4000, [&](int) {
    ++calls;
    live(nullptr, 5);
    return 2;
  });
  hp.setWaveDevices(nullptr);
  EXPECT_EQ(got, 4000);
  EXPECT_GT(calls, 1);
  EXPECT_NE(std::search(input.begin(), input.end(), buffer.begin(), buffer.end()), input.end());
}

// The sound card is pulled out while the program plays: here the disk
// driver's file stops taking samples, and SDL drops the device as it drops
// a card that is gone. Sound stops without a word, and every call of the
// sound system still returns at once, so the invention runs on.
TEST_F(SdlDiskTest, ADeviceThatDisappearsWhilePlayingGoesQuietAndHoldsNothingUp) {
  const std::vector<uint8_t> sound = pattern(3000);
  {
    cDiskSound s(hp);
    cSoundEngine& engine = s.engine;
    ASSERT_TRUE(engine.isOpen());
    startTune();
    playSample(sound.data(), static_cast<uint32_t>(sound.size()), 2);  // looping
    // The driver writes through a buffer of its own: wait for some of it on the disk.
    uintmax_t before = 0;
    for (int i = 0; i < 100 && before == 0; ++i) {
      live(&engine, 20);
      before = std::filesystem::file_size(outFile_);
    }
    ASSERT_GT(before, 0u);

    auto slowest = std::chrono::steady_clock::duration::zero();
    {
      const cDiskFillsAt gone(before + 1024);
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
      int n = 0;
      while (std::chrono::steady_clock::now() < end) {
        const auto t = std::chrono::steady_clock::now();
        sync();
        engine.service();
        if (++n % 20 == 0) playSample(sound.data(), 500, 0);
        if (n % 50 == 0) stopSample(sound.data());
        slowest = std::max(slowest, std::chrono::steady_clock::now() - t);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
      }
    }
    EXPECT_LT(slowest, std::chrono::milliseconds(500)) << "a call of the sound system waited for the device";
    // The device is gone for good, with room on the disk again.
    live(&engine, 400);
    const uintmax_t after = std::filesystem::file_size(outFile_);
    EXPECT_LE(after, before + 1024) << "the device took nothing more";
    // Opening the output again, as the program does when it is activated
    // with sound on, finds a device again (the driver starts its file anew).
    engine.reopenOutput();
    ASSERT_TRUE(engine.isOpen());
    playSample(sound.data(), static_cast<uint32_t>(sound.size()), 0);
    live(&engine, 1200);
    const std::vector<uint8_t> again = readFile(outFile_);
    EXPECT_NE(std::search(again.begin(), again.end(), sound.begin(), sound.end()), again.end());
    stopTune();
    EXPECT_TRUE(hp.scriptedUi().messages().empty());
  }
}

// A capture device that is listed but cannot be opened (the disk driver's
// input file is not there): a recording gets nothing, says so by its result,
// and gives the output back.
TEST_F(SdlDiskTest, ACaptureDeviceThatDoesNotOpenRecordsNothingAndGivesTheOutputBack) {
  std::remove(inFile_.c_str());
  {
    cDiskSound s(hp);
    const cSoundEngine& engine = s.engine;
    ASSERT_TRUE(engine.isOpen());
    std::vector<uint8_t> buffer(4000, 7);
    int calls = 0;
    EXPECT_EQ(recordInto(buffer.data(), 4000, [&](int) { return ++calls < 100 ? 2 : 0; }), 0);
    EXPECT_TRUE(engine.isOpen()) << "the output is open again";
    EXPECT_FALSE(startRecording(buffer.data(), 4000));
    EXPECT_EQ(recordingPosition(), -1);
    stopRecording();
    EXPECT_TRUE(engine.isOpen());
    EXPECT_TRUE(hp.scriptedUi().messages().empty());
  }
}

}  // namespace
