// The spans of pixel_spans.h eight pixels at a step with AVX2, for the one file built with
// it; the caller checks that the processor has it. Each gives exactly BlendPixel's result.
#pragma once

#if defined(__AVX2__)
#include <immintrin.h>

#include "kit/pixel_spans.h"

namespace kit {
namespace avx2 {

// Blend4 on eight pixels: the unpacking works within each 128-bit half, so a2Lo holds the
// weights of pixels 0, 1 (low half) and 4, 5 (high half), a2Hi those of 2, 3 and 6, 7.
KIT_SPAN_INLINE __m256i Blend8(__m256i s, __m256i d, __m256i a2Lo, __m256i a2Hi) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
  const __m256i diffLo = _mm256_slli_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(s, zero), dLo), 7);
  const __m256i diffHi = _mm256_slli_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(s, zero), dHi), 7);
  const __m256i lo = _mm256_add_epi16(dLo, _mm256_mulhi_epi16(diffLo, a2Lo));
  const __m256i hi = _mm256_add_epi16(dHi, _mm256_mulhi_epi16(diffHi, a2Hi));
  return _mm256_and_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(0x00FFFFFF));
}

// Twice the weights of eight pixels of alpha w, laid out for Blend8.
template <bool kFullOpacity>
KIT_SPAN_INLINE void Weights8(const uint8_t* w, __m128i opacity2, __m256i* a2Lo, __m256i* a2Hi) {
  __m128i a = _mm_cvtepu8_epi16(_mm_loadl_epi64((const __m128i*)w));
  a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));  // Scale256
  if (kFullOpacity)
    a = _mm_slli_epi16(a, 1);
  else
    a = _mm_slli_epi16(_mm_mulhi_epu16(_mm_slli_epi16(a, 7), opacity2), 1);
  const __m256i pairs = _mm256_set_m128i(_mm_unpackhi_epi16(a, a), _mm_unpacklo_epi16(a, a));
  *a2Lo = _mm256_unpacklo_epi32(pairs, pairs);
  *a2Hi = _mm256_unpackhi_epi32(pairs, pairs);
}

KIT_SPAN_INLINE void CopySpan(uint32_t* d, const uint32_t* s, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) _mm256_storeu_si256((__m256i*)(d + i), _mm256_loadu_si256((const __m256i*)(s + i)));
  kit::CopySpan(d + i, s + i, count - i);
}

KIT_SPAN_INLINE void BlendSpan(uint32_t* d, const uint32_t* s, int count, uint32_t a256) {
  int i = 0;
  const __m256i a2 = _mm256_set1_epi16((short)(a256 << 1));
  for (; i + 8 <= count; i += 8) {
    const __m256i sv = _mm256_loadu_si256((const __m256i*)(s + i));
    const __m256i dv = _mm256_loadu_si256((const __m256i*)(d + i));
    _mm256_storeu_si256((__m256i*)(d + i), Blend8(sv, dv, a2, a2));
  }
  kit::BlendSpan(d + i, s + i, count - i, a256);
}

template <bool kFullOpacity>
KIT_SPAN_INLINE void WeightSpan(uint32_t* d, const uint32_t* s, const uint8_t* w, int count, uint32_t a256) {
  int i = 0;
  const __m128i opacity2 = _mm_set1_epi16((short)(a256 << 1));
  for (; i + 8 <= count; i += 8) {
    __m256i a2Lo, a2Hi;
    Weights8<kFullOpacity>(w + i, opacity2, &a2Lo, &a2Hi);
    const __m256i sv = _mm256_loadu_si256((const __m256i*)(s + i));
    const __m256i dv = _mm256_loadu_si256((const __m256i*)(d + i));
    _mm256_storeu_si256((__m256i*)(d + i), Blend8(sv, dv, a2Lo, a2Hi));
  }
  kit::WeightSpan<kFullOpacity>(d + i, s + i, w + i, count - i, a256);
}

// Eight screen pixels dv after a ready step (see CellSpan).
KIT_SPAN_INLINE __m256i Ready8(__m256i dv, const uint16_t* lanes) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_loadu_si256((const __m256i*)(lanes + 32))),
                       _mm256_loadu_si256((const __m256i*)lanes)),
      8);
  const __m256i hi = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_loadu_si256((const __m256i*)(lanes + 48))),
                       _mm256_loadu_si256((const __m256i*)(lanes + 16))),
      8);
  return _mm256_packus_epi16(lo, hi);
}

KIT_SPAN_INLINE void ReadyStep(uint32_t* d, const uint16_t* lanes) {
  _mm256_storeu_si256((__m256i*)d, Ready8(_mm256_loadu_si256((const __m256i*)d), lanes));
}

// The same for steps (at least one) eight pixels each.
KIT_SPAN_INLINE void ReadySteps(uint32_t* d, const uint16_t* lanes, int steps) {
  do {
    ReadyStep(d, lanes);
    d += 8;
    lanes += 64;
  } while (--steps);
}

// A span with ready steps cut off at the screen's sides: count pixels from d, which is pixel
// skip of the span (lanes are its first step's). A step cut short reads and writes only its
// pixels on the screen, through masks: the rest may lie outside the screen's memory.
KIT_SPAN_INLINE void ReadyCut(uint32_t* d, const uint16_t* lanes, int skip, int count) {
  lanes += (size_t)(skip >> 3) * 64;
  int first = skip & 7;
  uint32_t* p = d - first;
  const __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  while (count > 0) {
    const int n = 8 - first < count ? 8 - first : count;
    if (n == 8) {
      ReadyStep(p, lanes);
    } else {
      const __m256i mask = _mm256_and_si256(_mm256_cmpgt_epi32(index, _mm256_set1_epi32(first - 1)),
                                            _mm256_cmpgt_epi32(_mm256_set1_epi32(first + n), index));
      _mm256_maskstore_epi32((int*)p, mask, Ready8(_mm256_maskload_epi32((const int*)p, mask), lanes));
    }
    p += 8;
    lanes += 64;
    count -= n;
    first = 0;
  }
}

KIT_SPAN_INLINE void ReadySpan(uint32_t* d, const uint16_t* lanes, int count) {
  for (int i = 0; i < count; i += 8, lanes += 64) ReadyStep(d + i, lanes);
}

}  // namespace avx2
}  // namespace kit
#endif
