// The game's own files: the first folder of a relative path is matched without regard to
// letter case, so the game's "./DATA/" and "./data/" reach one folder on Linux too.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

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

namespace {

// The first folder of a relative path: its offset and length, or false when there is none.
bool FirstFolder(const char* path, size_t* start, size_t* length) {
  if (path[0] == '/') return false;
  // After a leading "./", up to the next slash.
  *start = (path[0] == '.' && path[1] == '/') ? 2 : 0;
  const char* slash = std::strchr(path + *start, '/');
  if (!slash) return false;
  *length = (size_t)(slash - (path + *start));
  return *length > 0;
}

// First folders, as the game spells them, that were found under that very name. A path
// through one of them opens as given without a look at the directory; should the folder be
// gone since, that open fails and the path is resolved afresh, so the file opened is always
// the one a fresh resolution names. So the bomb's log, line after line, costs no directory look.
std::vector<std::string> exactFolders;

bool KnownExact(const char* name, size_t length) {
  for (const std::string& f : exactFolders)
    if (f.size() == length && std::memcmp(f.data(), name, length) == 0) return true;
  return false;
}

void ForgetExact(const char* name, size_t length) {
  for (size_t i = 0; i < exactFolders.size(); i++)
    if (exactFolders[i].size() == length && std::memcmp(exactFolders[i].data(), name, length) == 0)
      exactFolders.erase(exactFolders.begin() + (long)i--);
}

// Appended text goes out at once, one write for each call: the bomb's log opens, appends one
// line and closes, and a buffer would cost a look at the file for its size at every line.
FILE* Unbuffered(FILE* file, const char* mode) {
  if (file && mode[0] == 'a') setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

// ResolveGamePath's work; exact tells whether the folder exists under the name as given.
int Resolve(const char* path, char* out, int outSize, bool* exact) {
  *exact = false;
  if (!path || !out || outSize <= 0) return -1;
  const size_t length = std::strlen(path);
  if (length + 1 > (size_t)outSize) return -1;
  std::memcpy(out, path, length + 1);
  size_t start = 0, nameLength = 0;
  if (!FirstFolder(path, &start, &nameLength)) return 0;
  const std::string found = MatchFolder(".", path + start, nameLength);
  *exact = found.size() == nameLength && std::memcmp(found.data(), path + start, nameLength) == 0;
  // Only letter case can differ, so the resolved path has the same length and stays put.
  if (found.size() == nameLength) std::memcpy(out + start, found.data(), nameLength);
  return 0;
}

}  // namespace

void ForgetGameFolders() { exactFolders.clear(); }

}  // namespace kit

int ResolveGamePath(const char* path, char* out, int outSize) {
  bool exact = false;
  return kit::Resolve(path, out, outSize, &exact);
}

FILE* OpenGameFile(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  size_t start = 0, nameLength = 0;
  const bool hasFolder = kit::FirstFolder(path, &start, &nameLength);
  if (hasFolder && kit::KnownExact(path + start, nameLength)) {
    if (FILE* file = std::fopen(path, mode)) return kit::Unbuffered(file, mode);
    kit::ForgetExact(path + start, nameLength);
  }
  char resolved[4096];
  bool exact = false;
  if (kit::Resolve(path, resolved, sizeof resolved, &exact) != 0) {
    kit::Log("File open failed: %.200s...: path too long", path);
    return nullptr;
  }
  FILE* file = std::fopen(resolved, mode);
  if (!file) {
    kit::Log("File open failed: %s (mode %s): %s", resolved, mode, std::strerror(errno));
    return nullptr;
  }
  if (hasFolder && exact && !kit::KnownExact(path + start, nameLength))
    kit::exactFolders.emplace_back(path + start, nameLength);
  return kit::Unbuffered(file, mode);
}

int LogLine(const char* text) {
  if (!text) return -1;
  if (kit::Ended()) return 0;
  kit::Log("%s", text);
  return 0;
}
