// The sound cache: a settled file's decoded samples are kept, and each load of it gets a chunk
// of its own over them, so repeated stage loads decode no sound twice.
#include "kit/sound_cache.h"

#include <memory>
#include <string>
#include <vector>

#include "kit/file_stamp.h"

namespace kit {

namespace {

struct Kept {
  std::string path;
  FileStamp stamp;
  Mix_Chunk* samples = nullptr;  // owned; chunks handed out point into it
};

std::vector<Kept> kept;
// Samples of files that changed since; chunks made from them may still be loaded.
std::vector<Mix_Chunk*> retired;

Mix_Chunk* Decode(const char* path) {
  // Decoded whole: WAV natively, MP3 (and anything else the mixer reads) through its decoders.
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (!file) return nullptr;
  return Mix_LoadWAV_RW(file, 1);
}

}  // namespace

Mix_Chunk* LoadSoundChunk(const char* path) {
  const std::string absolute = AbsolutePath(path);
  FileStamp stamp;
  const bool known = !absolute.empty() && StampOf(absolute, &stamp);
  for (size_t i = 0; known && i < kept.size(); i++) {
    if (kept[i].path != absolute) continue;
    if (SameStamp(kept[i].stamp, stamp)) return Mix_QuickLoad_RAW(kept[i].samples->abuf, kept[i].samples->alen);
    retired.push_back(kept[i].samples);
    kept.erase(kept.begin() + (long)i);
    break;
  }
  Mix_Chunk* decoded = Decode(path);
  if (!decoded || !known || !Settled(stamp)) return decoded;
  FileStamp after;
  if (!StampOf(absolute, &after) || !SameStamp(after, stamp)) return decoded;
  Mix_Chunk* own = Mix_QuickLoad_RAW(decoded->abuf, decoded->alen);
  if (!own) return decoded;
  kept.push_back(Kept{absolute, stamp, decoded});
  return own;
}

void FreeSoundCache() {
  for (Kept& k : kept) Mix_FreeChunk(k.samples);
  kept.clear();
  for (Mix_Chunk* c : retired) Mix_FreeChunk(c);
  retired.clear();
}

}  // namespace kit
