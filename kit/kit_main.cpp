#include "kit/kit.h"

int main() { return WinMain(); }
