// Whether the machine can play sound: only a machine with neither a sound server nor an ALSA
// device that opens is taken for silent.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/audio_device.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

struct DeviceCase {
  const char* name;
  const char* audiodev;       // the ALSA device asked for
  const char* socket;         // made under XDG_RUNTIME_DIR (nullptr: none)
  const char* pulseServer;    // PULSE_SERVER (nullptr: unset)
  bool missing;
};

TEST(SoundDevice, SilentOnlyWithoutAServerAndWithoutADeviceThatOpens) {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) GTEST_SKIP() << "no ALSA library here";
  dlclose(alsa);
  struct stat st;
  if (stat("/run/pulse/native", &st) == 0 || stat("/var/run/pulse/native", &st) == 0)
    GTEST_SKIP() << "a system-wide sound server runs here";
  unsetenv("PIPEWIRE_REMOTE");
  unsetenv("PULSE_RUNTIME_PATH");
  const DeviceCase cases[] = {
      {"no such device, no server", "vorlenix_no_such_device", nullptr, nullptr, true},
      {"ALSA's null device opens", "null", nullptr, nullptr, false},
      {"a PulseAudio socket", "vorlenix_no_such_device", "pulse/native", nullptr, false},
      {"a PipeWire socket", "vorlenix_no_such_device", "pipewire-0", nullptr, false},
      {"a server named in the environment", "vorlenix_no_such_device", nullptr, "tcp:localhost", false},
  };
  for (const DeviceCase& c : cases) {
    const std::string runtime = MakeTempDir();
    if (c.socket) {
      fs::create_directories(fs::path(runtime + "/" + c.socket).parent_path());
      WriteFileText(runtime + "/" + c.socket, "");
    }
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("AUDIODEV", c.audiodev, 1);
    if (c.pulseServer)
      setenv("PULSE_SERVER", c.pulseServer, 1);
    else
      unsetenv("PULSE_SERVER");
    EXPECT_EQ(kit::SoundSurelyMissing(), c.missing) << c.name;
    fs::remove_all(runtime);
  }
}

}  // namespace
