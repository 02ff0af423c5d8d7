// Loading images: the formats, failures, the tiled cut and the handle table's limit.
#include <algorithm>
#include <vector>

#include "tests/kit/kit_fixture.h"

namespace {

// One pixel to look at in one fixture file. The test draws the image at the origin over a blue
// background, so x and y are screen positions as well, and the expected value is 0xRRGGBB as read
// back from the screen.
struct FormatCase {
  const char* name;
  const char* file;
  int x, y;  // a pixel of the image
  uint32_t expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatTest : public KitTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTest, LoadsAndDrawsInTheScreensFormat) {
  const FormatCase& c = GetParam();
  const int image = Load(c.file);
  ASSERT_GE(image, 0) << LogText();
  // The background is neither black nor a colour expected of an opaque pixel. A black pixel
  // therefore has to be drawn to pass, and a transparent one has to let 0x0000AA through.
  Fill(0x0000AA);
  DrawImage(0, 0, image, 0);
  EXPECT_EQ(Px(c.x, c.y), c.expected);
}

// The BMP cases read a top and a bottom row because such files usually store the bottom row first.
// 0x0A141E has three different channel values, so swapped red and blue would show.
INSTANTIATE_TEST_SUITE_P(
    Files, FormatTest,
    ::testing::Values(FormatCase{"png_rgb", "quad.png", 2, 3, 0x304080}, FormatCase{"png_black", "quad.png", 1, 1, 0},
                      FormatCase{"png_palette", "palette.png", 0, 1, 0x0000FF},
                      FormatCase{"png_palette_white", "palette.png", 1, 1, 0xFFFFFF},
                      // index 3 is made invisible by the palette's transparency chunk
                      FormatCase{"png_palette_transparent_entry", "palette_trns.png", 1, 1, 0x0000AA},
                      FormatCase{"bmp_24_bit", "rgb24.bmp", 2, 0, 0x0000FF},
                      FormatCase{"bmp_24_bit_bottom_row", "rgb24.bmp", 2, 1, 0x0A141E},
                      FormatCase{"bmp_paletted", "palette8.bmp", 1, 0, 0x00FF00},
                      FormatCase{"bmp_paletted_bottom_row", "palette8.bmp", 2, 1, 0x0A141E}),
    CaseName());

struct BadCase {
  const char* name;
  std::string path;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadFileTest : public KitTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadFileTest, FailsWithMinusOneAndALogLine) {
  const std::string& path = GetParam().path;
  EXPECT_EQ(LoadImageFile(path.c_str(), 0), -1);
  // Filled with a value that is not -1, so the loop below sees whether the failed call set each
  // handle.
  int handles[4] = {7, 7, 7, 7};
  EXPECT_EQ(LoadTiledImage(path.c_str(), 4, 2, 2, 2, 2, handles, 0), -1);
  for (int h : handles) EXPECT_EQ(h, -1);
  const std::string log = LogText();
  EXPECT_NE(log.find(path), std::string::npos) << log;
  EXPECT_EQ(TestLiveImageCount(), 0);
}

// The failures arise at different points: no file, damaged contents, a text file, and a folder,
// which Linux may let a program open for reading although the read then fails.
INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Values(BadCase{"missing", "./data/nothere.png"},
                                           BadCase{"corrupt_png", FixturePath("kit/corrupt.png")},
                                           BadCase{"not_an_image", FixturePath("kit/make_images.py")},
                                           BadCase{"a_folder", FixturePath("kit")}),
                         CaseName());

TEST_F(KitTest, FailedLoadLogsItsReason) {
  LoadImageFile("./data/nothere.png", 0);
  const std::string log = LogText();
  const size_t at = log.find("./data/nothere.png");
  ASSERT_NE(at, std::string::npos);
  // Something after the path says why.
  EXPECT_GT(log.find('\n', at), at + std::string("./data/nothere.png: ").size());
}

