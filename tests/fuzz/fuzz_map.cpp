// The stage map reader on any bytes: it must fill every cell of the layer, and what it read
// must read back the same when written out in the map files' own form.
#include <cstdio>
#include <string>

#include "game/play_state.h"
#include "game/stage_loader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzWorkDir();
  TrimLog();
  WriteInput("data/mapdata01.txt", data, size);
  for (auto& column : stageMap)
    for (auto& cell : column) cell[1] = 0x5A5A5A5A;
  ReadMapFile("./data/mapdata01.txt", 1);
  static int first[kMapColumns][kMapRows];
  std::string text;
  for (int row = 0; row < kMapRows; row++) {
    for (int column = 0; column < kMapColumns; column++) {
      const int value = stageMap[column][row][1];
      if (value == 0x5A5A5A5A) Fail("a cell was left unwritten");
      first[column][row] = value;
      text += std::to_string(value) + ",";
    }
    text += "\n";
  }
  WriteInput("data/mapdata02.txt", (const uint8_t*)text.data(), text.size());
  ReadMapFile("./data/mapdata02.txt", 1);
  for (int row = 0; row < kMapRows; row++)
    for (int column = 0; column < kMapColumns; column++)
      if (stageMap[column][row][1] != first[column][row]) Fail("the map does not read back as written");
  return 0;
}
