// The kit's own PNG decoder against SDL_image: the same planes, pixel for pixel, for every
// picture of the generated data and for pictures of every form; the same refusal, in the
// same words, for damaged ones. Forms and files it does not handle go to SDL_image.
#include <SDL.h>

#include <filesystem>
#include <functional>

#include "kit/image_decode.h"
#include "kit/png_decode.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/png_forms.h"

namespace {

// What one decoding left behind: its result, its planes and its log lines. Two of these, one from
// the kit's usual path and one from SDL_image alone, are compared field by field. The image is
// meaningful only when ok is true.
struct Outcome {
  bool ok = false;
  kit::Image image;
  std::string log;  // the lines it logged, without their times
};

// Runs the same bytes through both decoding paths and, separately, asks the kit's own decoder
// whether it takes them. Both answers are needed, since a file handed on to SDL_image agrees with
// SDL_image in any case.
class PngDecodeTest : public KitTest {
 protected:
  Outcome Decode(const std::string& file, bool sdlOnly) {
    // The log keeps growing, so its length beforehand marks where this decoding's lines begin.
    const size_t logged = LogText().size();
    Outcome o;
    // The memory is not copied: file has to stay alive and unchanged until the source is closed.
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), (int)file.size());
    // Both paths get the same picture name, so that their log lines can be equal word for word.
    o.ok = sdlOnly ? kit::DecodePictureBySdl(source, "p.png", &o.image) : kit::DecodePicture(source, "p.png", &o.image);
    SDL_RWclose(source);
    const std::string text = LogText().substr(logged);
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      // The time takes 19 characters and a space follows, so the message starts at 20. Times are
      // dropped because the two decodings may fall in different seconds. The loop relies on every
      // line being at least that long and ending in a newline.
      o.log += text.substr(at + 20, end - at - 20) + "\n";  // after "YYYY-MM-DD HH:MM:SS "
      at = end + 1;
    }
    return o;
  }

  // True when DecodePlainPng accepts the file by itself, with no way on to SDL_image. The decoded
  // planes are thrown away.
  static bool TakenByOwnDecoder(const std::string& file) {
    kit::Image image;
    return kit::DecodePlainPng((const uint8_t*)file.data(), file.size(), &image);
  }

  // The kit's decode of file is SDL_image's, planes and log alike.
  void ExpectSameAsSdl(const std::string& file) {
    const Outcome mine = Decode(file, false);
    const Outcome sdl = Decode(file, true);
    ASSERT_EQ(mine.ok, sdl.ok) << "SDL_image logged: " << sdl.log << "the kit logged: " << mine.log;
    EXPECT_EQ(mine.log, sdl.log);
    // When both refuse, the equal log lines were the whole comparison; there are no planes to look
    // at.
    if (!sdl.ok) return;
    ASSERT_EQ(mine.image.width, sdl.image.width);
    ASSERT_EQ(mine.image.height, sdl.image.height);
    // Comparing inside EXPECT_TRUE keeps pixel values out of the failure message.
    EXPECT_TRUE(mine.image.rgb == sdl.image.rgb) << "colours differ";
    // An empty alpha plane is a state of its own, not the same as a plane full of opaque values,
    // so both sides must agree on having one.
    EXPECT_EQ(mine.image.alpha.empty(), sdl.image.alpha.empty());
    EXPECT_TRUE(mine.image.alpha == sdl.image.alpha) << "alpha differs";
  }
};

TEST_F(PngDecodeTest, EveryGeneratedPictureDecodesAsSdlImageDecodesIt) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VORLENIX_TEST_DATA_DIR)) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string file = ReadFileText(entry.path().string());
    // The generated pictures must all take the kit's own path; falling back to SDL_image counts as
    // a failure here even if the pixels agree.
    EXPECT_TRUE(TakenByOwnDecoder(file));
    ExpectSameAsSdl(file);
    pictures++;
  }
  // Guards against a folder with few or no pictures, where the loop would pass having checked next
  // to nothing.
  EXPECT_GE(pictures, 16);
}

