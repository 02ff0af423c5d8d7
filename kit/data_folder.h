// Where the game runs: its files are read as ./data/... of the working directory, so a copy
// started from elsewhere (a desktop launcher starts programs in the home folder) first moves
// into its own folder.
#pragma once

#include <string>

namespace kit {

// Whether dir holds a folder named data, in any letter case.
bool HoldsDataFolder(const std::string& dir);

// The folder to run in: workDir when it holds a data folder, else programDir when that does,
// else "" (programDir "" counts as none).
std::string ChooseRunFolder(const std::string& workDir, const std::string& programDir);

// The folder that holds the running program file ("" when /proc does not tell).
std::string ProgramFolder();

// At start, before anything else: stays in a working directory that holds the data, else
// changes into the program's folder when that holds it. When neither does, prints one line
// naming both to stderr and to Log.txt in the working directory and returns -1; else 0.
int EnterRunFolder();

}  // namespace kit
