// What the editor and the player do alike to make sound on the desktop: the
// machine's devices (through SDL when it is built in), the mixer and the
// sound output come up together, after the resource libraries (the tone
// sample is read from them), and are given back together.
#pragma once

#include <functional>
#include <memory>

class cSoundEngine;
class cSoundOut;
class cWaveDevices;

class cDesktopSound {
 public:
  cDesktopSound();
  ~cDesktopSound();
  cDesktopSound(const cDesktopSound&) = delete;
  cDesktopSound& operator=(const cDesktopSound&) = delete;

  void start();
  // Safe to call more than once, and on a sound that never started.
  void stop();

 private:
  std::unique_ptr<cWaveDevices> devices_;
  std::unique_ptr<cSoundEngine> engine_;
  std::unique_ptr<cSoundOut> out_;
};

// A fatal end leaves at once with -1, from wherever it comes: it may come
// from inside a window's handler or a modal box, where the toolkit cannot be
// taken down in order. `cleanup` runs first (the sound is given back there).
void endAtOnceOnFatalExit(std::function<void()> cleanup);
