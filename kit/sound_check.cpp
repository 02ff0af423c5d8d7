// Reads only the structure of a WAV, MP3 or MIDI file (chunk and frame headers), never the
// sound in it, to tell a file that was cut short or is something else.
#include "kit/sound_check.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace kit {

namespace {

// Larger files are left to the decoder alone.
constexpr long kMaxCheckedBytes = 64L << 20;

uint32_t Big32(const uint8_t* p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }
uint32_t Little32(const uint8_t* p) {
  return (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
}

std::string Printf(const char* format, unsigned long long a, unsigned long long b) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

bool StartsWith(const uint8_t* data, size_t size, const char* magic) {
  const size_t n = std::strlen(magic);
  return size >= n && std::memcmp(data, magic, n) == 0;
}

// The first chunk of a RIFF file's list with the given id; its payload offset and size.
bool FindRiffChunk(const uint8_t* data, size_t size, const char* id, size_t* at, uint32_t* length) {
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint32_t chunkSize = Little32(data + pos + 4);
    if (std::memcmp(data + pos, id, 4) == 0) {
      *at = pos + 8;
      *length = chunkSize;
      return true;
    }
    const unsigned long long next = (unsigned long long)pos + 8 + chunkSize + (chunkSize & 1);
    if (next > size) return false;
    pos = (size_t)next;
  }
  return false;
}

std::string WavProblem(const uint8_t* data, size_t size) {
  size_t at = 0;
  uint32_t length = 0;
  if (!FindRiffChunk(data, size, "data", &at, &length)) return "";  // the decoder refuses it itself
  const size_t held = size - at;
  if (length > held)
    return Printf("the file holds %llu of the %llu bytes of sound its header promises", held, length);
  return "";
}

// A format chunk the mixer's converters cannot take: SDL keeps channels in a byte and divides
// by them and by the rate.
std::string WavFormatProblem(const uint8_t* data, size_t size) {
  size_t at = 0;
  uint32_t length = 0;
  if (!FindRiffChunk(data, size, "fmt ", &at, &length) || length < 8 || at + 8 > size) return "";
  const unsigned channels = (unsigned)(data[at + 2] | data[at + 3] << 8);
  const uint32_t rate = Little32(data + at + 4);
  if (channels == 0 || channels > 8 || rate == 0)
    return Printf("a WAV file of %llu channels at %llu Hz", channels, rate);
  return "";
}

std::string MidiProblem(const uint8_t* data, size_t size);

// An RMID file wraps a standard MIDI file in a RIFF "data" chunk.
std::string RmidProblem(const uint8_t* data, size_t size) {
  size_t at = 0;
  uint32_t length = 0;
  if (!FindRiffChunk(data, size, "data", &at, &length)) return "a RIFF MIDI file without its data chunk";
  if (length > size - at) return Printf("the file holds %llu of the %llu bytes of its MIDI data", size - at, length);
  return MidiProblem(data + at, length);
}

std::string MidiProblem(const uint8_t* data, size_t size) {
  if (!StartsWith(data, size, "MThd") || size < 14 || Big32(data + 4) < 6) return "not a MIDI file";
  const unsigned tracks = (unsigned)(data[10] << 8 | data[11]);
  if (tracks == 0) return "a MIDI file without tracks";
  unsigned long long pos = 8ULL + Big32(data + 4);
  unsigned found = 0;
  while (found < tracks) {
    if (pos + 8 > size) return Printf("the file holds %llu of its %llu tracks", found, tracks);
    const uint32_t length = Big32(data + pos + 4);
    const bool track = std::memcmp(data + pos, "MTrk", 4) == 0;
    if (pos + 8 + length > size) {
      if (track) return Printf("track %llu of %llu is cut off", found + 1, tracks);
      return Printf("the file holds %llu of its %llu tracks", found, tracks);
    }
    found += track;
    pos += 8 + length;
  }
  return "";
}

// One MPEG audio frame header: its length in bytes and samples, or false for no header.
struct MpegFrame {
  unsigned length = 0;
  bool mpeg1 = false;
  bool mono = false;
};

bool ReadMpegFrame(const uint8_t* p, MpegFrame* frame) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  const int version = (p[1] >> 3) & 3;  // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
  const int layer = (p[1] >> 1) & 3;    // 1 layer III, 2 layer II, 3 layer I
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
  static const int kBitrates[2][3][15] = {
      // MPEG 1: layer I, II, III
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      // MPEG 2 and 2.5: layer I, II, III
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const int kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  const int bitrate = kBitrates[mpeg1 ? 0 : 1][3 - layer][bitrateIndex] * 1000;
  const int padding = (p[2] >> 1) & 1;
  if (layer == 3) {
    frame->length = (unsigned)((12 * bitrate / rate + padding) * 4);
  } else {
    const int perFrame = (layer == 1 && !mpeg1) ? 72 : 144;
    frame->length = (unsigned)(perFrame * bitrate / rate + padding);
  }
  frame->mpeg1 = mpeg1;
  frame->mono = (p[3] >> 6) == 3;
  return frame->length >= 4;
}

// The frame and byte counts of a Xing or Info header in the first frame (0 when absent).
void ReadXing(const uint8_t* frame, size_t available, const MpegFrame& header, uint32_t* frames,
              uint32_t* bytes) {
  const size_t at = 4 + (header.mpeg1 ? (header.mono ? 17 : 32) : (header.mono ? 9 : 17));
  if (at + 8 > available) return;
  if (std::memcmp(frame + at, "Xing", 4) != 0 && std::memcmp(frame + at, "Info", 4) != 0) return;
  const uint32_t flags = Big32(frame + at + 4);
  size_t pos = at + 8;
  if (flags & 1) {
    if (pos + 4 > available) return;
    *frames = Big32(frame + pos);
    pos += 4;
  }
  if ((flags & 2) && pos + 4 <= available) *bytes = Big32(frame + pos);
}

std::string Mp3Problem(const uint8_t* data, size_t size) {
  size_t start = 0;
  if (StartsWith(data, size, "ID3")) {
    if (size < 10) return "an MP3 file cut off in its tag";
    const uint8_t* s = data + 6;
    const unsigned long long tag = 10ULL + ((s[0] & 0x7F) << 21 | (s[1] & 0x7F) << 14 | (s[2] & 0x7F) << 7 | (s[3] & 0x7F)) +
                                   ((data[5] & 0x10) ? 10 : 0);
    if (tag >= size) return "an MP3 file cut off in its tag";
    start = (size_t)tag;
  }
  size_t end = size;
  if (end - start >= 128 && std::memcmp(data + end - 128, "TAG", 3) == 0) end -= 128;
  MpegFrame first;
  if (start + 4 > end || !ReadMpegFrame(data + start, &first)) return "";  // not one we can follow
  uint32_t promisedFrames = 0, promisedBytes = 0;
  ReadXing(data + start, end - start, first, &promisedFrames, &promisedBytes);
  // Frame after frame; the walk stops at the first bytes that are no frame header.
  unsigned long long frames = 0;
  size_t pos = start;
  MpegFrame frame;
  while (pos + 4 <= end && ReadMpegFrame(data + pos, &frame)) {
    if (pos + frame.length > end)
      return Printf("the last frame is cut off after %llu frames (%llu bytes of audio)", frames, pos - start);
    frames++;
    pos += frame.length;
  }
  // The Xing count includes its own frame in the byte count but not in the frame count.
  if (promisedBytes > end - start)
    return Printf("the file holds %llu of the %llu bytes of audio its header promises", end - start, promisedBytes);
  if (promisedFrames > 0 && frames < promisedFrames + 1ULL && pos >= end)
    return Printf("the file holds %llu of the %llu frames its header promises", frames - 1, promisedFrames);
  return "";
}

bool EndsWith(const char* path, const char* suffix) {
  const size_t n = std::strlen(path), m = std::strlen(suffix);
  if (n < m) return false;
  for (size_t i = 0; i < m; i++) {
    char c = path[n - m + i];
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

SoundProblem FindSoundProblem(const uint8_t* data, size_t size) {
  SoundProblem problem;
  problem.read = true;
  MpegFrame frame;
  if (StartsWith(data, size, "RIFF") && size >= 12 && std::memcmp(data + 8, "WAVE", 4) == 0) {
    problem.what = WavFormatProblem(data, size);
    problem.unplayable = !problem.what.empty();
    if (!problem.unplayable) problem.what = WavProblem(data, size);
    problem.format = SoundFormat::kWav;
  } else if (StartsWith(data, size, "RIFF") && size >= 12 && std::memcmp(data + 8, "RMID", 4) == 0) {
    problem.what = RmidProblem(data, size);
    problem.midi = true;
    problem.format = SoundFormat::kMidi;
  } else if (StartsWith(data, size, "MThd")) {
    problem.what = MidiProblem(data, size);
    problem.midi = true;
    problem.format = SoundFormat::kMidi;
  } else if (StartsWith(data, size, "ID3") || (size >= 4 && ReadMpegFrame(data, &frame))) {
    problem.what = Mp3Problem(data, size);
    problem.format = SoundFormat::kMp3;
  }
  return problem;
}

SoundProblem FindSoundFileProblem(const char* path, bool music) {
  SoundProblem problem;
  FILE* f = std::fopen(path, "rb");
  if (!f) return problem;
  std::vector<uint8_t> bytes;
  bool read = false;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size >= 0 && size <= kMaxCheckedBytes && std::fseek(f, 0, SEEK_SET) == 0) {
      try {
        bytes.resize((size_t)size);
        read = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
      } catch (const std::bad_alloc&) {
        read = false;
      }
    }
  }
  std::fclose(f);
  if (!read) return problem;
  problem = FindSoundProblem(bytes.data(), bytes.size());
  if (music && problem.format != SoundFormat::kMidi && (EndsWith(path, ".mid") || EndsWith(path, ".midi"))) {
    problem.what = "not a MIDI file";
    problem.midi = true;
  }
  return problem;
}

}  // namespace kit
