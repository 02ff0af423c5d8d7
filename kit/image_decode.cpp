// Picture files are outside input: only PNG and BMP are taken, chosen by the file's own
// signature rather than by whatever decoder SDL_image would guess, and the size in the header
// is checked before a decoder is allowed to allocate for it.
#include "kit/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstring>
#include <new>
#include <vector>

#include "kit/png_decode.h"

namespace kit {

namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
uint32_t LittleEndian32(const uint8_t* p) {
  return (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
}
uint16_t LittleEndian16(const uint8_t* p) { return (uint16_t)(p[1] << 8 | p[0]); }

// The first bytes of an unknown file, printable, for the log.
std::string Opening(const uint8_t* bytes, size_t size) {
  std::string s;
  for (size_t i = 0; i < size && i < 12; i++) s += std::isprint(bytes[i]) ? (char)bytes[i] : '.';
  return s;
}

std::string SizeProblem(long long width, long long height) {
  char text[160];
  if (width <= 0 || height <= 0) {
    std::snprintf(text, sizeof text, "the header claims %lld x %lld pixels", width, height);
    return text;
  }
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    std::snprintf(text, sizeof text, "the header claims %lld x %lld pixels, more than %lld on a side", width,
                  height, kMaxPictureSide);
    return text;
  }
  if (width * height > kMaxPicturePixels) {
    std::snprintf(text, sizeof text, "the header claims %lld x %lld pixels, more than %lld megapixels", width,
                  height, kMaxPicturePixels >> 20);
    return text;
  }
  return "";
}

bool ReadPngHeader(const uint8_t* bytes, size_t size, PictureHeader* header, std::string* why) {
  // The IHDR chunk must come first: length 13, then width and height, big-endian.
  if (size < 24 || BigEndian32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    *why = "a PNG signature without its header chunk";
    return false;
  }
  header->format = PictureFormat::kPng;
  // Both are 31-bit in PNG; a set top bit reads as the negative number it would become.
  header->width = (int32_t)BigEndian32(bytes + 16);
  header->height = (int32_t)BigEndian32(bytes + 20);
  return true;
}

bool ReadBmpHeader(const uint8_t* bytes, size_t size, PictureHeader* header, std::string* why) {
  if (size < 18 + 4) {
    *why = "a BMP signature without its header";
    return false;
  }
  const uint32_t infoSize = LittleEndian32(bytes + 14);
  header->format = PictureFormat::kBmp;
  if (infoSize == 12) {  // the old OS/2 header: unsigned 16-bit sizes
    header->width = LittleEndian16(bytes + 18);
    header->height = LittleEndian16(bytes + 20);
    return true;
  }
  if (infoSize < 16 || size < 26) {
    *why = "a BMP header of unknown size " + std::to_string(infoSize);
    return false;
  }
  header->width = (int32_t)LittleEndian32(bytes + 18);
  // A negative height only says the rows are stored top-down.
  const long long height = (int32_t)LittleEndian32(bytes + 22);
  header->height = height < 0 ? -height : height;
  return true;
}

// SDL_image's PNG reader does not notice the end of its input: a chunk that claims more bytes
// than the file holds has libpng read on in stale data, in the worst case for ever. So the
// chunks are walked here first, and the file must hold each of them whole up to the end chunk.
bool CheckPngChunks(SDL_RWops* source, Sint64 start, std::string* why) {
  const Sint64 size = SDL_RWsize(source);
  Sint64 at = start + 8;
  for (;;) {
    uint8_t head[8];
    if (size < 0 || at + 8 > size || SDL_RWseek(source, at, RW_SEEK_SET) < 0 ||
        SDL_RWread(source, head, 1, 8) != 8) {
      *why = "the file ends before the PNG's end chunk";
      return false;
    }
    const uint32_t length = BigEndian32(head);
    if (length > 0x7FFFFFFFu) {
      *why = "a PNG chunk of impossible length";
      return false;
    }
    if (at + 12 + (Sint64)length > size) {
      *why = "the file ends inside a PNG chunk of " + std::to_string(length) + " bytes";
      return false;
    }
    if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
    at += 12 + (Sint64)length;
  }
}

// Frees the surface when the holder goes.
struct SurfaceHolder {
  SDL_Surface* surface = nullptr;
  ~SurfaceHolder() {
    if (surface) SDL_FreeSurface(surface);
  }
};

// A picture of three bytes a pixel with eight bits to each colour (a 24-bit BMP, as the map's
// pieces come in) is opaque, and its colours are the plane's with no conversion: they are
// read straight from the decoded surface, without the converted copy, which for a large
// picture is much of its load's time.
bool IsPlainColour(const SDL_Surface* s) {
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;  // the bytes below are read as SDL reads them here
  const SDL_PixelFormat* f = s->format;
  return f->BytesPerPixel == 3 && !f->palette && f->Amask == 0 && f->Rloss == 0 && f->Gloss == 0 &&
         f->Bloss == 0 && !SDL_HasColorKey((SDL_Surface*)s) && !(s->flags & SDL_RLEACCEL);
}

bool SplitPlainColour(SurfaceHolder* loaded, const char* name, Image* out) {
  SDL_Surface* s = loaded->surface;
  std::vector<uint32_t> rgb;
  try {
    rgb.resize((size_t)s->w * s->h);
  } catch (const std::bad_alloc&) {
    Log("Image load failed: %s: out of memory for %d x %d pixels", name, s->w, s->h);
    return false;
  }
  const SDL_PixelFormat* f = s->format;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; y++) {
    const uint8_t* p = (const uint8_t*)s->pixels + (size_t)y * s->pitch;
    uint32_t* row = rgb.data() + (size_t)y * s->w;
    for (int x = 0; x < s->w; x++, p += 3) {
      const uint32_t v = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
      row[x] = ((v & f->Rmask) >> f->Rshift) << 16 | ((v & f->Gmask) >> f->Gshift) << 8 |
               (v & f->Bmask) >> f->Bshift;
    }
  }
  SDL_UnlockSurface(s);
  out->width = s->w;
  out->height = s->h;
  out->rgb = std::move(rgb);
  return true;
}

