// The parts of the data generator; each writes its files into the data folder outDir.
#pragma once

#include <string>

bool GeneratePictures(const std::string& outDir);  // every PNG and the map-piece BMP
bool GenerateSounds(const std::string& outDir);    // the seven sound effects
bool GenerateMusic(const std::string& outDir);     // the music pieces (MP3 and MIDI)
bool GenerateMaps(const std::string& outDir);      // the six stage map files
bool GenerateDefaultTable(const std::string& outDir);  // default.dat
