// Writes the game's whole data folder: datagen OUTDIR
#include <cstdio>
#include <string>

#include "tools/datagen/datagen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen OUTDIR\n");
    return 2;
  }
  const std::string out = argv[1];
  bool ok = true;
  // The call stands before the && so that a failed generator does not keep the later ones from
  // running; one failure still makes the exit status 1.
  ok = GeneratePictures(out) && ok;
  ok = GenerateSounds(out) && ok;
  ok = GenerateMusic(out) && ok;
  ok = GenerateMaps(out) && ok;
  ok = GenerateDefaultTable(out) && ok;
  if (!ok) std::fprintf(stderr, "datagen: some files could not be written\n");
  return ok ? 0 : 1;
}
