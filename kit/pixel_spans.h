// Spans of pixels drawn onto a screen row, four or eight at a step with SSE2 where the
// compiler has it (always on x86-64), one at a time elsewhere. Each gives exactly
// BlendPixel's result.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/pixel_blend.h"

namespace kit {

// Local to each including file (see pixel_blend.h) and always inlined into the row loops.
#define KIT_SPAN_INLINE static inline __attribute__((always_inline))

#if defined(__SSE2__)
namespace sse2 {

// BlendPixel takes each channel to (s * a + d * (256 - a)) >> 8, which is d plus
// floor((s - d) * a / 256); in 16 bits that is the high half of ((s - d) << 7) * (a << 1).
// a2Lo holds twice the weights of pixels 0 and 1 (each in its four lanes), a2Hi of 2 and 3;
// the spare byte comes out 0 as in BlendPixel.
KIT_SPAN_INLINE __m128i Blend4(__m128i s, __m128i d, __m128i a2Lo, __m128i a2Hi) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
  const __m128i diffLo = _mm_slli_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(s, zero), dLo), 7);
  const __m128i diffHi = _mm_slli_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(s, zero), dHi), 7);
  const __m128i lo = _mm_add_epi16(dLo, _mm_mulhi_epi16(diffLo, a2Lo));
  const __m128i hi = _mm_add_epi16(dHi, _mm_mulhi_epi16(diffHi, a2Hi));
  return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
}

// Twice the weights of four pixels of alpha w, each spread over its pixel's four lanes.
template <bool kFullOpacity>
KIT_SPAN_INLINE void Weights4(const uint8_t* w, __m128i opacity2, __m128i* a2Lo, __m128i* a2Hi) {
  int32_t four;
  std::memcpy(&four, w, 4);
  __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), _mm_setzero_si128());
  a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));  // Scale256
  if (kFullOpacity) {
    a = _mm_slli_epi16(a, 1);
  } else {
    // (Scale256(w) * a256) >> 8 as the high half of (Scale256(w) << 7) * (a256 << 1), which
    // stays within 16 bits even for 256 * 256; then doubled.
    a = _mm_slli_epi16(_mm_mulhi_epu16(_mm_slli_epi16(a, 7), opacity2), 1);
  }
  const __m128i pairs = _mm_unpacklo_epi16(a, a);
  *a2Lo = _mm_unpacklo_epi32(pairs, pairs);
  *a2Hi = _mm_unpackhi_epi32(pairs, pairs);
}

// The same for eight pixels: a2[0] holds pixels 0 and 1, a2[1] 2 and 3, a2[2] 4 and 5, a2[3]
// 6 and 7; one load and one scaling serve both halves.
template <bool kFullOpacity>
KIT_SPAN_INLINE void Weights8(const uint8_t* w, __m128i opacity2, __m128i a2[4]) {
  __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i*)w), _mm_setzero_si128());
  a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));  // Scale256
  if (kFullOpacity)
    a = _mm_slli_epi16(a, 1);
  else
    a = _mm_slli_epi16(_mm_mulhi_epu16(_mm_slli_epi16(a, 7), opacity2), 1);
  const __m128i pairsLo = _mm_unpacklo_epi16(a, a), pairsHi = _mm_unpackhi_epi16(a, a);
  a2[0] = _mm_unpacklo_epi32(pairsLo, pairsLo);
  a2[1] = _mm_unpackhi_epi32(pairsLo, pairsLo);
  a2[2] = _mm_unpacklo_epi32(pairsHi, pairsHi);
  a2[3] = _mm_unpackhi_epi32(pairsHi, pairsHi);
}

}  // namespace sse2
#endif

KIT_SPAN_INLINE void CopySpan(uint32_t* d, const uint32_t* s, int count) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) _mm_storeu_si128((__m128i*)(d + i), _mm_loadu_si128((const __m128i*)(s + i)));
#endif
  for (; i < count; i++) d[i] = s[i];
}

// d[i] = BlendPixel(s[i], d[i], a256) for one opacity.
KIT_SPAN_INLINE void BlendSpan(uint32_t* d, const uint32_t* s, int count, uint32_t a256) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i a2 = _mm_set1_epi16((short)(a256 << 1));
  for (; i + 4 <= count; i += 4) {
    const __m128i sv = _mm_loadu_si128((const __m128i*)(s + i));
    const __m128i dv = _mm_loadu_si128((const __m128i*)(d + i));
    _mm_storeu_si128((__m128i*)(d + i), sse2::Blend4(sv, dv, a2, a2));
  }
#endif
  for (; i < count; i++) d[i] = BlendPixel(s[i], d[i], a256);
}

