// A screen's draws since its last clearing, kept while they are few: two screens with the same
// draws hold the same pixels, so presenting a frame like the last one needs no comparison of
// their pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace kit {

// One draw as it was asked for. Every field counts (there is no padding), so two draws compare
// with memcmp.
struct DrawOp {
  int32_t kind = 0;
  int32_t flags = 0;
  const void* source = nullptr;  // the image or the glyph's mask
  int32_t args[8] = {};
  uint32_t rgb = 0;
  int32_t opacity = 0;
  uint64_t sources = 0;  // DrawSourcesVersion() when drawn
};
static_assert(sizeof(DrawOp) == 64, "a draw must have no padding");

enum DrawOpKind : int32_t { kOpImage = 1, kOpFill = 2, kOpMask = 3 };

class ScreenOps {
 public:
  static constexpr size_t kMaxOps = 256;

  // Cleared: the pixels are what the draws from here on make of a black screen.
  void Cleared() {
    count_ = 0;
    known_ = true;
    tally_ = 0;
  }
  // Cleared, with the draws from here on only counted (a frame too busy to pay for keeping them).
  void ClearedUnkept() {
    Cleared();
    known_ = false;
  }
  // Every draw since the clearing, kept or not.
  void Counted() { tally_++; }
  void Add(const DrawOp& op) {
    if (!known_) return;
    if (count_ == kMaxOps) {
      Forget();
      return;
    }
    ops_[count_++] = op;
  }
  // The pixels are no longer told by the draws (too many of them, or written some other way).
  void Forget() {
    count_ = 0;
    known_ = false;
  }
  bool Recording() const { return known_; }
  bool Full() const { return count_ == kMaxOps; }
  // Whether the draws since the clearing would all have been kept.
  bool Fitted() const { return tally_ <= kMaxOps; }
  size_t size() const { return count_; }
  const DrawOp& operator[](size_t i) const { return ops_[i]; }
  bool SameAs(const ScreenOps& other) const {
    return known_ && other.known_ && count_ == other.count_ &&
           std::memcmp(ops_, other.ops_, count_ * sizeof(DrawOp)) == 0;
  }
  ScreenOps& operator=(const ScreenOps& other) {
    if (this == &other) return *this;
    count_ = other.count_;
    known_ = other.known_;
    tally_ = other.tally_;
    std::memcpy(ops_, other.ops_, count_ * sizeof(DrawOp));
    return *this;
  }
  ScreenOps() = default;
  ScreenOps(const ScreenOps& other) { *this = other; }
  void swap(ScreenOps& other) {
    const size_t n = count_ > other.count_ ? count_ : other.count_;
    for (size_t i = 0; i < n; i++) {
      const DrawOp op = ops_[i];
      ops_[i] = other.ops_[i];
      other.ops_[i] = op;
    }
    std::swap(count_, other.count_);
    std::swap(known_, other.known_);
    std::swap(tally_, other.tally_);
  }

 private:
  DrawOp ops_[kMaxOps];
  size_t count_ = 0;
  bool known_ = false;
  size_t tally_ = 0;
};

// Bumped whenever an image or a glyph's mask may go, or come where one went, so that a draw
// recorded before never equals one after. Call it BEFORE the change: it first does the draws
// left for later, which may still read what goes.
uint64_t DrawSourcesVersion();
void NoteDrawSourcesChanged();

}  // namespace kit
