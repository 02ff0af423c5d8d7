// Pictures that are not what their name says, or that claim sizes the kit must not try to
// hold: refused from the header, with a log line naming the file, and never a crash.
#include <sys/resource.h>

#include <climits>
#include <fstream>

#include "kit/image_decode.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/picture_files.h"

namespace {

// Sanitizers reserve far more address space than any limit below.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a preprocessor that lacks __has_feature
// cannot parse the call, even behind a defined() in the same condition.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Keeps the 14-byte file header that BmpOfSize builds and puts the older 12-byte info header
// behind it: its own size, then width and height as 16-bit little-endian values, one plane and 24
// bits a pixel. A width of 20 becomes the bytes 20, 0. No pixels follow the 26 bytes, so the
// result suits header checks only.
std::string BmpOs2(uint16_t width, uint16_t height) {
  std::string bmp = BmpOfSize(1, 1, 0).substr(0, 14);
  // The casts are required: a brace list does not narrow a computed int to char on its own.
  const char info[12] = {12, 0, 0, 0, (char)width, (char)(width >> 8), (char)height, (char)(height >> 8), 1, 0, 24, 0};
  return bmp + std::string(info, sizeof info);
}

// One header held in memory. The refusal is looked for with find, so it may be any stretch of the
// reason; an empty string would match every reason.
struct HeaderCase {
  const char* name;
  std::string bytes;
  const char* refusal;  // a part of the reason, or nullptr when the header is accepted
};
// googletest finds this by the argument's namespace, so it must stay beside the type; without it a
// failing case would be shown as raw bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, AcceptsOnlyPngAndBmpOfAHoldableSize) {
  const HeaderCase& c = GetParam();
  kit::PictureHeader header;
  std::string why;
  // The length comes from the string and not from a terminator, because picture headers contain
  // zero bytes.
  const bool accepted = kit::ReadPictureHeader((const uint8_t*)c.bytes.data(), c.bytes.size(), &header, &why);
  if (!c.refusal) {
    EXPECT_TRUE(accepted) << why;
    return;
  }
  EXPECT_FALSE(accepted);
  EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
}

// The cases sit on both sides of each limit. 16384 x 4096 is 67,108,864 pixels, exactly 64 x
// 1,048,576, and passes; one more row does not. 16385 x 1 has few pixels but breaks the side
// limit. A top bit in a PNG width must be reported as a negative number. A negative BMP height
// only means rows stored from the top, so -2 passes, while INT_MIN, which has no positive int
// counterpart, must still be refused by its side.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderTest,
    ::testing::Values(
        HeaderCase{"png_small", PngHeaderOnly(3, 2), nullptr},
        HeaderCase{"png_16384_by_4096_is_64_megapixels", PngHeaderOnly(16384, 4096), nullptr},
        HeaderCase{"png_one_row_more", PngHeaderOnly(16384, 4097), "megapixels"},
        HeaderCase{"png_16000_square", PngHeaderOnly(16000, 16000), "megapixels"},
        HeaderCase{"png_too_wide", PngHeaderOnly(16385, 1), "on a side"},
        HeaderCase{"png_a_billion_rows", PngHeaderOnly(1, 1000000000), "on a side"},
        HeaderCase{"png_zero_wide", PngHeaderOnly(0, 1000000000), "claims 0 x"},
        HeaderCase{"png_zero_high", PngHeaderOnly(5, 0), "claims 5 x 0"},
        HeaderCase{"png_top_bit_set", PngHeaderOnly(0x80000000u, 4), "claims -2147483648 x"},
        HeaderCase{"png_signature_only", PngHeaderOnly(4, 4).substr(0, 8), "without its header"},
        HeaderCase{"png_cut_in_its_header", PngHeaderOnly(4, 4).substr(0, 20), "without its header"},
        HeaderCase{"bmp_small", BmpOfSize(2, 2, 16), nullptr},
        HeaderCase{"bmp_top_down", BmpOfSize(2, -2, 16), nullptr},
        HeaderCase{"bmp_negative_width", BmpOfSize(-2, 2, 16), "claims -2 x 2"},
        HeaderCase{"bmp_zero_wide", BmpOfSize(0, 2, 0), "claims 0 x"},
        HeaderCase{"bmp_a_billion_rows", BmpOfSize(1, 1000000000, 0), "on a side"},
        HeaderCase{"bmp_a_billion_rows_top_down", BmpOfSize(1, -1000000000, 0), "on a side"},
        HeaderCase{"bmp_most_negative_height", BmpOfSize(1, INT_MIN, 0), "on a side"},
        HeaderCase{"bmp_old_header", BmpOs2(20, 30), nullptr},
        HeaderCase{"bmp_old_header_too_large", BmpOs2(65535, 65535), "on a side"},
        HeaderCase{"bmp_unknown_header_size", BmpOfSize(2, 2, 0).substr(0, 14) + std::string("\x05\0\0\0", 4) + "xxxxxxxx", "unknown size"},
        HeaderCase{"bmp_cut_in_its_header", BmpOfSize(2, 2, 0).substr(0, 20), "without its header"},
        HeaderCase{"xcf", std::string("gimp xcf v011\0\0\0\x40\0\0\0\x40", 21), "not a PNG or BMP file (it begins \"gimp xcf v01"},
        HeaderCase{"svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16000\"/>", "not a PNG or BMP"},
        HeaderCase{"pnm", "P6\n0 1000000000\n255\n", "not a PNG or BMP"},
        HeaderCase{"gif", "GIF89a\x10\0\x10\0", "not a PNG or BMP"},
        HeaderCase{"jpeg", "\xff\xd8\xff\xe0\0\x10JFIF", "not a PNG or BMP"},
        HeaderCase{"empty", "", "not a PNG or BMP"}),
    CaseName());

