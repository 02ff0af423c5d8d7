// Every picture of the game: each group of files has its own generator.
#include "tools/datagen/datagen.h"
#include "tools/datagen/pictures_internal.h"

bool GeneratePictures(const std::string& outDir) {
  bool ok = true;
  ok = GenerateMapChips(outDir) && ok;
  ok = GenerateShipPictures(outDir) && ok;
  ok = GenerateBulletPictures(outDir) && ok;
  ok = GenerateEnemyPictures(outDir) && ok;
  ok = GenerateBossPictures(outDir) && ok;
  ok = GenerateEffectPictures(outDir) && ok;
  ok = GenerateScreenPictures(outDir) && ok;
  return ok;
}
