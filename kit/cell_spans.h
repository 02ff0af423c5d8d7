// The spans of each cell of an image that is drawn whole (not cut off at the screen's sides
// nor mirrored): found by the cell's place and size, built at its first draw. A sprite's
// draw then walks its spans with no run lookups and no clamping; a stretch of transparent or
// opaque pixels too short to be worth a span of its own is weighed with its neighbours,
// which gives the same pixels (weight 0 leaves the screen as it is, 255 takes the image's).
// Each cell keeps a copy of its pixels and weights, row after row: in a sheet, a cell's rows
// lie a whole sheet row apart, often a page or more, and a frame that starts with cold caches
// would meet a miss (and in a virtual machine a costly page walk) at every row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/cell_span.h"

namespace kit {

// A cell wider than this, or any cell once an image has this many, is drawn by its runs.
constexpr int kMaxCellWidth = 256;
constexpr size_t kMaxCells = 4096;
constexpr size_t kMaxCellSpans = size_t(1) << 16;
// The ready steps of all images together take at most this much memory; spans past it are
// weighed as they are drawn.
constexpr size_t kMaxReadyBytes = size_t(8) << 20;
// The same for the cells' copies of their pixels and weights; cells past it go by their runs.
constexpr size_t kMaxCellPixelBytes = size_t(16) << 20;

// The spans of a cell's rows [row0, row1), its ready steps, and its copy of the image's pixels
// and weights (width pixels a row, from the cell's first row; the spans count from there).
struct CellFound {
  const CellSpan* first;
  const CellSpan* last;
  const uint16_t* blocks;
  const uint32_t* rgb;
  const uint8_t* weights;
  bool solid;  // every pixel of the cell opaque
  // The spans grouped for a whole draw (see SpanDraw), for the pitch asked for; faded: the
  // ready ones are ready for the opacity asked for, below full.
  const SpanDraw* program;
  int ready, weighed, copies;
  bool faded;
};

class CellCache {
 public:
  CellCache() = default;
  // A copy starts empty: the cells are found again as the copy is drawn.
  CellCache(const CellCache&) {}
  CellCache& operator=(const CellCache&) {
    Clear();
    return *this;
  }
  ~CellCache() { Clear(); }

  // The spans of rows [row0, row1) of the cell (x, y, width, height) of an image of the given
  // width whose pixels are rgb and their weights w (0 transparent, 255 opaque); false when the
  // cell is not one this cache keeps. The pointers stay good until the next call.
  // The program's offsets are for screens pitch pixels wide; a256 is the draw's opacity.
  bool Find(const uint32_t* rgb, const uint8_t* w, int imageWidth, int x, int y, int width, int height, int row0,
            int row1, size_t pitch, uint32_t a256, CellFound* found);
  // Find's quick way for a cell drawn before on this pitch (at this opacity, where lower):
  // fills only what a draw of whole columns needs (program, its counts, faded, rgb, weights,
  // blocks); false sends the caller to Find.
  bool FindKnown(int x, int y, int width, int height, size_t pitch, uint32_t a256, CellFound* out) const {
    if (slots_.empty() || ((unsigned)x | (unsigned)y | (unsigned)width | (unsigned)height) > 0xFFFFu) return false;
    const uint64_t key = Key(x, y, width, height);
    const size_t mask = slots_.size() - 1;
    size_t at = SlotOf(key, mask);
    for (; slots_[at].key != key; at = (at + 1) & mask)
      if (!slots_[at].key) return false;
    const Slot& slot = slots_[at];
    if (slot.pitch != pitch || (a256 < 256 && !slot.fadedTried)) return false;
    Fill(slot, a256, out);
    return true;
  }
  size_t Bytes() const {
    return spans_.size() * sizeof(CellSpan) + program_.size() * sizeof(SpanDraw) +
           rowFirst_.size() * sizeof(uint32_t) + slots_.size() * sizeof(Slot) +
           blocks_.size() * sizeof(uint16_t) + rgb_.size() * sizeof(uint32_t) + weights_.size();
  }

 private:
  // A cell's spans grouped for a whole draw: from program_[first], so many of each kind.
  struct Program {
    uint32_t first = 0;
    uint32_t ready = 0, weighed = 0, copies = 0;
  };
  struct Slot {
    uint64_t key = 0;    // 0: empty
    uint32_t rows = 0;   // where the cell's row index starts in rowFirst_
    uint32_t pixels = 0;  // where its copy starts in rgb_ and weights_
    uint32_t spans = 0;   // its first span
    uint32_t pitch = 0;   // the pitch of the programs' offsets
    bool solid = false;
    // Its spans grouped for draws at full opacity, and for draws at one lower opacity,
    // fadedA256 (0: none), with every span of whole steps ready for it.
    Program whole, faded;
    uint32_t fadedA256 = 0;
    bool fadedTried = false;
  };
  static uint64_t Key(int x, int y, int width, int height) {
    return (uint64_t)(uint16_t)x | (uint64_t)(uint16_t)y << 16 | (uint64_t)(uint16_t)width << 32 |
           (uint64_t)(uint16_t)height << 48;
  }
  static size_t SlotOf(uint64_t key, size_t mask) { return (size_t)((key * 0x9E3779B97F4A7C15ull) >> 40) & mask; }
  // What a draw of the cell's whole columns needs.
  void Fill(const Slot& slot, uint32_t a256, CellFound* out) const {
    out->rgb = rgb_.data() + slot.pixels;
    out->weights = weights_.data() + slot.pixels;
    out->blocks = blocks_.data();
    out->faded = a256 < 256 && slot.fadedA256 == a256;
    const Program& program = out->faded ? slot.faded : slot.whole;
    out->program = program_.data() + program.first;
    out->ready = (int)program.ready;
    out->weighed = (int)program.weighed;
    out->copies = (int)program.copies;
  }
  bool Build(const uint32_t* rgb, const uint8_t* w, int imageWidth, int x, int y, int width, int height, Slot* slot);
  void MakeReady(const uint32_t* rgb, const uint8_t* w, CellSpan* span);
  uint32_t AddBlocks(const uint32_t* rgb, const uint8_t* w, uint32_t src, int count, uint32_t a256);
  void MakeFaded(Slot* slot, uint32_t a256);
  // Appends the cell's spans to program_ grouped by kindOf (0 ready, 1 weighed, 2 copied),
  // each with the steps blocksOf gives it.
  template <class KindOf, class BlocksOf>
  Program Group(const Slot& slot, size_t spanCount, KindOf kindOf, BlocksOf blocksOf);
  void SetPitch(Slot* slot, size_t pitch);
  void Grow();
  void Clear();

  std::vector<Slot> slots_;
  size_t cells_ = 0;
  std::vector<CellSpan> spans_;
  std::vector<uint32_t> rowFirst_;  // per cell, per row and one past: its first span
  std::vector<SpanDraw> program_;   // per cell, its spans grouped for a whole draw
  std::vector<uint16_t> blocks_;    // the ready steps, kBlockLanes lanes each
  std::vector<uint32_t> rgb_;       // the cells' copies of the image's pixels
  std::vector<uint8_t> weights_;    // and of their weights
  size_t pixelBytes_ = 0;           // what the cells' copies count against kMaxCellPixelBytes
};

}  // namespace kit