// Files of each refused class where the game looks for its pictures.
struct FileCase {
  const char* name;
  const char* path;
  // A function rather than the bytes themselves, so that a large picture is built only when its
  // own case runs. Lambdas convert to it as long as they capture nothing.
  std::string (*make)();
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// KitTest is already a googletest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class RefusedFileTest : public KitTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(RefusedFileTest, IsMinusOneWithTheFileInTheLog) {
  const FileCase& c = GetParam();
  ASSERT_EQ(system("mkdir -p data"), 0);
  const std::string bytes = c.make();
  WriteFileText(c.path, bytes);
  EXPECT_EQ(LoadImageFile(c.path, 0), -1);
  // The array starts at a value that is neither a handle nor -1, which proves that the failing
  // call itself wrote every entry.
  int pieces[4] = {9, 9, 9, 9};
  EXPECT_EQ(LoadTiledImage(c.path, 4, 2, 2, 1, 1, pieces, 0), -1);
  for (int h : pieces) EXPECT_EQ(h, -1);
  // Neither of the two failed loads may leave a slot of the image table occupied.
  EXPECT_EQ(TestLiveImageCount(), 0);
  const std::string log = LogText();
  // Only the path and the separator are compared here, since the reason after them differs from
  // case to case.
  EXPECT_NE(log.find(std::string("Image load failed: ") + c.path + ": "), std::string::npos) << log;
  // The kit goes on: a good picture still loads.
  EXPECT_GE(Load("one.png"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        // About 1 MB on disk, a gigabyte decoded.
        FileCase{"png_16000_square", "./data/title.png", [] { return PngOfSize(16000, 16000); }},
        FileCase{"png_45_bytes_a_billion_rows", "./data/zanki.png", [] { return PngHeaderOnly(0, 1000000000); }},
        FileCase{"pnm_45_bytes_a_billion_rows", "./data/back.png",
                 [] { return std::string("P6\n0 1000000000\n255\n").append(25, 'x'); }},
        FileCase{"bmp_a_billion_rows", "./data/mapchip.bmp", [] { return BmpOfSize(16, 1000000000, 48); }},
        FileCase{"xcf", "./data/bomb.png",
                 [] { return std::string("gimp xcf v011\0\0\0\x40\0\0\0\x40", 21).append(48 * 1024, '\x7f'); }},
        FileCase{"svg", "./data/Enemy.png",
                 [] { return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"/>\n"); }},
        FileCase{"empty", "./data/bullet.png", [] { return std::string(); }},
        // Found by the fuzzer: SDL_image read on past the end of this one for ever.
        FileCase{"png_reads_past_its_end", "./data/ITEM02.png",
                 [] { return ReadFileText(FixturePath("kit/reads_past_its_end.png")); }},
        FileCase{"png_cut_to_half", "./data/chara_.png",
                 [] {
                   // The front half still has an intact header, so this file gets past a header
                   // check and has to fail in the decoding.
                   const std::string whole = ReadFileText(std::string(VORLENIX_TEST_DATA_DIR) + "/chara_.png");
                   return whole.substr(0, whole.size() / 2);
                 }},
        FileCase{"png_without_its_end_chunk", "./data/skyship.png",
                 [] {
                   const std::string whole = ReadFileText(std::string(VORLENIX_TEST_DATA_DIR) + "/skyship.png");
                   // The end chunk has no data, so it takes 12 bytes: 4 of length, 4 of name and 4
                   // of checksum. All image data is still there, and the file is refused
                   // nevertheless.
                   return whole.substr(0, whole.size() - 12);
                 }}),
    CaseName());

