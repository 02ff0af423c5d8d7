// Pictures kept across loads: the same unchanged file is decoded once, a changed one again;
// the first load of a folder decodes its other pictures ahead, and what fails there is
// logged only by the load that asks for it.
#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "kit/core_private.h"
#include "kit/image_cache.h"
#include "tests/kit/kit_fixture.h"

namespace fs = std::filesystem;

namespace {

// A w x h BMP of one colour (a BMP's size follows from w and h alone).
void WriteBmp(const std::string& path, int w, int h, uint32_t rgb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(s, nullptr, rgb);
  ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

// Gives the file a modification time long past, as the data files have.
void Age(const std::string& path, int hoursAgo = 1) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= hoursAgo * 3600;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

timespec ModifiedTime(const std::string& path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mtim;
}

void SetModifiedTime(const std::string& path, const timespec& t) {
  const timespec times[2] = {t, t};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The time p.bmp had before the change.
timespec originalTime;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

class ImageCacheTest : public KitTest {
 protected:
  static uint32_t Drawn(int handle) {
    ClearTarget();
    DrawImage(0, 0, handle, 0);
    return Px(0, 0);
  }
};

TEST_F(ImageCacheTest, AnUnchangedFileIsDecodedOnceAndSharedByItsHandles) {
  WriteBmp("a.bmp", 4, 3, 0x102030);
  Age("a.bmp");
  const int first = LoadImageFile("a.bmp", 0);
  const int second = LoadImageFile("a.bmp", 0);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(kit::FindImage(first), kit::FindImage(second));
  EXPECT_EQ(kit::CachedPictureCount(), 1);
  EXPECT_EQ(TestLiveImageCount(), 2);
  // Deleting one handle leaves the other, and the kept picture, as they were.
  ASSERT_EQ(DeleteImage(first), 0);
  EXPECT_EQ(Drawn(second), 0x102030u);
  ASSERT_EQ(DeleteImage(second), 0);
  const int third = LoadImageFile("a.bmp", 0);
  EXPECT_EQ(Drawn(third), 0x102030u);

  int pieces[2][6];
  ASSERT_EQ(LoadTiledImage("a.bmp", 6, 2, 3, 2, 1, pieces[0], 0), 0);
  ASSERT_EQ(LoadTiledImage("a.bmp", 6, 2, 3, 2, 1, pieces[1], 0), 0);
  for (int n = 0; n < 6; n++) EXPECT_EQ(kit::FindImage(pieces[0][n]), kit::FindImage(pieces[1][n])) << n;
  EXPECT_EQ(Drawn(pieces[1][5]), 0x102030u);

  EndKit();
  EXPECT_EQ(kit::CachedPictureCount(), 0);
}

struct ChangeCase {
  const char* name;
  void (*change)();
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangedFileTest : public ImageCacheTest, public ::testing::WithParamInterface<ChangeCase> {};

// Each change gives the file a new colour; the load after it must show that colour.
TEST_P(ChangedFileTest, IsDecodedAgain) {
  WriteBmp("p.bmp", 4, 4, 0x111111);
  Age("p.bmp", 2);
  const int before = LoadImageFile("p.bmp", 0);
  ASSERT_EQ(Drawn(before), 0x111111u);
  originalTime = ModifiedTime("p.bmp");
  GetParam().change();
  const int after = LoadImageFile("p.bmp", 0);
  ASSERT_GE(after, 0);
  EXPECT_EQ(Drawn(after), 0x222222u);
  EXPECT_EQ(Drawn(before), 0x111111u) << "a handle keeps the picture it was loaded with";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedFileTest,
    ::testing::Values(
        ChangeCase{"same_size_later_time",
                   [] {
                     WriteBmp("p.bmp", 4, 4, 0x222222);
                     Age("p.bmp", 1);
                   }},
        ChangeCase{"other_size_same_time",
                   [] {
                     WriteBmp("p.bmp", 5, 4, 0x222222);
                     SetModifiedTime("p.bmp", originalTime);
                   }},
        ChangeCase{"replaced_by_a_copy_with_the_old_time",
                   [] {
                     WriteBmp("q.bmp", 4, 4, 0x222222);
                     SetModifiedTime("q.bmp", originalTime);
                     fs::rename("q.bmp", "p.bmp");
                   }},
        ChangeCase{"written_just_now", [] { WriteBmp("p.bmp", 4, 4, 0x222222); }}),
    CaseName());

// A file written a moment ago may be written again within the same time stamp, so it is
// decoded at every load until it has settled.
TEST_F(ImageCacheTest, AFreshFileIsNotKept) {
  WriteBmp("fresh.bmp", 2, 2, 0x0000FF);
  const int first = LoadImageFile("fresh.bmp", 0);
  const int second = LoadImageFile("fresh.bmp", 0);
  EXPECT_NE(kit::FindImage(first), kit::FindImage(second));
  EXPECT_EQ(kit::CachedPictureCount(), 0);
  EXPECT_EQ(Drawn(second), 0x0000FFu);
}

// The same relative path in another working directory is another file.
TEST_F(ImageCacheTest, TheSamePathInAnotherFolderIsAnotherPicture) {
  fs::create_directories("data");
  WriteBmp("data/p.bmp", 3, 3, 0x00AA00);
  Age("data/p.bmp");
  const int here = LoadImageFile("./data/p.bmp", 0);
  TempWorkDir other;
  other.Enter();
  fs::create_directories("data");
  WriteBmp("data/p.bmp", 3, 3, 0xAA0000);
  Age("data/p.bmp");
  const int there = LoadImageFile("./data/p.bmp", 0);
  other.Leave();
  EXPECT_EQ(Drawn(here), 0x00AA00u);
  EXPECT_EQ(Drawn(there), 0xAA0000u);
}

// The other pictures of the folder are decoded ahead, quietly: a damaged one is logged once,
// by the load that asks for it, and one changed since is decoded again.
TEST_F(ImageCacheTest, PicturesDecodedAheadAreTheFilesAsTheyAreWhenLoaded) {
  fs::create_directories("pics");
  WriteBmp("pics/first.bmp", 8, 8, 0x010203);
  WriteBmp("pics/big.bmp", 64, 64, 0x040506);
  WriteBmp("pics/later.bmp", 8, 8, 0x070809);
  WriteFileText("pics/damaged.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(60, 'x'));
  for (const char* name : {"first.bmp", "big.bmp", "later.bmp", "damaged.png"}) Age(std::string("pics/") + name);

  ASSERT_EQ(Drawn(LoadImageFile("pics/first.bmp", 0)), 0x010203u);
  EXPECT_EQ(Count(LogText(), "damaged.png"), 0u) << LogText();
  WriteBmp("pics/later.bmp", 9, 8, 0x0A0B0C);
  Age("pics/later.bmp");

  EXPECT_EQ(Drawn(LoadImageFile("pics/big.bmp", 0)), 0x040506u);
  EXPECT_EQ(Drawn(LoadImageFile("pics/later.bmp", 0)), 0x0A0B0Cu);
  EXPECT_EQ(LoadImageFile("pics/damaged.png", 0), -1);
  EXPECT_EQ(Count(LogText(), "Image load failed: pics/damaged.png: "), 1u) << LogText();
  EXPECT_EQ(LoadImageFile("pics/damaged.png", 0), -1);
  EXPECT_EQ(Count(LogText(), "Image load failed: pics/damaged.png: "), 2u) << LogText();
}

}  // namespace
