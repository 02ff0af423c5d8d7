#include "tools/datagen/mp3_encoder.h"

#include <lame/lame.h>

#include <cstdio>

bool WriteMp3(const std::string& path, const std::vector<float>& interleaved, int channels,
              int kbps) {
  if (channels != 1 && channels != 2) return false;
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
  const int frames = static_cast<int>(interleaved.size() / channels);
  const int chunk = 8192;
  std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * chunk + 7200));
  std::vector<float> mono;
  for (int start = 0; start < frames && ok; start += chunk) {
    const int n = frames - start < chunk ? frames - start : chunk;
    int bytes;
    if (channels == 2) {
      bytes = lame_encode_buffer_interleaved_ieee_float(lame, interleaved.data() + 2 * start, n,
                                                        buffer.data(),
                                                        static_cast<int>(buffer.size()));
    } else {
      const float* p = interleaved.data() + start;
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
  return std::fclose(f) == 0 && ok;
}
