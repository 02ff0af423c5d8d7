// TEMPORARY placeholder until the real generator part lands.
#include "tools/datagen/datagen.h"

bool GenerateMusic(const std::string&) { return true; }
