// Whether this machine can play sound at all, told before SDL's audio starts, so that a
// machine without a sound card or server goes straight to the silent driver instead of
// starting a real one only to find no device and tear it down again.
#pragma once

namespace kit {

// True only when no sound server's socket is there and ALSA's default device (or AUDIODEV)
// cannot be opened. False whenever a device may be there, also when ALSA cannot be asked.
bool SoundSurelyMissing();

}  // namespace kit
