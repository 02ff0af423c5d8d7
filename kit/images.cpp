// Images: decoded by image_decode.cpp, converted once to the screen's format, held in a fixed table.
#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "kit/core_private.h"
#include "kit/image_cache.h"
#include "kit/image_decode.h"
#include "kit/image_warmup.h"
#include "kit/kit.h"

namespace kit {

namespace {

constexpr int kMaxImages = 32768;
constexpr int kSlotBits = 15;  // kMaxImages == 1 << kSlotBits
constexpr int kMaxGeneration = 0xFFFF;

// A handle carries its slot and the slot's generation, so a deleted handle stays dead after
// its slot has been reused. The picture is shared with the cache and with other handles of
// the same unchanged file.
struct Slot {
  bool used = false;
  int generation = 0;
  std::shared_ptr<const Image> image;
};

std::vector<Slot> slots;
int liveImages = 0;
int searchFrom = 0;

int DecodeSlot(int handle, int* generation) {
  if (handle < 0) return -1;
  *generation = handle >> kSlotBits;
  return handle & (kMaxImages - 1);
}

int StoreImage(std::shared_ptr<const Image> image) {
  if (slots.empty()) slots.resize(kMaxImages);
  for (int n = 0; n < kMaxImages; n++) {
    const int i = (searchFrom + n) % kMaxImages;
    Slot& s = slots[i];
    if (s.used) continue;
    NoteDrawSourcesChanged();
    s.used = true;
    s.generation = s.generation % kMaxGeneration + 1;
    s.image = std::move(image);
    liveImages++;
    searchFrom = (i + 1) % kMaxImages;
    return (s.generation << kSlotBits) | i;
  }
  return -1;
}

}  // namespace

Image CutPiece(const Image& whole, int x, int y, int width, int height) {
  Image piece;
  piece.width = width;
  piece.height = height;
  piece.rgb.resize((size_t)width * height);
  if (!whole.alpha.empty()) piece.alpha.resize((size_t)width * height);
  bool translucent = false;
  for (int j = 0; j < height; j++) {
    const size_t from = (size_t)(y + j) * whole.width + x;
    std::copy_n(&whole.rgb[from], width, &piece.rgb[(size_t)j * width]);
    if (!whole.alpha.empty()) {
      for (int i = 0; i < width; i++) {
        const uint8_t a = whole.alpha[from + i];
        piece.alpha[(size_t)j * width + i] = a;
        if (a != 255) translucent = true;
      }
    }
  }
  if (!translucent) piece.alpha.clear();
  return piece;
}

const Image* FindImage(int handle) {
  int generation = 0;
  const int i = DecodeSlot(handle, &generation);
  if (i < 0 || slots.empty()) return nullptr;
  const Slot& s = slots[i];
  if (!s.used || s.generation != generation) return nullptr;
  NoteImageDrawn(*s.image, &s);
  return s.image.get();
}

void FreeAllImages() {
  NoteDrawSourcesChanged();
  for (Slot& s : slots) {
    s.used = false;
    s.image.reset();
  }
  liveImages = 0;
  FreePictureCache();
}

int LiveImageCount() { return liveImages; }

}  // namespace kit

int LoadImageFile(const char* path, int reserved) {
  if (!kit::Running()) return -1;
  if (!path) return -1;
  kit::NotifyLoad(path);
  int handle = -1;
  try {
    if (std::shared_ptr<const kit::Image> image = kit::LoadPicture(path)) {
      handle = kit::StoreImage(std::move(image));
      if (handle < 0) kit::Log("Image load failed: %s: all %d image handles are in use", path, kit::kMaxImages);
    }
  } catch (const std::bad_alloc&) {
    kit::Log("Image load failed: %s: out of memory for the image table", path);
  }
  kit::RecordCall("LoadImageFile", path, handle, 0, 0);
  return handle;
}

int LoadTiledImage(const char* path, int count, int across, int down, int tileWidth, int tileHeight,
                   int* handles, int reserved) {
  if (!kit::Running() || !path || !handles || count <= 0) return -1;
  for (int n = 0; n < count; n++) handles[n] = -1;
  kit::NotifyLoad(path);
  if (across <= 0 || down <= 0 || tileWidth <= 0 || tileHeight <= 0) {
    kit::Log("Image load failed: %s: bad piece layout %d x %d of %d x %d", path, across, down, tileWidth,
             tileHeight);
    kit::RecordCall("LoadTiledImage", path, -1, 0, 0);
    return -1;
  }
  std::shared_ptr<const kit::PictureCut> cut;
  try {
    cut = kit::LoadPictureCut(path, count, across, down, tileWidth, tileHeight);
  } catch (const std::bad_alloc&) {
    kit::Log("Image load failed: %s: out of memory", path);
  }
  if (!cut) {
    kit::RecordCall("LoadTiledImage", path, -1, 0, 0);
    return -1;
  }
  bool full = false;
  int missing = 0;
  // Row by row from the top-left; a piece outside the image or the grid keeps -1.
  for (int n = 0; n < count && !full; n++) {
    if (n == cut->cutUpTo) {
      full = true;
      kit::Log("Image load failed: %s: out of memory at piece %d of %d", path, n, count);
      break;
    }
    if (!cut->pieces[n]) {
      missing++;
      continue;
    }
    try {
      handles[n] = kit::StoreImage(cut->pieces[n]);
    } catch (const std::bad_alloc&) {
      full = true;
      kit::Log("Image load failed: %s: out of memory at piece %d of %d", path, n, count);
      break;
    }
    if (handles[n] < 0) {
      full = true;
      kit::Log("Image load failed: %s: all %d image handles are in use (piece %d of %d)", path, kit::kMaxImages,
               n, count);
    }
  }
  // The pieces that were cut are usable, but a map with holes should not pass unnoticed.
  if (missing > 0)
    kit::Log("Image load incomplete: %s: %d of %d pieces lie outside the %dx%d image or the %d x %d grid", path,
             missing, count, cut->width, cut->height, across, down);
  kit::RecordCall("LoadTiledImage", path, handles[0], 0, 0);
  return full ? -1 : 0;
}

int DeleteImage(int image) {
  if (!kit::Running()) return -1;
  int generation = 0;
  const int i = kit::DecodeSlot(image, &generation);
  kit::RecordCall("DeleteImage", "", image, 0, 0);
  if (i < 0 || kit::slots.empty()) return -1;
  kit::Slot& s = kit::slots[i];
  if (!s.used || s.generation != generation) return -1;
  kit::NoteDrawSourcesChanged();
  s.used = false;
  s.image.reset();
  kit::liveImages--;
  return 0;
}