struct FormCase {
  const char* name;
  PngForm form;
  bool ownDecoder;  // taken by the kit's own decoder rather than SDL_image
};
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// The colour type is PNG's number: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA. The seed
// follows from the arguments, for example 131 + 7 + 6 = 144 for a single RGBA pixel, so each run
// builds the same picture.
PngForm Form(int width, int height, int colourType, int depth = 8) {
  PngForm f;
  f.width = width;
  f.height = height;
  f.colourType = colourType;
  f.depth = depth;
  f.seed = (uint32_t)(width * 131 + height * 7 + colourType);
  return f;
}
// Works on a copy and returns it, so a form can be varied inside an expression while the one
// passed in stays as it was.
PngForm With(PngForm f, const std::function<void(PngForm&)>& change) {
  change(f);
  return f;
}

class PngFormTest : public PngDecodeTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(PngFormTest, DecodesAsSdlImageDoes) {
  const FormCase& c = GetParam();
  // Every row filter starting on the first row, where the row above counts as zeros.
  for (int first = 0; first < 5; first++) {
    SCOPED_TRACE("first row filtered with " + std::to_string(first));
    const std::string file = PngFile(PngChunks(With(c.form, [&](PngForm& f) { f.firstFilter = first; })));
    // Checked apart from the pixels: a form that slipped over to SDL_image would otherwise pass
    // unnoticed, being compared with SDL_image itself.
    EXPECT_EQ(TakenByOwnDecoder(file), c.ownDecoder);
    ExpectSameAsSdl(file);
  }
}

// A window of 9 bits reaches back 512 bytes. The 8 x 8 picture has 8 rows of 33 bytes, 264 in all,
// and fits; the 64 x 64 one has 64 rows of 257 bytes and does not, so the kit's decoder must leave
// it alone. Grey, palette, 16-bit and interlaced forms are left to SDL_image too.
INSTANTIATE_TEST_SUITE_P(
    Forms, PngFormTest,
    ::testing::Values(
        // Widths on either side of the 16-pixel steps, and a single pixel.
        FormCase{"rgba_1x1", Form(1, 1, 6), true}, FormCase{"rgba_15x9", Form(15, 9, 6), true},
        FormCase{"rgba_16x5", Form(16, 5, 6), true}, FormCase{"rgba_37x23", Form(37, 23, 6), true},
        FormCase{"rgba_opaque", With(Form(33, 10, 6), [](PngForm& f) { f.opaque = true; }), true},
        FormCase{"rgb_1x3", Form(1, 3, 2), true}, FormCase{"rgb_29x17", Form(29, 17, 2), true},
        FormCase{"rgba_over_nine_chunks", With(Form(40, 30, 6), [](PngForm& f) { f.pieces = 9; }), true},
        FormCase{"rgba_small_window_enough", With(Form(8, 8, 6), [](PngForm& f) { f.windowBits = 9; }), true},
        FormCase{"rgba_small_window_too_small", With(Form(64, 64, 6), [](PngForm& f) { f.windowBits = 9; }),
                 false},
        FormCase{"grey", Form(19, 7, 0), false}, FormCase{"grey_4_bits", Form(19, 7, 0, 4), false},
        FormCase{"grey_alpha", Form(19, 7, 4), false}, FormCase{"palette", Form(21, 11, 3), false},
        FormCase{"palette_opaque", With(Form(21, 11, 3), [](PngForm& f) { f.opaque = true; }), false},
        FormCase{"palette_2_bits", Form(13, 5, 3, 2), false}, FormCase{"palette_1_bit", Form(13, 5, 3, 1), false},
        FormCase{"rgba_16_bits", Form(17, 6, 6, 16), false}, FormCase{"rgb_16_bits", Form(17, 6, 2, 16), false},
        FormCase{"rgba_interlaced", With(Form(23, 19, 6), [](PngForm& f) { f.interlaced = true; }), false},
        FormCase{"rgb_interlaced", With(Form(23, 19, 2), [](PngForm& f) { f.interlaced = true; }), false}),
    CaseName());

