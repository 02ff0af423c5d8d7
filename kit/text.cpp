// Text: FreeType with a Japanese Gothic face found by fontconfig, rendered one bit deep
// (no anti-aliasing), glyphs cached per face and size.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "kit/core_private.h"
#include "kit/kit.h"

namespace kit {

namespace {

struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<uint8_t> mask;  // width x rows, nonzero = ink
};

struct SizedFace {
  FT_Face face = nullptr;
  int ascender = 0;
  std::unordered_map<uint32_t, Glyph> glyphs;
};

struct FontHandle {
  std::string file;
  int size = 16;
};

constexpr int kDefaultFontSize = 16;
constexpr int kMaxFontHandles = 256;
constexpr int kFirstFontHandle = 1;
constexpr size_t kMaxCachedGlyphs = 8192;

FT_Library library = nullptr;
bool libraryFailed = false;
std::string defaultFile;
bool defaultLooked = false;
bool missingLogged = false;
int defaultSize = kDefaultFontSize;
std::map<std::pair<std::string, int>, std::unique_ptr<SizedFace>> faces;
// The face asked for last: text is drawn line after line in one face, and the map's key
// would copy the file's name at every lookup.
SizedFace* lastFace = nullptr;
std::string lastFile;
int lastSize = 0;
std::vector<FontHandle> fontHandles;

// A line of text as drawn at full opacity, kept whole: one mask with the ink of all its glyphs.
// Each glyph sets its inked pixels to the one colour, so drawing their union leaves the same
// pixels as drawing them one by one; the score, redrawn every frame, then costs one mask's
// draw instead of a glyph lookup and a draw per character.
struct Line {
  const SizedFace* face = nullptr;
  std::string text;
  int left = 0, top = 0;  // the mask's first pixel, from the pen's start and the line's top
  int width = 0, rows = 0;
  int advance = 0;
  std::vector<uint8_t> mask;
  uint64_t lastUse = 0;
};
constexpr size_t kMaxLines = 32;
// A longer line is drawn glyph by glyph, as it comes.
constexpr size_t kMaxLineMaskBytes = 16384;
std::vector<Line> lines;
uint64_t lineUses = 0;
bool linesOn = true;

bool PatternHasJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, (const FcChar8*)"ja") == FcLangEqual;
}

// The file of a face of this family that fontconfig knows, or "".
std::string FindFamily(const char* family) {
  std::string file;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  if (set) {
    // Prefer the same file every time, whatever order fontconfig lists them in.
    for (int i = 0; i < set->nfont; i++) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch) {
        std::string candidate = (const char*)path;
        if (file.empty() || candidate < file) file = candidate;
      }
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return file;
}

std::string FindJapaneseFace() {
  std::string file;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, (const FcChar8*)"ja");
  FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)"monospace");
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* path = nullptr;
    if (PatternHasJapanese(match) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = (const char*)path;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

const std::string& DefaultFile() {
  if (!defaultLooked) {
    defaultLooked = true;
    if (FcInit()) {
      defaultFile = FindFamily("IPAGothic");
      if (defaultFile.empty()) defaultFile = FindJapaneseFace();
    }
    if (defaultFile.empty()) {
      Log("Font: no IPAGothic and no face with Japanese coverage found; text is not drawn");
      missingLogged = true;
    }
  }
  return defaultFile;
}

SizedFace* FaceFor(const std::string& file, int size) {
  if (file.empty()) return nullptr;
  if (size < 1) size = 1;
  if (size > 512) size = 512;
  if (lastFace && size == lastSize && file == lastFile) return lastFace;
  auto key = std::make_pair(file, size);
  auto found = faces.find(key);
  if (found != faces.end()) {
    if (found->second) {
      lastFace = found->second.get();
      lastFile = file;
      lastSize = size;
    }
    return found->second.get();
  }
  if (!library && !libraryFailed) {
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      libraryFailed = true;
      Log("Font: FreeType did not start; text is not drawn");
    }
  }
  if (!library) return nullptr;
  auto sized = std::make_unique<SizedFace>();
  if (FT_New_Face(library, file.c_str(), 0, &sized->face) != 0) {
    if (!missingLogged) Log("Font: cannot open %s; text is not drawn", file.c_str());
    missingLogged = true;
    faces[key] = nullptr;
    return nullptr;
  }
  FT_Set_Pixel_Sizes(sized->face, 0, (FT_UInt)size);
  // The line box is the font size; the baseline sits the scaled ascender below its top.
  sized->ascender = (int)((FT_MulFix(sized->face->ascender, sized->face->size->metrics.y_scale) + 32) >> 6);
  SizedFace* result = sized.get();
  faces[key] = std::move(sized);
  return result;
}

