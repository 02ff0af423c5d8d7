// A screen's pixels: memory of its own, or memory lent by the platform part (the window's
// shared frames), so that the kit draws straight into what the X server reads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

class ScreenPixels {
 public:
  ScreenPixels() = default;
  // A copy always has memory of its own.
  ScreenPixels(const ScreenPixels& other) : own_(other.begin(), other.end()) { Own(); }
  // Copies the pixels; lent memory of the same size takes them in place.
  ScreenPixels& operator=(const ScreenPixels& other) {
    if (this == &other) return *this;
    if (lent_ && size_ == other.size_) {
      std::copy(other.begin(), other.end(), data_);
      return *this;
    }
    own_.assign(other.begin(), other.end());
    Own();
    return *this;
  }

  uint32_t* data() { return data_; }
  const uint32_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint32_t* begin() { return data_; }
  uint32_t* end() { return data_ + size_; }
  const uint32_t* begin() const { return data_; }
  const uint32_t* end() const { return data_ + size_; }
  uint32_t& operator[](size_t i) { return data_[i]; }
  const uint32_t& operator[](size_t i) const { return data_[i]; }

  // Memory of its own, n pixels of the value.
  void assign(size_t n, uint32_t value) {
    own_.assign(n, value);
    Own();
  }
  void resize(size_t n) {
    if (lent_) own_.assign(begin(), end());
    own_.resize(n);
    Own();
  }

  // Draws into memory the caller keeps (n pixels) from now on; the pixels so far go there.
  void Lend(uint32_t* memory, size_t n) {
    std::copy(begin(), begin() + std::min(n, size_), memory);
    std::fill(memory + std::min(n, size_), memory + n, 0u);
    own_.clear();
    own_.shrink_to_fit();
    data_ = memory;
    size_ = n;
    lent_ = true;
  }
  // Back to memory of its own, with the pixels as they are (before lent memory goes).
  void Reclaim() {
    if (!lent_) return;
    own_.assign(begin(), end());
    Own();
  }
  bool Lent() const { return lent_; }

  void swap(ScreenPixels& other) {
    own_.swap(other.own_);
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(lent_, other.lent_);
  }

  friend bool operator==(const ScreenPixels& a, const ScreenPixels& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator!=(const ScreenPixels& a, const ScreenPixels& b) { return !(a == b); }

 private:
  void Own() {
    data_ = own_.data();
    size_ = own_.size();
    lent_ = false;
  }

  std::vector<uint32_t> own_;
  uint32_t* data_ = nullptr;
  size_t size_ = 0;
  bool lent_ = false;
};

}  // namespace kit
