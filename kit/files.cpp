// The game's own files: the first folder of a relative path is matched without regard to
// letter case, so the game's "./DATA/" and "./data/" reach one folder on Linux too.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kit/core_private.h"
#include "kit/kit.h"

namespace kit {

namespace {

bool SameIgnoringCase(const char* a, const char* b, size_t length) {
  for (size_t i = 0; i < length; i++) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = (char)(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = (char)(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The name of an existing folder in base that equals name but for case ("" when none); the
// exact name wins, otherwise the first in byte order, so the choice does not depend on the
// order the directory lists its entries in.
std::string MatchFolder(const std::string& base, const char* name, size_t length) {
  const std::string exact(name, length);
  if (IsDirectory(base + "/" + exact)) return exact;
  DIR* dir = opendir(base.c_str());
  if (!dir) return "";
  std::string best;
  while (dirent* entry = readdir(dir)) {
    if (std::strlen(entry->d_name) != length || !SameIgnoringCase(entry->d_name, name, length)) continue;
    if (!IsDirectory(base + "/" + entry->d_name)) continue;
    if (best.empty() || best > entry->d_name) best = entry->d_name;
  }
  closedir(dir);
  return best;
}

}  // namespace

std::string FindFolderIgnoringCase(const std::string& base, const char* name) {
  return MatchFolder(base, name, std::strlen(name));
}

}  // namespace kit

int ResolveGamePath(const char* path, char* out, int outSize) {
  if (!path || !out || outSize <= 0) return -1;
  const size_t length = std::strlen(path);
  if (length + 1 > (size_t)outSize) return -1;
  std::memcpy(out, path, length + 1);
  if (path[0] == '/') return 0;
  // The first folder: after a leading "./", up to the next slash.
  const size_t start = (path[0] == '.' && path[1] == '/') ? 2 : 0;
  const char* slash = std::strchr(path + start, '/');
  if (!slash) return 0;
  const size_t nameLength = (size_t)(slash - (path + start));
  if (nameLength == 0) return 0;
  const std::string found = kit::MatchFolder(".", path + start, nameLength);
  // Only letter case can differ, so the resolved path has the same length and stays put.
  if (found.size() == nameLength) std::memcpy(out + start, found.data(), nameLength);
  return 0;
}

FILE* OpenGameFile(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  char resolved[4096];
  if (ResolveGamePath(path, resolved, sizeof resolved) != 0) {
    kit::Log("File open failed: %.200s...: path too long", path);
    return nullptr;
  }
  FILE* file = std::fopen(resolved, mode);
  if (!file) kit::Log("File open failed: %s (mode %s): %s", resolved, mode, std::strerror(errno));
  return file;
}

int LogLine(const char* text) {
  if (!text) return -1;
  if (kit::Ended()) return 0;
  kit::Log("%s", text);
  return 0;
}
