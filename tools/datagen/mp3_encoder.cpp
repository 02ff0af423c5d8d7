#include "tools/datagen/mp3_encoder.h"

#include <lame/lame.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Context around a looped piece, in samples per channel: the encoder's delay and padding
// fields are 12 bits wide, so the delay (576) plus kLead must stay below 4096.
constexpr int kLead = 2304;
constexpr int kTrail = 1152;

// CRC-16 (polynomial 0x8005, reflected) as the LAME info frame uses it.
uint16_t Crc16(const unsigned char* data, size_t n) {
  uint16_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

// Adds extra samples to the delay and padding recorded in the info frame at the file's start
// and renews the frame's checksum. False if the frame is not where lame puts it.
bool AddToDelayAndPadding(FILE* f, int extraDelay, int extraPadding) {
  unsigned char frame[192];
  if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(frame, 1, sizeof frame, f) != sizeof frame)
    return false;
  // The LAME extension follows the Xing/Info header; the checksum covers bytes 0..189.
  const unsigned char* lame = nullptr;
  for (size_t i = 0; i + 4 <= 160; ++i) {
    if (std::memcmp(frame + i, "LAME", 4) == 0) {
      lame = frame + i;
      break;
    }
  }
  if (!lame || Crc16(frame, 190) != (frame[190] << 8 | frame[191])) return false;
  unsigned char* fields = const_cast<unsigned char*>(lame) + 21;
  int delay = fields[0] << 4 | fields[1] >> 4;
  int padding = (fields[1] & 15) << 8 | fields[2];
  delay += extraDelay;
  padding += extraPadding;
  if (delay > 4095 || padding > 4095) return false;
  fields[0] = static_cast<unsigned char>(delay >> 4);
  fields[1] = static_cast<unsigned char>((delay & 15) << 4 | padding >> 8);
  fields[2] = static_cast<unsigned char>(padding);
  const uint16_t crc = Crc16(frame, 190);
  frame[190] = static_cast<unsigned char>(crc >> 8);
  frame[191] = static_cast<unsigned char>(crc);
  return std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(frame, 1, sizeof frame, f) == sizeof frame;
}

}  // namespace

bool WriteMp3(const std::string& path, const std::vector<float>& interleaved, int channels,
              int kbps, bool looped) {
  if (channels != 1 && channels != 2) return false;
  const long frames = static_cast<long>(interleaved.size() / channels);
  looped = looped && frames >= kLead + kTrail;
  std::vector<float> input;
  if (looped) {
    input.insert(input.end(), interleaved.end() - kLead * channels, interleaved.end());
    input.insert(input.end(), interleaved.begin(), interleaved.end());
    input.insert(input.end(), interleaved.begin(), interleaved.begin() + kTrail * channels);
  } else {
    input = interleaved;
  }

  lame_global_flags* lame = lame_init();
  if (!lame) return false;
  lame_set_num_channels(lame, channels);
  lame_set_in_samplerate(lame, 44100);
  lame_set_out_samplerate(lame, 44100);
  lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_VBR(lame, vbr_off);
  lame_set_brate(lame, kbps);
  lame_set_quality(lame, 2);
  lame_set_bWriteVbrTag(lame, 1);  // the info frame with delay and padding
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return false;
  }

  FILE* f = std::fopen(path.c_str(), "w+b");
  if (!f) {
    lame_close(lame);
    return false;
  }
  bool ok = true;
  const int total = static_cast<int>(input.size() / channels);
  const int chunk = 8192;
  std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * chunk + 7200));
  for (int start = 0; start < total && ok; start += chunk) {
    const int n = total - start < chunk ? total - start : chunk;
    int bytes;
    if (channels == 2) {
      bytes = lame_encode_buffer_interleaved_ieee_float(lame, input.data() + 2 * start, n,
                                                        buffer.data(),
                                                        static_cast<int>(buffer.size()));
    } else {
      const float* p = input.data() + start;
      bytes = lame_encode_buffer_ieee_float(lame, p, p, n, buffer.data(),
                                            static_cast<int>(buffer.size()));
    }
    if (bytes < 0) ok = false;
    else if (bytes > 0) ok = std::fwrite(buffer.data(), 1, bytes, f) == static_cast<size_t>(bytes);
  }
  if (ok) {
    const int bytes = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (bytes < 0) ok = false;
    else if (bytes > 0) ok = std::fwrite(buffer.data(), 1, bytes, f) == static_cast<size_t>(bytes);
  }
  if (ok) lame_mp3_tags_fid(lame, f);
  lame_close(lame);
  if (ok && looped) ok = AddToDelayAndPadding(f, kLead, kTrail);
  return std::fclose(f) == 0 && ok;
}