const Glyph& GlyphFor(SizedFace& f, uint32_t codepoint) {
  auto found = f.glyphs.find(codepoint);
  if (found != f.glyphs.end()) return found->second;
  if (f.glyphs.size() >= kMaxCachedGlyphs) {
    NoteDrawSourcesChanged();
    f.glyphs.clear();
  }
  Glyph& g = f.glyphs[codepoint];
  if (FT_Load_Char(f.face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
  const FT_GlyphSlot slot = f.face->glyph;
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = (int)bm.width;
  g.rows = (int)bm.rows;
  g.advance = (int)((slot->advance.x + 32) >> 6);
  g.mask.assign((size_t)g.width * g.rows, 0);
  for (int y = 0; y < g.rows; y++) {
    const uint8_t* src = bm.buffer + (ptrdiff_t)y * bm.pitch;
    for (int x = 0; x < g.width; x++) {
      const bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (src[x >> 3] >> (7 - (x & 7))) & 1 : src[x] >= 128;
      g.mask[(size_t)y * g.width + x] = ink ? 1 : 0;
    }
  }
  return g;
}

// Next code point of UTF-8 text, advancing p; invalid bytes give 0xFFFFFFFF and are skipped.
uint32_t NextCodepoint(const unsigned char*& p) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra;
  uint32_t cp;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return 0xFFFFFFFFu;
  }
  for (int i = 0; i < extra; i++) {
    if ((*p & 0xC0) != 0x80) return 0xFFFFFFFFu;
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

// Calls each(glyph, x, y) for every glyph of a line of text, at its mask's place from the pen's
// start and the line's top (invalid bytes and control characters skipped); returns the line's
// advance.
template <class Each>
int ForEachGlyph(SizedFace& f, const char* utf8, Each each) {
  int pen = 0;
  for (const unsigned char* p = (const unsigned char*)utf8; *p;) {
    const uint32_t cp = NextCodepoint(p);
    if (cp == 0xFFFFFFFFu || cp < 0x20) continue;
    const Glyph& g = GlyphFor(f, cp);
    each(g, pen + g.left, f.ascender - g.top);
    pen += g.advance;
  }
  return pen;
}

// The kept line for this text in this face, made now if need be; null for a line too long to
// keep.
const Line* LineFor(SizedFace& f, const char* utf8) {
  for (Line& line : lines)
    if (line.face == &f && line.text == utf8) {
      line.lastUse = ++lineUses;
      return &line;
    }
  // The box of the line's ink, the pen starting at 0 on the line's top.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool any = false;
  const int advance = ForEachGlyph(f, utf8, [&](const Glyph& g, int gx, int gy) {
    if (g.mask.empty()) return;
    x1 = any ? std::min(x1, gx) : gx;
    y1 = any ? std::min(y1, gy) : gy;
    x2 = any ? std::max(x2, gx + g.width) : gx + g.width;
    y2 = any ? std::max(y2, gy + g.rows) : gy + g.rows;
    any = true;
  });
  if ((size_t)(x2 - x1) * (size_t)(y2 - y1) > kMaxLineMaskBytes) return nullptr;
  Line* line = nullptr;
  if (lines.size() < kMaxLines) {
    line = &lines.emplace_back();
  } else {
    line = &lines[0];
    for (Line& l : lines)
      if (l.lastUse < line->lastUse) line = &l;
    // A draw left for later may still read the mask given up here.
    NoteDrawSourcesChanged();
  }
  line->face = &f;
  line->text = utf8;
  line->left = x1;
  line->top = y1;
  line->width = x2 - x1;
  line->rows = y2 - y1;
  line->advance = advance;
  line->mask.assign((size_t)line->width * line->rows, 0);
  line->lastUse = ++lineUses;
  ForEachGlyph(f, utf8, [&](const Glyph& g, int gx, int gy) {
    for (int j = 0; j < g.rows; j++)
      for (int i = 0; i < g.width; i++)
        if (g.mask[(size_t)j * g.width + i])
          line->mask[(size_t)(gy - y1 + j) * line->width + (size_t)(gx - x1 + i)] = 1;
  });
  return line;
}

void ForgetLines() {
  NoteDrawSourcesChanged();
  lines.clear();
}

// Draws (or only measures, when screen is null) one line of text; returns its width.
int RenderText(Screen* screen, SizedFace& f, int x, int y, const char* utf8, uint32_t rgb, int opacity) {
  if (screen && opacity >= 255 && linesOn) {
    if (const Line* line = LineFor(f, utf8)) {
      if (!line->mask.empty())
        DrawMask(*screen, x + line->left, y + line->top, line->mask.data(), line->width, line->rows, line->width, rgb,
                 opacity);
      return line->advance;
    }
  }
  return ForEachGlyph(f, utf8, [&](const Glyph& g, int gx, int gy) {
    if (screen && !g.mask.empty())
      DrawMask(*screen, x + gx, y + gy, g.mask.data(), g.width, g.rows, g.width, rgb, opacity);
  });
}

int DrawWithFont(const std::string& file, int size, int x, int y, const char* text, int color) {
  if (!text) return -1;
  SizedFace* f = FaceFor(file, size);
  if (!f) return -1;
  RenderText(&DrawTargetToCover(), *f, x, y, text, (uint32_t)color, BlendOpacity());
  AfterDraw();
  return 0;
}

// Cuts a text that vsnprintf shortened so it does not end inside a UTF-8 sequence.
void CutAtCharacter(char* text, size_t length) {
  if (length == 0) return;
  size_t lead = length - 1;
  while (lead > 0 && length - lead < 4 && ((unsigned char)text[lead] & 0xC0) == 0x80) lead--;
  const unsigned char c = (unsigned char)text[lead];
  size_t need = 1;
  if ((c & 0xE0) == 0xC0)
    need = 2;
  else if ((c & 0xF0) == 0xE0)
    need = 3;
  else if ((c & 0xF8) == 0xF0)
    need = 4;
  if (lead + need > length) text[lead] = '\0';
}

}  // namespace

int DrawTextInto(Screen& screen, int x, int y, const char* utf8, uint32_t rgb, int pixelSize) {
  if (!utf8) return -1;
  SizedFace* f = FaceFor(DefaultFile(), pixelSize);
  if (!f) return -1;
  RenderText(&screen, *f, x, y, utf8, rgb, 255);
  return 0;
}

int TextWidth(const char* utf8, int pixelSize) {
  if (!utf8) return -1;
  SizedFace* f = FaceFor(DefaultFile(), pixelSize);
  if (!f) return -1;
  return RenderText(nullptr, *f, 0, 0, utf8, 0, 255);
}

bool SetTextLines(bool on) {
  const bool was = linesOn;
  ForgetLines();
  linesOn = on;
  return was;
}

void FreeAllFonts() {
  NoteDrawSourcesChanged();
  lines.clear();
  for (auto& entry : faces)
    if (entry.second && entry.second->face) FT_Done_Face(entry.second->face);
  faces.clear();
  lastFace = nullptr;
  fontHandles.clear();
  if (library) FT_Done_FreeType(library);
  library = nullptr;
}

}  // namespace kit