struct TileCase {
  const char* name;
  int count, across, down, w, h;
  // Both vectors need count entries, as they are indexed by piece number.
  std::vector<int> pieceColumn;  // per handle: the piece's column in sheet.png's grid, -1 for none
  // Where the column is -1 the row is a mere placeholder, because the test moves on before reading
  // it.
  std::vector<int> pieceRow;
};
void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }

class TileTest : public KitTest, public ::testing::WithParamInterface<TileCase> {};

// sheet.png is 5x4: 2x2 pieces whose colour is (100 column + 50, 100 row + 50, 7), and a
// fifth column of grey.
TEST_P(TileTest, PiecesAreNumberedRowByRowFromTheTopLeft) {
  const TileCase& c = GetParam();
  std::vector<int> handles(c.count, 99);
  // The return value is not judged in this test; the handles and the log line are.
  LoadTiledImage(FixturePath("kit/sheet.png").c_str(), c.count, c.across, c.down, c.w, c.h, handles.data(), 0);
  for (int n = 0; n < c.count; n++) {
    if (c.pieceColumn[n] < 0) {
      EXPECT_EQ(handles[n], -1) << "piece " << n;
      continue;
    }
    ASSERT_GE(handles[n], 0) << "piece " << n;
    // Each piece needs a black target: the checks for the pixels just outside it expect 0, and an
    // earlier piece would still be there.
    ClearTarget();
    DrawImage(0, 0, handles[n], 0);
    // The piece at column 1, row 0 gives red 150, green 50 and blue 7, which is 0x963207.
    const uint32_t colour = (uint32_t)(100 * c.pieceColumn[n] + 50) << 16 | (uint32_t)(100 * c.pieceRow[n] + 50) << 8 | 7;
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++) EXPECT_EQ(Px(x, y), colour) << "piece " << n;
    EXPECT_EQ(Px(c.w, 0), 0u) << "piece " << n << " is only " << c.w << " wide";
    EXPECT_EQ(Px(0, c.h), 0u) << "piece " << n << " is only " << c.h << " high";
  }
  // Pieces left out are a log line with the file's path; a complete cut logs nothing.
  const bool incomplete = std::count(c.pieceColumn.begin(), c.pieceColumn.end(), -1) > 0;
  // Compared as two truth values, so a missing line after a partial cut fails, and so does a
  // needless line after a complete one.
  EXPECT_EQ(LogText().find("incomplete: " + FixturePath("kit/sheet.png")) != std::string::npos, incomplete)
      << LogText();
}

// Piece n belongs at column n % across and row n / across. With three across, piece 2 starts at x
// = 4 and would need a sheet 6 wide; the sheet has 5, so the piece is left out whole rather than
// cut narrower. Asking for five pieces of a two by two grid leaves the fifth at -1, while asking
// for three is a complete cut.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TileTest,
    ::testing::Values(TileCase{"two_by_two", 4, 2, 2, 2, 2, {0, 1, 0, 1}, {0, 0, 1, 1}},
                      TileCase{"rows_below_the_image", 6, 2, 3, 2, 2, {0, 1, 0, 1, -1, -1}, {0, 0, 1, 1, 0, 0}},
                      TileCase{"column_past_the_right_edge", 6, 3, 2, 2, 2, {0, 1, -1, 0, 1, -1}, {0, 0, 0, 1, 1, 0}},
                      TileCase{"more_than_the_grid", 5, 2, 2, 2, 2, {0, 1, 0, 1, -1}, {0, 0, 1, 1, 0}},
                      TileCase{"fewer_than_the_grid", 3, 2, 2, 2, 2, {0, 1, 0}, {0, 0, 1}}),
    CaseName());

