// TEMPORARY placeholder until the real generator part lands.
#include "tools/datagen/datagen.h"

bool GeneratePictures(const std::string&) { return true; }
