// default.dat: the table a first start and the options' score reset put in place.
#include <cstdio>

#include "tools/datagen/datagen.h"

namespace {

struct DefaultEntry {
  const char* name;
  int score;
};

// Best first. A flawless run of both stages scores about 59000 on Easy and 64000 on Normal,
// so the top takes a very good game and the bottom lines are within reach of a first one.
constexpr DefaultEntry kDefaultTable[10] = {
    {"VOR", 52000}, {"LEN", 46000}, {"NIX", 40000}, {"ACE", 34000}, {"SKY", 29000},
    {"ZAP", 24000}, {"JET", 19000}, {"BOM", 14000}, {"FOX", 9000}, {"NEW", 4000},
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
