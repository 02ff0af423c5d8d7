// default.dat: the table a first start and the options' score reset put in place.
#include <cstdio>

#include "tools/datagen/datagen.h"

namespace {

struct DefaultEntry {
  const char* name;
  int score;
};

// Best first; within reach of a first full run, so a new player can get onto the table.
constexpr DefaultEntry kDefaultTable[10] = {
    {"VOR", 60000}, {"LEN", 52000}, {"NIX", 45000}, {"ACE", 38000}, {"SKY", 32000},
    {"ZAP", 26000}, {"JET", 20000}, {"BOM", 15000}, {"FOX", 10000}, {"NEW", 5000},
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
