/*
 * Builds a Song into a MIDI byte image in memory, then writes it to disk in one call. Each track
 * body is collected in its own vector first, because the chunk header needs its length. The note
 * events come from one list for the whole song, which every track pass filters by track index.
 */
#include "tools/datagen/midi_writer.h"

#include <cmath>
#include <cstdio>

namespace {

void PutBE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Seven bits per byte, collected lowest first and emitted in reverse; all but the last byte carry
// 0x80. 480 becomes 83 60.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
  while (n) out.push_back(buf[--n]);
}

void PutMeta(std::vector<uint8_t>& out, uint32_t delta, uint8_t type,
             const std::vector<uint8_t>& data) {
  PutVarLen(out, delta);
  out.push_back(0xFF);
  out.push_back(type);
  PutVarLen(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

void PutChunk(std::vector<uint8_t>& out, const std::vector<uint8_t>& body) {
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  PutBE(out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<uint8_t> MidiFileBytes(const Song& song) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  PutBE(out, 6, 4);
  PutBE(out, 1, 2);
  // One more than the song's tracks, for the tempo track.
  PutBE(out, static_cast<uint32_t>(song.tracks.size() + 1), 2);
  PutBE(out, kTicksPerQuarter, 2);

  std::vector<uint8_t> tempo;
  PutMeta(tempo, 0, 0x03, std::vector<uint8_t>(song.name.begin(), song.name.end()));
  // 120 bpm gives 500000, stored in three bytes as 07 A1 20.
  const uint32_t usPerQuarter = static_cast<uint32_t>(std::lround(60000000.0 / song.bpm));
  PutMeta(tempo, 0, 0x51,
          {static_cast<uint8_t>(usPerQuarter >> 16), static_cast<uint8_t>(usPerQuarter >> 8),
           static_cast<uint8_t>(usPerQuarter)});
  // 4/4 time: the denominator is a power of two, so 2 means quarters.
  PutMeta(tempo, 0, 0x58, {4, 2, 24, 8});
  PutMeta(tempo, static_cast<uint32_t>(song.lengthTicks), 0x2F, {});
  PutChunk(out, tempo);

  const std::vector<MidiEvent> events = SongEvents(song);
  for (size_t i = 0; i < song.tracks.size(); ++i) {
    std::vector<uint8_t> body;
    const std::string& name = song.tracks[i].name;
    PutMeta(body, 0, 0x03, std::vector<uint8_t>(name.begin(), name.end()));
    int last = 0;
    for (const MidiEvent& e : events) {
      if (e.track != static_cast<int>(i)) continue;
      // Deltas count from this track's previous event, so its events must come in tick order; a
      // negative difference would wrap to a huge delta.
      PutVarLen(body, static_cast<uint32_t>(e.tick - last));
      last = e.tick;
      body.push_back(e.status);
      body.push_back(e.data1);
      // Program changes carry a single data byte.
      if ((e.status & 0xF0) != 0xC0) body.push_back(e.data2);
    }
    // A last event past lengthTicks moves the track end there, keeping the delta from going
    // negative.
    const int end = song.lengthTicks > last ? song.lengthTicks : last;
    PutMeta(body, static_cast<uint32_t>(end - last), 0x2F, {});
    PutChunk(out, body);
  }
  return out;
}

bool WriteMidiFile(const std::string& path, const Song& song) {
  const std::vector<uint8_t> bytes = MidiFileBytes(song);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so the file is closed even after a short write, and a failed final flush
  // counts as failure.
  return std::fclose(f) == 0 && ok;
}
