// The row filters, one pixel a step in SSE2 where the next pixel depends on this one (sub,
// average, Paeth) and sixteen bytes a step where it does not (up); a plain loop elsewhere.
// The results are the bytes the filters' definitions give, whichever loop runs.
#include "kit/png_unfilter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

namespace {

void UndoUp(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t rowBytes) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= rowBytes; i += 16) {
    const __m128i x = _mm_loadu_si128((const __m128i*)(in + i));
    const __m128i b = _mm_loadu_si128((const __m128i*)(prior + i));
    _mm_storeu_si128((__m128i*)(out + i), _mm_add_epi8(x, b));
  }
#endif
  for (; i < rowBytes; i++) out[i] = (uint8_t)(in[i] + prior[i]);
}

#if defined(__SSE2__)

// One pixel's bytes in the low lanes, as bytes or widened to 16 bits.
template <int kBpp>
inline __m128i LoadBytes(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, kBpp);
  return _mm_cvtsi32_si128((int)v);
}
template <int kBpp>
inline void StoreBytes(uint8_t* p, __m128i x) {
  const uint32_t v = (uint32_t)_mm_cvtsi128_si32(x);
  std::memcpy(p, &v, kBpp);
}
inline __m128i Widen(__m128i bytes) { return _mm_unpacklo_epi8(bytes, _mm_setzero_si128()); }
inline __m128i Narrow(__m128i words) { return _mm_packus_epi16(words, words); }

inline __m128i Abs16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }
inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Each pixel is read and written kAccess bytes wide: four for every pixel of four bytes, and
// for every three-byte pixel but a row's last, whose fourth byte is the next pixel's and is
// written again in its turn. The fourth lane's values are then of no use, and never mix
// with the others.
template <int kAccess>
inline void SubStep(const uint8_t* in, uint8_t* out, __m128i& a) {
  a = _mm_add_epi8(LoadBytes<kAccess>(in), a);
  StoreBytes<kAccess>(out, a);
}

template <int kAccess>
inline void AverageStep(const uint8_t* in, const uint8_t* prior, uint8_t* out, __m128i& a) {
  const __m128i b = Widen(LoadBytes<kAccess>(prior));
  const __m128i mean = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
  const __m128i x = _mm_add_epi8(LoadBytes<kAccess>(in), Narrow(mean));
  StoreBytes<kAccess>(out, x);
  a = Widen(x);
}

template <int kAccess>
inline void PaethStep(const uint8_t* in, const uint8_t* prior, uint8_t* out, __m128i& a, __m128i& c) {
  const __m128i b = Widen(LoadBytes<kAccess>(prior));
  // With p = a + b - c: |p - a| = |b - c|, |p - b| = |a - c|, |p - c| = |(b - c) + (a - c)|.
  const __m128i toB = _mm_sub_epi16(b, c);
  const __m128i toA = _mm_sub_epi16(a, c);
  const __m128i pa = Abs16(toB);
  const __m128i pb = Abs16(toA);
  const __m128i pc = Abs16(_mm_add_epi16(toB, toA));
  const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
  // a when it is nearest, else b when it is, else c: ties go in that order.
  __m128i nearest = Select(_mm_cmpeq_epi16(least, pb), b, c);
  nearest = Select(_mm_cmpeq_epi16(least, pa), a, nearest);
  const __m128i x = _mm_add_epi8(LoadBytes<kAccess>(in), Narrow(nearest));
  StoreBytes<kAccess>(out, x);
  a = Widen(x);
  c = b;
}

// Where the pixels that may be read and written four bytes wide end.
template <int kBpp>
inline size_t WideEnd(size_t rowBytes) {
  return kBpp == 4 ? rowBytes : rowBytes >= 3 ? rowBytes - 3 : 0;
}

template <int kBpp>
void UndoSub(const uint8_t* in, uint8_t* out, size_t rowBytes) {
  __m128i a = _mm_setzero_si128();
  size_t i = 0;
  for (const size_t wide = WideEnd<kBpp>(rowBytes); i < wide; i += kBpp) SubStep<4>(in + i, out + i, a);
  for (; i < rowBytes; i += kBpp) SubStep<kBpp>(in + i, out + i, a);
}

template <int kBpp>
void UndoAverage(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t rowBytes) {
  __m128i a = _mm_setzero_si128();  // widened
  size_t i = 0;
  for (const size_t wide = WideEnd<kBpp>(rowBytes); i < wide; i += kBpp)
    AverageStep<4>(in + i, prior + i, out + i, a);
  for (; i < rowBytes; i += kBpp) AverageStep<kBpp>(in + i, prior + i, out + i, a);
}

template <int kBpp>
void UndoPaeth(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t rowBytes) {
  __m128i a = _mm_setzero_si128();  // left, above and above-left, widened
  __m128i c = _mm_setzero_si128();
  size_t i = 0;
  for (const size_t wide = WideEnd<kBpp>(rowBytes); i < wide; i += kBpp)
    PaethStep<4>(in + i, prior + i, out + i, a, c);
  for (; i < rowBytes; i += kBpp) PaethStep<kBpp>(in + i, prior + i, out + i, a, c);
}

template <int kBpp>
bool Unfilter(int filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t rowBytes) {
  switch (filter) {
    case 0: std::memcpy(out, in, rowBytes); return true;
    case 1: UndoSub<kBpp>(in, out, rowBytes); return true;
    case 2: UndoUp(in, prior, out, rowBytes); return true;
    case 3: UndoAverage<kBpp>(in, prior, out, rowBytes); return true;
    case 4: UndoPaeth<kBpp>(in, prior, out, rowBytes); return true;
    default: return false;
  }
}

#else

inline uint8_t Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return (uint8_t)a;
  return (uint8_t)(pb <= pc ? b : c);
}

template <int kBpp>
bool Unfilter(int filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t rowBytes) {
  switch (filter) {
    case 0: std::memcpy(out, in, rowBytes); return true;
    case 1:
      for (size_t i = 0; i < rowBytes; i++) out[i] = (uint8_t)(in[i] + (i >= kBpp ? out[i - kBpp] : 0));
      return true;
    case 2: UndoUp(in, prior, out, rowBytes); return true;
    case 3:
      for (size_t i = 0; i < rowBytes; i++)
        out[i] = (uint8_t)(in[i] + (((i >= kBpp ? out[i - kBpp] : 0) + prior[i]) >> 1));
      return true;
    case 4:
      for (size_t i = 0; i < rowBytes; i++)
        out[i] = (uint8_t)(in[i] + (i >= kBpp ? Paeth(out[i - kBpp], prior[i], prior[i - kBpp]) : prior[i]));
      return true;
    default: return false;
  }
}

#endif

}  // namespace

bool UnfilterRow(int filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t rowBytes,
                 int bytesPerPixel) {
  return bytesPerPixel == 4 ? Unfilter<4>(filter, in, prior, out, rowBytes)
                            : Unfilter<3>(filter, in, prior, out, rowBytes);
}

}  // namespace kit
