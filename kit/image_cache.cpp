// The picture cache: a file's decoded picture is kept while the file stays as it was, so the
// stage loader's repeated loads of the same pictures cost a look-up instead of a decode.
#include "kit/image_cache.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "kit/file_stamp.h"
#include "kit/image_decode.h"
#include "kit/image_prefetch.h"

namespace kit {

namespace {

// Pictures beyond this many bytes push out the ones used longest ago.
constexpr size_t kMaxCachedBytes = 256u << 20;

size_t BytesOf(const Image& img) {
  return sizeof(Image) + img.rgb.size() * sizeof(uint32_t) + img.alpha.size() + img.keyed.Bytes() +
         img.unkeyed.Bytes();
}

struct Layout {
  int count, across, down, tileWidth, tileHeight;
  bool operator==(const Layout& o) const {
    return count == o.count && across == o.across && down == o.down && tileWidth == o.tileWidth &&
           tileHeight == o.tileHeight;
  }
};

struct Entry {
  std::string path;
  FileStamp stamp;
  bool isCut = false;
  Layout layout{};
  std::shared_ptr<const Image> picture;
  std::shared_ptr<const PictureCut> cut;
  size_t bytes = 0;
  uint64_t lastUse = 0;
};

std::vector<Entry> entries;
size_t cachedBytes = 0;
uint64_t useClock = 0;

void Forget(size_t i) {
  cachedBytes -= entries[i].bytes;
  entries.erase(entries.begin() + (long)i);
}

// The kept entry for this file (and layout) when the file is unchanged, else nullptr; an
// entry for a file that has changed since is dropped.
Entry* Find(const std::string& path, const FileStamp& stamp, bool isCut, const Layout& layout) {
  for (size_t i = 0; i < entries.size(); i++) {
    Entry& e = entries[i];
    if (e.path != path || e.isCut != isCut || (isCut && !(e.layout == layout))) continue;
    if (SameStamp(e.stamp, stamp)) {
      e.lastUse = ++useClock;
      return &e;
    }
    Forget(i);
    return nullptr;
  }
  return nullptr;
}

// Keeps a new entry when the file is settled and did not change while it was decoded.
void Keep(Entry&& entry) {
  FileStamp after;
  if (!Settled(entry.stamp) || !StampOf(entry.path, &after) || !SameStamp(after, entry.stamp)) return;
  if (entry.bytes > kMaxCachedBytes) return;
  while (cachedBytes + entry.bytes > kMaxCachedBytes && !entries.empty()) {
    size_t oldest = 0;
    for (size_t i = 1; i < entries.size(); i++)
      if (entries[i].lastUse < entries[oldest].lastUse) oldest = i;
    Forget(oldest);
  }
  entry.lastUse = ++useClock;
  try {
    entries.push_back(std::move(entry));
    cachedBytes += entries.back().bytes;
  } catch (const std::bad_alloc&) {
    // Not kept: the next load decodes again.
  }
}

// A map's thousands of pieces are cut, and their runs built, on a few threads at once.
constexpr int kCutThreads = 4;  // the load's own and three more
constexpr int kPiecesPerTake = 64;
constexpr int kPiecesForThreads = 512;  // fewer are cut by the load's thread alone

struct CutWork {
  const Image* whole;
  int count, across, down, tileWidth, tileHeight;
  PictureCut* cut;
  std::atomic<int> next{0};
  std::atomic<int> failedAt{0};  // the first piece that memory ran out at; count for none
};

void CutSome(CutWork* w) {
  for (;;) {
    const int from = w->next.fetch_add(kPiecesPerTake);
    if (from >= w->count) return;
    const int to = std::min(w->count, from + kPiecesPerTake);
    for (int n = from; n < to && n < w->failedAt.load(); n++) {
      // Row by row from the top-left; a piece outside the picture or the grid stays empty.
      const int col = n % w->across;
      const int row = n / w->across;
      if (row >= w->down) return;
      const long long px = (long long)col * w->tileWidth;
      const long long py = (long long)row * w->tileHeight;
      if (px + w->tileWidth > w->whole->width || py + w->tileHeight > w->whole->height) continue;
      try {
        auto piece = std::make_shared<Image>(CutPiece(*w->whole, (int)px, (int)py, w->tileWidth, w->tileHeight));
        BuildRuns(*piece);
        w->cut->pieces[(size_t)n] = std::move(piece);
      } catch (const std::bad_alloc&) {
        int first = w->failedAt.load();
        while (n < first && !w->failedAt.compare_exchange_weak(first, n)) {
        }
        return;
      }
    }
  }
}

// Fills cut->pieces; returns the first piece that memory ran out at, or count.
int CutPieces(const Image& whole, int count, int across, int down, int tileWidth, int tileHeight, PictureCut* cut) {
  CutWork work{&whole, count, across, down, tileWidth, tileHeight, cut};
  work.failedAt = count;
  std::vector<std::thread> helpers;
  if (count >= kPiecesForThreads) {
    try {
      for (int k = 1; k < kCutThreads; k++) helpers.emplace_back(CutSome, &work);
    } catch (const std::system_error&) {
      // Without more threads the load's own cuts them all.
    } catch (const std::bad_alloc&) {
    }
  }
  CutSome(&work);
  for (std::thread& t : helpers) t.join();
  return work.failedAt.load();
}

}  // namespace

std::shared_ptr<const Image> LoadPicture(const char* path) {
  Entry entry;
  entry.path = AbsolutePath(path);
  const bool known = !entry.path.empty() && StampOf(entry.path, &entry.stamp);
  std::shared_ptr<Image> image;
  if (known) {
    if (Entry* kept = Find(entry.path, entry.stamp, false, Layout{})) return kept->picture;
    image = TakePrefetched(entry.path, entry.stamp);
    if (!image && Settled(entry.stamp)) PrefetchFolderOf(entry.path);
  }
  if (!image) {
    image = std::make_shared<Image>();
    if (!DecodeImageFile(path, image.get())) return nullptr;
    BuildRuns(*image);
  }
  if (known) {
    entry.picture = image;
    entry.bytes = BytesOf(*image);
    Keep(std::move(entry));
  }
  return image;
}

std::shared_ptr<const PictureCut> LoadPictureCut(const char* path, int count, int across, int down, int tileWidth,
                                                 int tileHeight) {
  const Layout layout{count, across, down, tileWidth, tileHeight};
  Entry entry;
  entry.path = AbsolutePath(path);
  entry.isCut = true;
  entry.layout = layout;
  const bool known = !entry.path.empty() && StampOf(entry.path, &entry.stamp);
  std::shared_ptr<Image> prefetched;
  if (known) {
    if (Entry* kept = Find(entry.path, entry.stamp, true, layout)) return kept->cut;
    prefetched = TakePrefetched(entry.path, entry.stamp);
    if (!prefetched && Settled(entry.stamp)) PrefetchFolderOf(entry.path);
  }
  Image decoded;
  if (!prefetched && !DecodeImageFile(path, &decoded)) return nullptr;
  const Image& whole = prefetched ? *prefetched : decoded;
  auto cut = std::make_shared<PictureCut>();
  cut->width = whole.width;
  cut->height = whole.height;
  cut->pieces.resize((size_t)count);
  const int failedAt = CutPieces(whole, count, across, down, tileWidth, tileHeight, cut.get());
  if (failedAt < count) {
    // The pieces from there on go too, so the cut ends where memory ran out.
    for (int n = failedAt; n < count; n++) cut->pieces[(size_t)n].reset();
    cut->cutUpTo = failedAt;
    return cut;
  }
  cut->cutUpTo = count;
  size_t bytes = sizeof(PictureCut);
  for (const auto& piece : cut->pieces)
    if (piece) bytes += BytesOf(*piece);
  if (known) {
    entry.cut = cut;
    entry.bytes = bytes;
    Keep(std::move(entry));
  }
  return cut;
}

void FreePictureCache() {
  StopPrefetch();
  entries.clear();
  entries.shrink_to_fit();
  cachedBytes = 0;
}

int CachedPictureCount() { return (int)entries.size(); }

}  // namespace kit