int DrawTextAt(int x, int y, const char* text, int color, int edgeColor) {
  // The default face has no edge, so the edge colour changes nothing.
  if (!kit::Running()) return -1;
  return kit::DrawWithFont(kit::DefaultFile(), kit::defaultSize, x, y, text, color);
}

int DrawTextFormat(int x, int y, int color, const char* format, ...) {
  if (!kit::Running() || !format) return -1;
  char text[1024];
  va_list args;
  va_start(args, format);
  const int wanted = kit::FormatText(text, sizeof text, format, args);
  va_end(args);
  if (wanted < 0) return -1;
  if ((size_t)wanted >= sizeof text) kit::CutAtCharacter(text, sizeof text - 1);
  return kit::DrawWithFont(kit::DefaultFile(), kit::defaultSize, x, y, text, color);
}

int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet, int edgeSize,
                       int italic, int reserved1, int reserved2) {
  if (!kit::Running()) return -1;
  if ((int)kit::fontHandles.size() >= kit::kMaxFontHandles) {
    kit::Log("Font: all %d font handles are in use", kit::kMaxFontHandles);
    return -1;
  }
  kit::FontHandle font;
  if (face && *face) {
    font.file = kit::FindFamily(face);
    if (font.file.empty()) kit::Log("Font: no face \"%s\"; the default face stands in", face);
  }
  if (font.file.empty()) font.file = kit::DefaultFile();
  if (font.file.empty()) return -1;
  font.size = size > 0 ? size : kit::defaultSize;
  kit::fontHandles.push_back(font);
  return kit::kFirstFontHandle + (int)kit::fontHandles.size() - 1;
}

int DrawTextWithFont(int x, int y, const char* text, int color, int font, int edgeColor, int vertical) {
  if (!kit::Running()) return -1;
  const int index = font - kit::kFirstFontHandle;
  if (index < 0 || index >= (int)kit::fontHandles.size()) return -1;
  const kit::FontHandle& f = kit::fontHandles[index];
  return kit::DrawWithFont(f.file, f.size, x, y, text, color);
}

int SetDefaultFontSize(int size) {
  if (!kit::Running() || size < 1) return -1;
  kit::defaultSize = size;
  return 0;
}
