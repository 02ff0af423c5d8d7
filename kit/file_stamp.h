// Naming a file as the kit opens it, and telling one state of it from another: its identity,
// size and time stamps.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>

namespace kit {

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
};

inline bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

inline bool SameStamp(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && SameTime(a.modified, b.modified) &&
         SameTime(a.changed, b.changed);
}

// A path as the kit opens it, made absolute, so that the same relative path in another working
// directory names another file ("" when the working directory cannot be named).
inline std::string AbsolutePath(const char* path) {
  if (path[0] == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return "";
  return std::string(cwd) + "/" + path;
}

// False for anything but a regular file that can be looked at.
inline bool StampOf(const std::string& path, FileStamp* out) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out->device = st.st_dev;
  out->inode = st.st_ino;
  out->size = st.st_size;
  out->modified = st.st_mtim;
  out->changed = st.st_ctim;
  return true;
}

// A file written within the last seconds may be written again within the same time stamp,
// so what was read from it is kept only once it has settled.
inline bool Settled(const FileStamp& stamp) {
  constexpr time_t kSettleSeconds = 2;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - stamp.modified.tv_sec > kSettleSeconds;
}

}  // namespace kit
