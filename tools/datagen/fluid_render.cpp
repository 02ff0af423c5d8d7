/*
 * Turns a song's events into stereo float samples by rendering up to an event's position and then
 * sending it to the synth. The buffer only moves forward, so the events have to come in tick
 * order. Four seconds past the song's end are rendered as well: a looped song has them folded onto
 * its start, any other has them trimmed and faded. The caller's vector is replaced only on
 * success.
 */
#include "tools/datagen/fluid_render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRate = 44100;
constexpr double kTailSeconds = 4.0;  // longest reverb and release tail kept or folded back

void Send(fluid_synth_t* synth, const MidiEvent& e) {
  const int ch = e.status & 15;
  switch (e.status & 0xF0) {
    case 0x90: fluid_synth_noteon(synth, ch, e.data1, e.data2); break;
    case 0x80: fluid_synth_noteoff(synth, ch, e.data1); break;
    case 0xB0: fluid_synth_cc(synth, ch, e.data1, e.data2); break;
    case 0xC0: fluid_synth_program_change(synth, ch, e.data1); break;
    default: break;
  }
}

}  // namespace

long SampleOfTick(const Song& song, long tick) {
  // At 120 beats a minute one quarter note is 60 * 44100 / 120 = 22050 samples. Working from the
  // absolute tick keeps rounding errors from adding up.
  return std::lround(static_cast<double>(tick) * 60.0 * kRate / (song.bpm * kTicksPerQuarter));
}

bool RenderSong(const Song& song, const std::string& soundFont, std::vector<float>* out) {
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return false;
  fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  fluid_settings_setnum(settings, "synth.gain", 0.5);
  fluid_settings_setint(settings, "synth.polyphony", 512);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_settings_setint(settings, "synth.reverb.active", 1);
  fluid_settings_setint(settings, "synth.chorus.active", 1);
  fluid_settings_setnum(settings, "synth.reverb.room-size", 0.55);
  fluid_settings_setnum(settings, "synth.reverb.damp", 0.35);
  fluid_settings_setnum(settings, "synth.reverb.width", 0.9);
  fluid_settings_setnum(settings, "synth.reverb.level", 0.6);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth || fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    // The synth goes before the settings it was built from, here and after rendering.
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return false;
  }

  const std::vector<MidiEvent> events = SongEvents(song);
  const long end = SampleOfTick(song, song.lengthTicks);
  const long total = end + static_cast<long>(kTailSeconds * kRate);
  std::vector<float> buf(static_cast<size_t>(total) * 2, 0.0f);
  long done = 0;
  auto renderTo = [&](long target) {
    while (done < target) {
      const int n = static_cast<int>(std::min<long>(4096, target - done));
      float* p = buf.data() + 2 * done;
      // Offsets 0 and 1 with a step of 2 interleave left and right in the one buffer.
      fluid_synth_write_float(synth, n, p, 0, 2, p, 1, 2);
      done += n;
    }
  };
  for (const MidiEvent& e : events) {
    // Capped at total so that a late event cannot push rendering past the buffer. Events on the
    // same tick render nothing between them.
    renderTo(std::min(SampleOfTick(song, e.tick), total));
    Send(synth, e);
  }
  // Release anything still held so that the tail dies away within the time kept.
  for (int ch = 0; ch < 16; ++ch) fluid_synth_all_notes_off(synth, ch);
  renderTo(total);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);

  if (song.looped) {
    // What rings on past the loop point would sound over the piece's start on the next pass.
    for (long i = 0; i < total - end; ++i) {
      buf[2 * i] += buf[2 * (end + i)];
      buf[2 * i + 1] += buf[2 * (end + i) + 1];
    }
    buf.resize(static_cast<size_t>(end) * 2);
  } else {
    long last = total - 1;
    // Both channels must be quiet to trim, and nothing before the song's written end is cut.
    while (last > end && std::fabs(buf[2 * last]) < 1e-4f && std::fabs(buf[2 * last + 1]) < 1e-4f)
      --last;
    buf.resize(static_cast<size_t>(last + 1) * 2);
    // A short fade so the trimmed tail ends in silence.
    const long fade = std::min<long>(2205, last + 1);
    for (long i = 0; i < fade; ++i) {
      const float g = static_cast<float>(i) / fade;
      buf[2 * (last - i)] *= g;
      buf[2 * (last - i) + 1] *= g;
    }
  }
  *out = std::move(buf);
  return true;
}