TEST_F(KitTest, TiledPiecesAreHandlesOfTheirOwn) {
  int handles[4];
  ASSERT_EQ(LoadTiledImage(FixturePath("kit/sheet.png").c_str(), 4, 2, 2, 2, 2, handles, 0), 0);
  EXPECT_EQ(TestLiveImageCount(), 4);
  ASSERT_EQ(DeleteImage(handles[1]), 0);
  EXPECT_EQ(TestLiveImageCount(), 3);
  // The deleted piece is refused while its neighbour still draws, so pieces cut from one sheet
  // must not depend on each other's lifetime.
  EXPECT_EQ(DrawImage(0, 0, handles[1], 0), -1);
  EXPECT_EQ(DrawImage(0, 0, handles[2], 0), 0);
  // Piece 2 is column 0, row 1, so its colour is red 50, green 150, blue 7.
  EXPECT_EQ(Px(0, 0), 0x3296'07u);
}

TEST_F(KitTest, TheKitHoldsAtMost32768Images) {
  const std::string one = FixturePath("kit/one.png");
  std::vector<int> handles;
  // Loading the same file again must take a new slot and give a live handle every time, or the
  // table would never fill.
  for (int i = 0; i < 32768; i++) {
    const int h = LoadImageFile(one.c_str(), 0);
    ASSERT_GE(h, 0) << "load " << i;
    handles.push_back(h);
  }
  EXPECT_EQ(TestLiveImageCount(), 32768);
  EXPECT_EQ(LoadImageFile(one.c_str(), 0), -1);
  EXPECT_NE(LogText().find("in use"), std::string::npos);
  int pieces[2] = {5, 5};
  EXPECT_EQ(LoadTiledImage(FixturePath("kit/sheet.png").c_str(), 2, 2, 2, 2, 2, pieces, 0), -1);
  EXPECT_EQ(pieces[0], -1);

  // Deleting frees a slot for the next load; the old handle stays dead.
  ASSERT_EQ(DeleteImage(handles[100]), 0);
  EXPECT_EQ(DeleteImage(handles[100]), -1);
  const int again = LoadImageFile(one.c_str(), 0);
  ASSERT_GE(again, 0);
  // Only one slot was free, so the new image has to take the place of the deleted one. Its handle
  // must differ all the same, or a stale copy of the old handle would reach the new picture.
  EXPECT_NE(again, handles[100]);
  EXPECT_EQ(DrawImage(0, 0, handles[100], 0), -1);
  EXPECT_EQ(DrawImage(0, 0, again, 0), 0);
  // The reload used up the single freed slot, so the table is full again.
  EXPECT_EQ(LoadImageFile(one.c_str(), 0), -1);
}

TEST_F(KitTest, DeleteImageRejectsUnknownHandles) {
  EXPECT_EQ(DeleteImage(-1), -1);
  EXPECT_EQ(DeleteImage(0), -1);
  EXPECT_EQ(DeleteImage(0x7FFFFFFF), -1);
  const int image = Load("one.png");
  // Differs from a live handle in its lowest bit alone. It must be refused, and the count below
  // shows that the real image was not deleted in its stead.
  EXPECT_EQ(DeleteImage(image ^ 1), -1);
  EXPECT_EQ(TestLiveImageCount(), 1);
}

TEST_F(KitTest, BadTileLayoutGivesMinusOneHandles) {
  int handles[3] = {5, 5, 5};
  // No pieces across, then pieces of no width: both are refused before an image is kept, and the
  // handles are still set to -1.
  EXPECT_EQ(LoadTiledImage(FixturePath("kit/sheet.png").c_str(), 3, 0, 2, 2, 2, handles, 0), -1);
  EXPECT_EQ(LoadTiledImage(FixturePath("kit/sheet.png").c_str(), 3, 2, 2, 0, 2, handles, 0), -1);
  for (int h : handles) EXPECT_EQ(h, -1);
  // Without an array to fill, the call must report failure and leave no pieces alive that nobody
  // could delete.
  EXPECT_EQ(LoadTiledImage(FixturePath("kit/sheet.png").c_str(), 3, 2, 2, 2, 2, nullptr, 0), -1);
  EXPECT_EQ(TestLiveImageCount(), 0);
}

}  // namespace
