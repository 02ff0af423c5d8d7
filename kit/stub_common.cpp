// TEMPORARY placeholder so the tree links while the real kit is written; delete when replaced.
#include <cstdarg>
#include <cstring>
#include "kit/kit.h"

