// TEMPORARY placeholder until the real generator part lands.
#include "tools/datagen/datagen.h"

bool GenerateMaps(const std::string&) { return true; }
