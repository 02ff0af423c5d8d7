// Finding a cell's spans, and building them at its first draw.
#include "kit/cell_spans.h"

#include <algorithm>
#include <new>

#include "kit/pixel_blend.h"

namespace kit {

namespace {

// A blend takes eight pixels at a step; opaque stretches shorter than kMinCopy and gaps
// shorter than kMinGap cost less weighed along than as spans of their own.
constexpr int kStep = 8;
constexpr int kMinCopy = 16;
constexpr int kMinGap = 8;

constexpr uint8_t kFree = 0;
constexpr uint8_t kCopied = 1;
constexpr uint8_t kWeighed = 2;


// What the ready steps and the cells' copies take, of every cache together (drawing runs on
// one thread).
size_t readyBytes = 0;
size_t pixelBytes = 0;


// The spans of one row of a cell, left to right, appended to out.
void RowSpans(const uint8_t* w, int width, int row, uint32_t src, std::vector<CellSpan>* out) {
  uint8_t use[kMaxCellWidth];
  std::fill(use, use + width, kFree);
  for (int i = 0; i < width;) {
    int j = i;
    while (j < width && w[j] == 255) j++;
    if (j - i >= kMinCopy) std::fill(use + i, use + j, kCopied);
    i = std::max(j, i + 1);
  }
  // What is left with any weight is weighed, in stretches split where a long gap or a copy
  // lies between; each is then widened to whole steps over free pixels (all transparent) or
  // into a copy (all opaque), which gets that much shorter.
  for (int i = 0; i < width; i++) {
    if (use[i] != kFree || w[i] == 0) continue;
    int end = i + 1;
    for (int k = i + 1; k < width && use[k] == kFree; k++) {
      if (w[k])
        end = k + 1;
      else if (k + 1 - end >= kMinGap)
        break;
    }
    int start = i;
    while ((end - start) % kStep && end < width && use[end] != kWeighed) end++;
    while ((end - start) % kStep && start > 0 && use[start - 1] != kWeighed) start--;
    std::fill(use + start, use + end, kWeighed);
    i = end - 1;
  }
  for (int i = 0; i < width;) {
    const uint8_t kind = use[i];
    int j = i + 1;
    while (j < width && use[j] == kind) j++;
    if (kind != kFree)
      out->push_back(CellSpan{src + (uint32_t)i, kNoBlocks, (uint16_t)row, (uint16_t)i, (uint16_t)(j - i),
                              (uint8_t)(kind == kWeighed), 0});
    i = j;
  }
}

}  // namespace

bool CellCache::Find(const uint32_t* rgb, const uint8_t* w, int imageWidth, int x, int y, int width, int height,
                     int row0, int row1, size_t pitch, uint32_t a256, CellFound* out) {
  if (width > kMaxCellWidth || width <= 0 || height <= 0 || height > 65535 || x < 0 || y < 0 || x > 65535 ||
      y > 65535)
    return false;
  const uint64_t key = Key(x, y, width, height);
  size_t at = 0;
  bool found = false;
  if (!slots_.empty()) {
    const size_t mask = slots_.size() - 1;
    for (at = SlotOf(key, mask); slots_[at].key; at = (at + 1) & mask)
      if (slots_[at].key == key) {
        found = true;
        break;
      }
  }
  if (!found) {
    if (cells_ >= kMaxCells || spans_.size() >= kMaxCellSpans) return false;
    const size_t copyBytes = (size_t)width * height * (sizeof(uint32_t) + 1);
    if (pixelBytes + copyBytes > kMaxCellPixelBytes) return false;
    Slot made;
    made.key = key;
    // Spans only make drawing faster: without the memory for them the cell goes by its runs.
    try {
      if (!Build(rgb, w, imageWidth, x, y, width, height, &made)) return false;
      if ((cells_ + 1) * 2 > slots_.size()) Grow();
    } catch (const std::bad_alloc&) {
      return false;
    }
    const size_t mask = slots_.size() - 1;
    for (at = SlotOf(key, mask); slots_[at].key; at = (at + 1) & mask) {
    }
    slots_[at] = made;
    cells_++;
  }
  Slot& slot = slots_[at];
  // Ready steps for the first lower opacity the cell is drawn at (a shadow's).
  if (a256 < 256 && !slot.fadedTried) {
    try {
      MakeFaded(&slot, a256);
    } catch (const std::bad_alloc&) {
      slot.fadedA256 = 0;
    }
  }
  if (slot.pitch != pitch) SetPitch(&slot, pitch);
  const uint32_t* index = rowFirst_.data() + slot.rows;
  out->first = spans_.data() + index[row0];
  out->last = spans_.data() + index[row1];
  out->solid = slot.solid;
  Fill(slot, a256, out);
  return true;
}

bool CellCache::Build(const uint32_t* rgb, const uint8_t* w, int imageWidth, int x, int y, int width, int height,
                      Slot* slot) {
  const size_t spansBefore = spans_.size(), rowsBefore = rowFirst_.size(), pixelsBefore = rgb_.size();
  bool* solid = &slot->solid;
  const size_t count = (size_t)width * height;
  rowFirst_.reserve(rowsBefore + (size_t)height + 1);
  for (int r = 0; r < height; r++) {
    const size_t from = (size_t)(y + r) * imageWidth + x;
    rgb_.insert(rgb_.end(), rgb + from, rgb + from + width);
    weights_.insert(weights_.end(), w + from, w + from + width);
  }
  const uint32_t* cellRgb = rgb_.data() + pixelsBefore;
  const uint8_t* cellWeights = weights_.data() + pixelsBefore;
  for (int r = 0; r < height; r++) {
    rowFirst_.push_back((uint32_t)spans_.size());
    RowSpans(cellWeights + (size_t)r * width, width, r, (uint32_t)((size_t)r * width), &spans_);
  }
  rowFirst_.push_back((uint32_t)spans_.size());
  if (spans_.size() > kMaxCellSpans) {
    spans_.resize(spansBefore);
    rowFirst_.resize(rowsBefore);
    rgb_.resize(pixelsBefore);
    weights_.resize(pixelsBefore);
    return false;
  }
  pixelBytes += count * (sizeof(uint32_t) + 1);
  pixelBytes_ += count * (sizeof(uint32_t) + 1);
  // Solid: one copy of the whole width in every row.
  *solid = spans_.size() - spansBefore == (size_t)height;
  for (size_t n = spansBefore; n < spans_.size() && *solid; n++)
    *solid = !spans_[n].weighed && spans_[n].col == 0 && spans_[n].count == width;
  for (size_t n = spansBefore; n < spans_.size(); n++) MakeReady(cellRgb, cellWeights, &spans_[n]);
  slot->rows = (uint32_t)rowsBefore;
  slot->pixels = (uint32_t)pixelsBefore;
  slot->spans = (uint32_t)spansBefore;
  slot->whole = Group(
      *slot, spans_.size() - spansBefore,
      [](const CellSpan& span) { return !span.weighed ? 2 : span.blocks != kNoBlocks ? 0 : 1; },
      [](const CellSpan& span) { return span.blocks; });
  slot->pitch = 0;
  return true;
}

template <class KindOf, class BlocksOf>
CellCache::Program CellCache::Group(const Slot& slot, size_t spanCount, KindOf kindOf, BlocksOf blocksOf) {
  Program program;
  program.first = (uint32_t)program_.size();
  program_.reserve(program_.size() + spanCount);
  uint32_t counts[3] = {0, 0, 0};
  for (int kind = 0; kind < 3; kind++) {
    for (size_t n = 0; n < spanCount; n++) {
      const CellSpan& span = spans_[slot.spans + n];
      if (kindOf(span) != kind) continue;
      program_.push_back(SpanDraw{0, span.src, blocksOf(span), span.count, span.row});
      counts[kind]++;
    }
  }
  program.ready = counts[0];
  program.weighed = counts[1];
  program.copies = counts[2];
  return program;
}

void CellCache::SetPitch(Slot* slot, size_t pitch) {
  const size_t width = (size_t)(uint16_t)(slot->key >> 32);
  // A span's column is where it starts in its row of the cell's copy. The offsets wrap only
  // for cells too large for the screen, which are never drawn by them.
  const uint32_t count = slot->whole.ready + slot->whole.weighed + slot->whole.copies;
  for (const Program* program : {&slot->whole, slot->fadedA256 ? &slot->faded : nullptr}) {
    if (!program) continue;
    SpanDraw* draw = program_.data() + program->first;
    for (uint32_t n = 0; n < count; n++) {
      const size_t row = draw[n].row;
      draw[n].off = (uint32_t)(row * pitch + (draw[n].src - row * width));
    }
  }
  slot->pitch = (uint32_t)pitch;
}

void CellCache::MakeReady(const uint32_t* rgb, const uint8_t* w, CellSpan* span) {
  if (!span->weighed || span->count % kStep) return;
  span->blocks = AddBlocks(rgb, w, span->src, span->count, 256);
}

uint32_t CellCache::AddBlocks(const uint32_t* rgb, const uint8_t* w, uint32_t src, int count, uint32_t a256) {
  const size_t lanes = (size_t)count / kStep * kBlockLanes;
  // The cap also keeps the step count far inside the span's 32-bit index.
  if (readyBytes + lanes * sizeof(uint16_t) > kMaxReadyBytes) return kNoBlocks;
  const uint32_t first = (uint32_t)(blocks_.size() / kBlockLanes);
  blocks_.resize(blocks_.size() + lanes);
  readyBytes += lanes * sizeof(uint16_t);
  for (int i = 0; i < count; i++) {
    uint16_t* block = blocks_.data() + ((size_t)first + (size_t)(i / kStep)) * kBlockLanes;
    const int k = i % kStep;
    const uint32_t pixel = rgb[src + i];
    const uint32_t a = PixelWeight(w[src + i], a256);
    // Pixels 0, 1, 4, 5 in the first half of the lanes, 2, 3, 6, 7 in the second.
    const int lane = (k & 4) * 2 + (k & 1) * 4 + (k & 2) * 8;
    for (int c = 0; c < 4; c++) {
      block[lane + c] = (uint16_t)(((pixel >> (8 * c)) & 0xFF) * a);
      block[32 + lane + c] = (uint16_t)(256 - a);
    }
  }
  return first;
}

void CellCache::MakeFaded(Slot* slot, uint32_t a256) {
  slot->fadedTried = true;
  const CellSpan* spans = spans_.data() + slot->spans;
  const uint32_t spanCount = slot->whole.ready + slot->whole.weighed + slot->whole.copies;
  size_t lanes = 0;
  for (uint32_t n = 0; n < spanCount; n++)
    if (spans[n].count % kStep == 0) lanes += (size_t)spans[n].count / kStep * kBlockLanes;
  if (lanes == 0 || readyBytes + lanes * sizeof(uint16_t) > kMaxReadyBytes) return;
  blocks_.reserve(blocks_.size() + lanes);
  const uint32_t pixels = slot->pixels;
  // At this opacity every span of whole steps, opaque or not, is ready; the rest are weighed
  // or blended.
  slot->faded = Group(
      *slot, spanCount, [](const CellSpan& span) { return span.count % kStep == 0 ? 0 : span.weighed ? 1 : 2; },
      [&](const CellSpan& span) {
        return span.count % kStep == 0
                   ? AddBlocks(rgb_.data() + pixels, weights_.data() + pixels, span.src, span.count, a256)
                   : kNoBlocks;
      });
  slot->fadedA256 = a256;
  slot->pitch = 0;  // its offsets are set with the others'
}

void CellCache::Clear() {
  if (!blocks_.empty()) readyBytes -= blocks_.size() * sizeof(uint16_t);
  pixelBytes -= pixelBytes_;
  pixelBytes_ = 0;
  slots_.clear();
  cells_ = 0;
  spans_.clear();
  program_.clear();
  rowFirst_.clear();
  blocks_.clear();
  rgb_.clear();
  weights_.clear();
}

void CellCache::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<size_t>(64, old.size() * 2), Slot());
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.key) continue;
    size_t at = SlotOf(slot.key, mask);
    while (slots_[at].key) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace kit
