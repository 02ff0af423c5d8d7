// Whether this machine can play sound at all (see audio_device.h).
#include "kit/audio_device.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace kit {

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A PipeWire or PulseAudio server that SDL would reach, or one named in the environment.
bool SoundServerThere() {
  if (std::getenv("PULSE_SERVER") || std::getenv("PIPEWIRE_REMOTE")) return true;
  std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
  if (const char* pulse = std::getenv("PULSE_RUNTIME_PATH")) {
    if (Exists(std::string(pulse) + "/native")) return true;
  }
  if (!runtime.empty() && (Exists(runtime + "/pipewire-0") || Exists(runtime + "/pulse/native"))) return true;
  return Exists("/run/pulse/native") || Exists("/var/run/pulse/native");
}

using PcmOpen = int (*)(void**, const char*, int, int);
using PcmClose = int (*)(void*);
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// Opens and closes the ALSA device SDL's ALSA driver would open; -1 when ALSA cannot be asked.
int AlsaDeviceOpens() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return -1;
  PcmOpen open = (PcmOpen)dlsym(alsa, "snd_pcm_open");
  PcmClose close = (PcmClose)dlsym(alsa, "snd_pcm_close");
  SetErrorHandler setHandler = (SetErrorHandler)dlsym(alsa, "snd_lib_error_set_handler");
  int result = -1;
  if (open && close) {
    // Its complaints about a missing card would go to stderr; the kit's log says it instead.
    if (setHandler) setHandler(Quiet);
    const char* device = std::getenv("AUDIODEV") ? std::getenv("AUDIODEV") : "default";
    void* pcm = nullptr;
    constexpr int kPlayback = 0, kNonBlocking = 1;
    result = open(&pcm, device, kPlayback, kNonBlocking) == 0 ? 1 : 0;
    if (pcm) close(pcm);
    if (setHandler) setHandler(nullptr);
  }
  dlclose(alsa);
  return result;
}

}  // namespace

bool SoundSurelyMissing() { return !SoundServerThere() && AlsaDeviceOpens() == 0; }

}  // namespace kit
