// Shared by the fuzz targets: each runs in a temporary working directory of its own, whose
// Log.txt is emptied now and then so a long run does not fill the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Makes and enters the working directory (with a data/ folder), once.
void EnterFuzzWorkDir();
// Writes the input to a file under the working directory.
void WriteInput(const char* path, const uint8_t* data, size_t size);
// Called once per input: empties Log.txt every few thousand inputs.
void TrimLog();
// Ends the run with a message when an invariant fails, so libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);