// Takes the decoded surface and frees it as soon as it is converted, so that a large picture
// is held at most twice at any time.
bool ConvertSurface(SurfaceHolder* loaded, const char* name, Image* out) {
  if (IsPlainColour(loaded->surface)) return SplitPlainColour(loaded, name, out);
  SurfaceHolder argb;
  argb.surface = SDL_ConvertSurfaceFormat(loaded->surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded->surface);
  loaded->surface = nullptr;
  if (!argb.surface) {
    Log("Image load failed: %s: %s", name, SDL_GetError());
    return false;
  }
  SDL_Surface* s = argb.surface;
  const size_t count = (size_t)s->w * s->h;
  std::vector<uint32_t> rgb;
  std::vector<uint8_t> alpha;
  try {
    rgb.resize(count);
    alpha.resize(count);
  } catch (const std::bad_alloc&) {
    Log("Image load failed: %s: out of memory for %d x %d pixels", name, s->w, s->h);
    return false;
  }
  bool translucent = false;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; y++) {
    const uint32_t* row = (const uint32_t*)((const uint8_t*)s->pixels + (size_t)y * s->pitch);
    for (int x = 0; x < s->w; x++) {
      const uint32_t p = row[x];
      const size_t i = (size_t)y * s->w + x;
      rgb[i] = p & 0xFFFFFFu;
      alpha[i] = (uint8_t)(p >> 24);
      if (alpha[i] != 255) translucent = true;
    }
  }
  SDL_UnlockSurface(s);
  out->width = s->w;
  out->height = s->h;
  out->rgb = std::move(rgb);
  if (translucent) out->alpha = std::move(alpha);
  return true;
}