// Damage done to a 37 x 23 RGBA picture whose image stream is split over three chunks.
struct DamageCase {
  const char* name;
  // Changes the chunk list in place: index 0 is the header, 1 to 3 are the image data and the last
  // one is the end chunk.
  std::function<void(std::vector<PngChunk>&)> damage;
  // Whether the kit's own decoder still takes the file after the damage. If not, the outcome must
  // still match SDL_image's, be it a refusal or a picture.
  bool ownDecoder;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The undamaged starting point. Cases that rebuild the stream from raw rows begin here as well, so
// they differ from the intact file only in what they change.
PngForm Damaged() { return With(Form(37, 23, 6), [](PngForm& f) { f.pieces = 3; }); }

// Replaces the image data with one chunk of this stream.
void SetStream(std::vector<PngChunk>& chunks, const std::string& stream) {
  std::vector<PngChunk> kept;
  for (PngChunk& c : chunks)
    if (c.type != "IDAT") kept.push_back(c);
  // Goes in just before the last chunk kept, so the end chunk must still be in place when this is
  // called.
  kept.insert(kept.end() - 1, PngChunk{"IDAT", stream});
  chunks = kept;
}
// The chunks carry one zlib stream cut at arbitrary points, so it has to be joined before its
// head, tail or length can be altered.
std::string WholeStream(const std::vector<PngChunk>& chunks) {
  std::string s;
  for (const PngChunk& c : chunks)
    if (c.type == "IDAT") s += c.data;
  return s;
}
// The new chunk lands in front of the one now at that index: 1 is right after the header, 2 is
// between the first two data chunks. Taking it by value lets a caller pass an element of the same
// vector.
void Insert(std::vector<PngChunk>& chunks, size_t at, PngChunk chunk) {
  chunks.insert(chunks.begin() + (long)at, std::move(chunk));
}

class PngDamageTest : public PngDecodeTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PngDamageTest, FailsOrDecodesAsSdlImageDoes) {
  std::vector<PngChunk> chunks = PngChunks(Damaged());
  GetParam().damage(chunks);
  const std::string file = PngFile(chunks);
  // Asked of the damaged file itself, so a case also fails when the own decoder accepts or
  // declines it unexpectedly.
  EXPECT_EQ(TakenByOwnDecoder(file), GetParam().ownDecoder);
  ExpectSameAsSdl(file);
}

