// TEMPORARY placeholder until the real generator part lands.
#include "tools/datagen/datagen.h"

bool GenerateSounds(const std::string&) { return true; }