// The rest of the file from start, for the plain PNG decoder; false when it cannot be read
// whole or is far larger than a picture of this size could need.
bool ReadRest(SDL_RWops* source, Sint64 start, const PictureHeader& header, std::vector<uint8_t>* bytes) {
  const Sint64 size = SDL_RWsize(source);
  const long long rawBytes = (header.width * 4 + 1) * header.height;
  if (size < start || size - start > 2 * rawBytes + (1 << 20)) return false;
  try {
    bytes->resize((size_t)(size - start));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return SDL_RWread(source, bytes->data(), 1, bytes->size()) == bytes->size();
}

}  // namespace

bool ReadPictureHeader(const uint8_t* bytes, size_t size, PictureHeader* header, std::string* why) {
  bool known = false;
  if (size >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0) {
    known = ReadPngHeader(bytes, size, header, why);
  } else if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    known = ReadBmpHeader(bytes, size, header, why);
  } else {
    *why = "not a PNG or BMP file (it begins \"" + Opening(bytes, size) + "\")";
    return false;
  }
  if (!known) return false;
  *why = SizeProblem(header->width, header->height);
  return why->empty();
}

namespace {

bool Decode(SDL_RWops* source, const char* name, Image* out, bool ownPngDecoder) {
  uint8_t bytes[kPictureHeaderBytes] = {};
  const Sint64 start = SDL_RWtell(source);
  const size_t got = SDL_RWread(source, bytes, 1, sizeof bytes);
  PictureHeader header;
  std::string why;
  if (got == 0) {
    Log("Image load failed: %s: empty or unreadable", name);
    return false;
  }
  if (!ReadPictureHeader(bytes, got, &header, &why)) {
    Log("Image load failed: %s: %s", name, why.c_str());
    return false;
  }
  if (start >= 0 && header.format == PictureFormat::kPng && !CheckPngChunks(source, start, &why)) {
    Log("Image load failed: %s: %s", name, why.c_str());
    return false;
  }
  if (start < 0 || SDL_RWseek(source, start, RW_SEEK_SET) < 0) {
    Log("Image load failed: %s: cannot read it again from the start", name);
    return false;
  }
  if (ownPngDecoder && header.format == PictureFormat::kPng) {
    std::vector<uint8_t> file;
    if (ReadRest(source, start, header, &file) && DecodePlainPng(file.data(), file.size(), out)) return true;
    if (SDL_RWseek(source, start, RW_SEEK_SET) < 0) {
      Log("Image load failed: %s: cannot read it again from the start", name);
      return false;
    }
  }
  SurfaceHolder loaded;
  loaded.surface = header.format == PictureFormat::kPng ? IMG_LoadPNG_RW(source) : IMG_LoadBMP_RW(source);
  if (!loaded.surface) {
    Log("Image load failed: %s: %s", name, IMG_GetError());
    return false;
  }
  // The decoder's own idea of the size, in case it read the header otherwise.
  const std::string decoded = SizeProblem(loaded.surface->w, loaded.surface->h);
  if (!decoded.empty()) {
    Log("Image load failed: %s: decoded to %d x %d pixels", name, loaded.surface->w, loaded.surface->h);
    return false;
  }
  return ConvertSurface(&loaded, name, out);
}

}  // namespace

bool DecodePicture(SDL_RWops* source, const char* name, Image* out) { return Decode(source, name, out, true); }

bool DecodePictureBySdl(SDL_RWops* source, const char* name, Image* out) {
  return Decode(source, name, out, false);
}

bool DecodeImageFile(const char* path, Image* out) {
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (!file) {
    Log("Image load failed: %s: %s", path, SDL_GetError());
    return false;
  }
  bool ok = false;
  try {
    ok = DecodePicture(file, path, out);
  } catch (const std::bad_alloc&) {
    Log("Image load failed: %s: out of memory", path);
    ok = false;
  }
  SDL_RWclose(file);
  return ok;
}

}  // namespace kit
