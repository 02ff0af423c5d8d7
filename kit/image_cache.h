// Decoded pictures kept across loads of the same unchanged file (same path, size and
// modification time), so a stage load decodes only what changed since the last one.
#pragma once

#include <memory>
#include <vector>

#include "kit/core_private.h"

namespace kit {

// The picture of a file, decoded (with its runs) or taken from the cache; nullptr when it
// cannot be decoded, with the reason logged as every time.
std::shared_ptr<const Image> LoadPicture(const char* path);

// A file cut row by row from the top-left into count pieces of a grid; a piece outside the
// picture or the grid is nullptr. width and height are the picture's. When memory ran out
// at piece cutUpTo, the pieces from there on are missing too (and the cut is not kept);
// otherwise cutUpTo is the count.
struct PictureCut {
  int width = 0;
  int height = 0;
  int cutUpTo = 0;
  std::vector<std::shared_ptr<const Image>> pieces;
};
std::shared_ptr<const PictureCut> LoadPictureCut(const char* path, int count, int across, int down, int tileWidth,
                                                 int tileHeight);

// Forgets every kept picture (those still held by handles live on with them).
void FreePictureCache();
// Pictures kept, for tests.
int CachedPictureCount();

}  // namespace kit
