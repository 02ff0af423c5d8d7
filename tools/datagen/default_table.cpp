// default.dat: the table a first start and the options' score reset put in place.
#include <cstdio>

#include "tools/datagen/datagen.h"

namespace {

struct DefaultEntry {
  const char* name;
  int score;
};

// Best first. A flawless run of both stages scores about 46000, so the top takes a very good
// game and the bottom lines are within reach of a first one.
constexpr DefaultEntry kDefaultTable[10] = {
    {"VOR", 40000}, {"LEN", 35000}, {"NIX", 30000}, {"ACE", 26000}, {"SKY", 22000},
    {"ZAP", 18000}, {"JET", 14000}, {"BOM", 10000}, {"FOX", 6000}, {"NEW", 3000},
};

}  // namespace

bool GenerateDefaultTable(const std::string& outDir) {
  const std::string path = outDir + "/default.dat";
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  for (const DefaultEntry& e : kDefaultTable) std::fprintf(f, "%s\n%d\n", e.name, e.score);
  return std::fclose(f) == 0;
}