// Pixels with weights of their own (alpha 0 to 255) at the draw's opacity (kFullOpacity:
// a256 is 256).
template <bool kFullOpacity>
KIT_SPAN_INLINE void WeightSpan(uint32_t* d, const uint32_t* s, const uint8_t* w, int count, uint32_t a256) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i opacity2 = _mm_set1_epi16((short)(a256 << 1));
  for (; i + 8 <= count; i += 8) {
    __m128i a2[4];
    sse2::Weights8<kFullOpacity>(w + i, opacity2, a2);
    const __m128i s0 = _mm_loadu_si128((const __m128i*)(s + i));
    const __m128i s1 = _mm_loadu_si128((const __m128i*)(s + i + 4));
    const __m128i d0 = _mm_loadu_si128((const __m128i*)(d + i));
    const __m128i d1 = _mm_loadu_si128((const __m128i*)(d + i + 4));
    _mm_storeu_si128((__m128i*)(d + i), sse2::Blend4(s0, d0, a2[0], a2[1]));
    _mm_storeu_si128((__m128i*)(d + i + 4), sse2::Blend4(s1, d1, a2[2], a2[3]));
  }
  for (; i + 4 <= count; i += 4) {
    __m128i a2Lo, a2Hi;
    sse2::Weights4<kFullOpacity>(w + i, opacity2, &a2Lo, &a2Hi);
    const __m128i sv = _mm_loadu_si128((const __m128i*)(s + i));
    const __m128i dv = _mm_loadu_si128((const __m128i*)(d + i));
    _mm_storeu_si128((__m128i*)(d + i), sse2::Blend4(sv, dv, a2Lo, a2Hi));
  }
#endif
  for (; i < count; i++) {
    const uint32_t eff = PixelWeight(w[i], a256);
    if (eff) d[i] = BlendPixel(s[i], d[i], eff);
  }
}

// Pixels whose eight-pixel steps are ready (see CellSpan): count is a multiple of eight.
KIT_SPAN_INLINE void ReadySpan(uint32_t* d, const uint16_t* lanes, int count) {
  for (int i = 0; i < count; i += 8, lanes += 64) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (int half = 0; half < 2; half++) {
      const uint16_t* l = lanes + 8 * half;
      const __m128i dv = _mm_loadu_si128((const __m128i*)(d + i + 4 * half));
      const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero),
                                                                      _mm_loadu_si128((const __m128i*)(l + 32))),
                                                      _mm_loadu_si128((const __m128i*)l)),
                                        8);
      const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero),
                                                                      _mm_loadu_si128((const __m128i*)(l + 48))),
                                                      _mm_loadu_si128((const __m128i*)(l + 16))),
                                        8);
      _mm_storeu_si128((__m128i*)(d + i + 4 * half), _mm_packus_epi16(lo, hi));
    }
#else
    for (int k = 0; k < 8; k++) {
      const int lane = (k & 4) * 2 + (k & 1) * 4 + (k & 2) * 8;
      uint32_t out = 0;
      for (int c = 0; c < 3; c++) {
        const uint32_t dc = (d[i + k] >> (8 * c)) & 0xFF;
        out |= ((lanes[lane + c] + dc * lanes[32 + lane + c]) >> 8 & 0xFF) << (8 * c);
      }
      d[i + k] = out;
    }
#endif
  }
}

// The same by steps of eight pixels (at least one).
KIT_SPAN_INLINE void ReadySteps(uint32_t* d, const uint16_t* lanes, int steps) { ReadySpan(d, lanes, steps * 8); }

// Ink of one colour where the mask is nonzero, at full opacity or blended (a256 < 256), four
// pixels at a step; a step of no ink is skipped (most of a glyph's box).
template <bool kBlended>
KIT_SPAN_INLINE void InkSpanAt(uint32_t* d, const uint8_t* m, int count, uint32_t rgb, uint32_t a256) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ink = _mm_set1_epi32((int)rgb);
  const __m128i a2 = _mm_set1_epi16((short)(a256 << 1));
  for (; i + 4 <= count; i += 4) {
    int32_t four;
    std::memcpy(&four, m + i, 4);
    if (!four) continue;
    const __m128i m16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
    const __m128i blank = _mm_cmpeq_epi32(_mm_unpacklo_epi16(m16, zero), zero);
    const __m128i dv = _mm_loadu_si128((const __m128i*)(d + i));
    const __m128i inked = kBlended ? sse2::Blend4(ink, dv, a2, a2) : ink;
    _mm_storeu_si128((__m128i*)(d + i), _mm_or_si128(_mm_and_si128(blank, dv), _mm_andnot_si128(blank, inked)));
  }
#endif
  for (; i < count; i++)
    if (m[i]) d[i] = kBlended ? BlendPixel(rgb, d[i], a256) : rgb;
}

KIT_SPAN_INLINE void InkSpan(uint32_t* d, const uint8_t* m, int count, uint32_t rgb) {
  InkSpanAt<false>(d, m, count, rgb, 256);
}

KIT_SPAN_INLINE void InkSpanBlended(uint32_t* d, const uint8_t* m, int count, uint32_t rgb, uint32_t a256) {
  InkSpanAt<true>(d, m, count, rgb, a256);
}

// The same, with the source read backwards (a mirrored draw): s and w point at the pixel
// that lands on d[0].
static inline void CopySpanReversed(uint32_t* d, const uint32_t* s, int count) {
  for (int i = 0; i < count; i++) d[i] = s[-i];
}

static inline void BlendSpanReversed(uint32_t* d, const uint32_t* s, int count, uint32_t a256) {
  for (int i = 0; i < count; i++) d[i] = BlendPixel(s[-i], d[i], a256);
}

static inline void WeightSpanReversed(uint32_t* d, const uint32_t* s, const uint8_t* w, int count, uint32_t a256) {
  for (int i = 0; i < count; i++) {
    const uint32_t eff = PixelWeight(w[-i], a256);
    if (eff) d[i] = BlendPixel(s[-i], d[i], eff);
  }
}

}  // namespace kit