// The file's first stored row must appear at the top. Were the sign of the height ignored, the
// rows would swap and (0, 0) would show blue instead of red.
TEST_F(KitTest, TopDownBmpKeepsItsRowOrder) {
  WriteFileText("topdown.bmp", TopDownBmp());
  const int image = LoadImageFile("topdown.bmp", 0);
  ASSERT_GE(image, 0) << LogText();
  DrawImage(0, 0, image, 0);
  EXPECT_EQ(Px(0, 0), 0xFF0000u);
  EXPECT_EQ(Px(1, 0), 0x00FF00u);
  EXPECT_EQ(Px(0, 1), 0x0000FFu);
  EXPECT_EQ(Px(1, 1), 0xFFFFFFu);
}

TEST_F(KitTest, APictureAtTheSideLimitLoads) {
  WriteFileText("wide.png", PngOfSize(16384, 2));
  const int image = LoadImageFile("wide.png", 0);
  EXPECT_GE(image, 0) << LogText();
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is in "aaa" twice.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

long long AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long long kb = 0;
    // The number is read only once the key has matched, so other words are not consumed. The
    // kernel gives the value in kB, hence the factor; with no such entry the result is -1, which
    // the caller rejects.
    if (key == "VmSize:" && status >> kb) return kb * 1024;
  }
  return -1;
}

// A picture within the limits still needs about 600 MB on the way to the screen's format.
// With less to be had, each step that runs out (the decoder, the conversion, the kit's own
// buffers) must give -1 and a log line, not end the program.
TEST_F(KitTest, RunningOutOfMemoryIsMinusOneAndALogLine) {
  if (kAddressSanitizer) GTEST_SKIP() << "address space limits do not mix with the address sanitizer";
  // 8192 x 8192 is exactly the 64 megapixels still allowed, so the header passes and only memory
  // can stop the load.
  WriteFileText("big.png", PngOfSize(8192, 8192));
  const long long inUse = AddressSpaceInUse();
  ASSERT_GT(inUse, 0);
  rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
  // At 4 bytes a pixel one copy of this picture is 256 MiB: the first allowance is below one copy,
  // the second holds one, the last two hold two.
  for (long long extra : {64LL << 20, 300LL << 20, 540LL << 20, 580LL << 20}) {
    SCOPED_TRACE(extra >> 20);
    const size_t logged = Count(LogText(), "Image load failed: big.png: ");
    rlimit tight = old;
    // Only the soft limit is lowered. The hard one stays as it was, which is what lets the process
    // raise the soft limit again.
    tight.rlim_cur = (rlim_t)(inUse + extra);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    const int image = LoadImageFile("big.png", 0);
    // Restored before any check, because reading the log and reporting a failure need memory
    // themselves.
    setrlimit(RLIMIT_AS, &old);
    // Either outcome is accepted for a given allowance, but a failure must add exactly one line. A
    // loaded image is deleted so that it does not weigh on the next round.
    if (image < 0) {
      EXPECT_EQ(Count(LogText(), "Image load failed: big.png: "), logged + 1);
    } else {
      DeleteImage(image);
    }
  }
  // Enough memory: it loads.
  const int image = LoadImageFile("big.png", 0);
  EXPECT_GE(image, 0) << LogText();
}

}  // namespace