// The own decoder accepts an empty data chunk, and a wrong text checksum once the data is past,
// but not the same fault ahead of the data. In the header's data, bytes 8, 10 and 12 are bit
// depth, compression method and interlace method.
INSTANTIATE_TEST_SUITE_P(
    Damage, PngDamageTest,
    ::testing::Values(
        DamageCase{"intact", [](std::vector<PngChunk>&) {}, true},
        DamageCase{"header_checksum", [](std::vector<PngChunk>& c) { c[0].wrongCrc = true; }, false},
        DamageCase{"data_checksum", [](std::vector<PngChunk>& c) { c[2].wrongCrc = true; }, false},
        DamageCase{"last_data_checksum", [](std::vector<PngChunk>& c) { c[3].wrongCrc = true; }, false},
        DamageCase{"text_before_data", [](std::vector<PngChunk>& c) { Insert(c, 1, {"tEXt", "Title\0x"}); }, true},
        DamageCase{"text_checksum_before_data",
                   [](std::vector<PngChunk>& c) { Insert(c, 1, {"tEXt", "Title", true}); }, false},
        DamageCase{"text_checksum_after_data",
                   [](std::vector<PngChunk>& c) { Insert(c, c.size() - 1, {"tEXt", "Title", true}); }, true},
        DamageCase{"data_chunk_empty",
                   [](std::vector<PngChunk>& c) { Insert(c, 2, {"IDAT", ""}); }, true},
        DamageCase{"data_split_by_text",
                   [](std::vector<PngChunk>& c) { Insert(c, 2, {"tEXt", "Title"}); }, false},
        DamageCase{"unknown_critical_chunk", [](std::vector<PngChunk>& c) { Insert(c, 1, {"ABCD", "x"}); }, false},
        DamageCase{"chunk_name_with_digit", [](std::vector<PngChunk>& c) { Insert(c, 1, {"tE5t", "x"}); }, false},
        DamageCase{"suggested_palette", [](std::vector<PngChunk>& c) { Insert(c, 1, {"PLTE", "abcdef"}); }, false},
        DamageCase{"transparent_colour", [](std::vector<PngChunk>& c) { Insert(c, 1, {"tRNS", "\0\1\0\2\0\3"}); },
                   false},
        DamageCase{"no_end_chunk", [](std::vector<PngChunk>& c) { c.pop_back(); }, false},
        DamageCase{"no_image_data", [](std::vector<PngChunk>& c) { c.erase(c.begin() + 1, c.end() - 1); }, false},
        DamageCase{"stream_cut_short",
                   [](std::vector<PngChunk>& c) { SetStream(c, WholeStream(c).substr(0, WholeStream(c).size() / 2)); },
                   false},
        DamageCase{"stream_without_its_checksum",
                   [](std::vector<PngChunk>& c) { SetStream(c, WholeStream(c).substr(0, WholeStream(c).size() - 4)); },
                   false},
        DamageCase{"stream_checksum_wrong",
                   [](std::vector<PngChunk>& c) {
                     std::string s = WholeStream(c);
                     // A zlib stream ends in a four-byte checksum, so one flipped bit here leaves
                     // the pixels right and the sum wrong.
                     s.back() ^= 1;
                     SetStream(c, s);
                   },
                   false},
        DamageCase{"bytes_after_the_stream", [](std::vector<PngChunk>& c) { SetStream(c, WholeStream(c) + "junk"); },
                   false},
        DamageCase{"stream_header_wrong",
                   [](std::vector<PngChunk>& c) {
                     std::string s = WholeStream(c);
                     // The two header bytes, read as one big-endian number, must be a multiple of
                     // 31; changing the second by one breaks that.
                     s[1] ^= 1;
                     SetStream(c, s);
                   },
                   false},
        DamageCase{"one_row_too_many",
                   [](std::vector<PngChunk>& c) {
                     // The stream now holds 24 rows while the header chunk still says 23.
                     SetStream(c, ZlibStream(PngFilteredRows(With(Damaged(), [](PngForm& f) { f.height++; })), 15));
                   },
                   false},
        DamageCase{"one_row_too_few",
                   [](std::vector<PngChunk>& c) {
                     SetStream(c, ZlibStream(PngFilteredRows(With(Damaged(), [](PngForm& f) { f.height--; })), 15));
                   },
                   false},
        DamageCase{"unknown_row_filter",
                   [](std::vector<PngChunk>& c) {
                     std::string raw = PngFilteredRows(Damaged());
                     // A row is one filter byte and 37 x 4 bytes of pixels, 149 in all, so offset
                     // 745 is the filter byte of the sixth row. Filters run from 0 to 4, which
                     // makes 5 unknown.
                     raw[(37 * 4 + 1) * 5] = 5;
                     // Compressed anew, so the stream's own checksum is right and the filter byte
                     // is the only fault.
                     SetStream(c, ZlibStream(raw, 15));
                   },
                   false},
        DamageCase{"second_header",
                   [](std::vector<PngChunk>& c) { Insert(c, 1, c[0]); }, false},
        DamageCase{"unknown_compression_method",
                   [](std::vector<PngChunk>& c) { c[0].data[10] = 1; }, false},
        DamageCase{"unknown_interlace_method",
                   [](std::vector<PngChunk>& c) { c[0].data[12] = 2; }, false},
        DamageCase{"bit_depth_of_seven", [](std::vector<PngChunk>& c) { c[0].data[8] = 7; }, false}),
    CaseName());

}  // namespace
