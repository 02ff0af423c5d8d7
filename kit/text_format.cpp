// Formatting the game's texts. Its formats are text with %d (perhaps zero-padded to a width)
// and %s, which are made here directly; vsnprintf, whose code is large and cold at the first
// text of every frame, takes any other.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kit/internal.h"

namespace kit {

namespace {

// Appends n bytes at out[*at] if they fit before size - 1; false when they do not.
bool Put(char* out, size_t size, size_t* at, const char* bytes, size_t n) {
  if (*at + n >= size) return false;
  std::memcpy(out + *at, bytes, n);
  *at += n;
  return true;
}

// The text of format, when every conversion in it is %%, %s or %d with at most a 0 flag and a
// width, and all of it fits in size; false (out undefined) otherwise.
bool FormatPlain(char* out, size_t size, const char* format, va_list args, size_t* length) {
  if (size == 0) return false;
  size_t at = 0;
  for (const char* f = format; *f;) {
    if (*f != '%') {
      const char* next = std::strchr(f, '%');
      const size_t n = next ? (size_t)(next - f) : std::strlen(f);
      if (!Put(out, size, &at, f, n)) return false;
      f += n;
      continue;
    }
    f++;
    if (*f == '%') {
      if (!Put(out, size, &at, "%", 1)) return false;
      f++;
      continue;
    }
    if (*f == 's') {
      const char* text = va_arg(args, const char*);
      if (!text || !Put(out, size, &at, text, std::strlen(text))) return false;
      f++;
      continue;
    }
    const bool zeros = *f == '0';
    if (zeros) f++;
    size_t width = 0;
    for (; *f >= '0' && *f <= '9'; f++) {
      width = width * 10 + (size_t)(*f - '0');
      if (width >= size) return false;
    }
    if (*f != 'd' && *f != 'i') return false;
    f++;
    const int value = va_arg(args, int);
    char digits[16];
    size_t count = 0;
    unsigned magnitude = value < 0 ? 0u - (unsigned)value : (unsigned)value;
    do {
      digits[count++] = (char)('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude);
    const size_t used = count + (value < 0 ? 1 : 0);
    const size_t pad = width > used ? width - used : 0;
    if (at + pad + used >= size) return false;
    if (!zeros) {
      std::memset(out + at, ' ', pad);
      at += pad;
    }
    if (value < 0) out[at++] = '-';
    if (zeros) {
      std::memset(out + at, '0', pad);
      at += pad;
    }
    while (count) out[at++] = digits[--count];
  }
  out[at] = '\0';
  *length = at;
  return true;
}

}  // namespace

int FormatText(char* out, size_t size, const char* format, va_list args) {
  va_list plain;
  va_copy(plain, args);
  size_t length = 0;
  const bool done = FormatPlain(out, size, format, plain, &length);
  va_end(plain);
  if (done) return (int)length;
  return std::vsnprintf(out, size, format, args);
}

}  // namespace kit
