/*
 * Runs WinMain only after EnterRunFolder returns 0; otherwise exits with 1.
 */
#include "kit/data_folder.h"
#include "kit/kit.h"

int main() {
  if (kit::EnterRunFolder() != 0) return 1;
  return WinMain();
}
