/*
 * Brings the desktop's sound up in order (SDL devices when built in, the engine, then the output
 * on it) and down in reverse, and sets fatal exits to flush and leave at once.
 */
#include "platform/desktop/desktopsound.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/wave.h"
#include "shell/core/resources.h"
#include "sound/soundsystem.h"
#if ZANBEL_HAVE_SDL_SOUND
#include "platform/desktop/sdlwave.h"
#endif

cDesktopSound::cDesktopSound() = default;

cDesktopSound::~cDesktopSound() { stop(); }

void cDesktopSound::start() {
#if ZANBEL_HAVE_SDL_SOUND
  devices_ = std::make_unique<cSdlWaveDevices>();
  platform().setWaveDevices(devices_.get());
#endif
  engine_ = std::make_unique<cSoundEngine>();
  engine_->startEngine();
  // The output is built on the running engine, so the engine must start first.
  out_ = std::make_unique<cSoundOut>(*engine_);
  loadToneSample();
}

void cDesktopSound::stop() {
  // The output first: it plays through the engine, which plays on the devices.
  out_.reset();
  engine_.reset();
  // The platform's pointer is cleared before devices_ frees what it points to.
  if (hasPlatform()) platform().setWaveDevices(nullptr);
  devices_.reset();
}

void endAtOnceOnFatalExit(std::function<void()> cleanup) {
  setFatalExitHandler([](const char*) {
    std::fflush(stdout);
    std::fflush(stderr);
    // std::_Exit runs no destructors or atexit handlers, hence the flushes by hand.
    std::_Exit(-1);
  });
  atFatalExit(std::move(cleanup));
}
