// A picture cut into many pieces (as the map's is), which are cut on several threads: each
// piece is the part of the picture at its place in the grid, with its runs built, and the
// places outside the picture stay empty.
#include <fstream>

#include "kit/core_private.h"
#include "kit/image_cache.h"
#include "kit/image_decode.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/png_forms.h"

namespace {

class PictureCutTest : public KitTest {};

TEST_F(PictureCutTest, EveryPieceOfALargeGridIsItsPartOfThePicture) {
  PngForm form;
  form.width = 70;  // 35 pieces across, and a column left over
  form.height = 64;
  form.seed = 5;
  const std::string path = Dir() + "/sheet.png";
  std::ofstream(path, std::ios::binary) << PngFile(PngChunks(form));
  kit::Image whole;
  ASSERT_TRUE(kit::DecodeImageFile(path.c_str(), &whole));

  // 34 across of 2 x 2 pieces, 33 down: the last row lies below the picture.
  const int across = 34, down = 33, count = across * down;
  const auto cut = kit::LoadPictureCut(path.c_str(), count, across, down, 2, 2);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->cutUpTo, count);
  ASSERT_EQ((int)cut->pieces.size(), count);
  for (int n = 0; n < count; n++) {
    const int x = n % across * 2, y = n / across * 2;
    const std::shared_ptr<const kit::Image>& piece = cut->pieces[(size_t)n];
    if (y + 2 > whole.height) {
      EXPECT_FALSE(piece) << "piece " << n;
      continue;
    }
    ASSERT_TRUE(piece) << "piece " << n;
    const kit::Image expected = kit::CutPiece(whole, x, y, 2, 2);
    EXPECT_EQ(piece->rgb, expected.rgb) << "piece " << n;
    EXPECT_EQ(piece->alpha, expected.alpha) << "piece " << n;
    EXPECT_TRUE(piece->keyed.Ready() && piece->unkeyed.Ready()) << "piece " << n;
  }
}

}  // namespace
