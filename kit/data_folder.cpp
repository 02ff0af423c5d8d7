// The folder the game runs in (see data_folder.h).
#include "kit/data_folder.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kit/core_private.h"

namespace kit {

bool HoldsDataFolder(const std::string& dir) { return !FindFolderIgnoringCase(dir, "data").empty(); }

std::string ChooseRunFolder(const std::string& workDir, const std::string& programDir) {
  if (HoldsDataFolder(workDir)) return workDir;
  if (!programDir.empty() && HoldsDataFolder(programDir)) return programDir;
  return "";
}

std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so one byte of the buffer is held back for the zero
  // stored at path[n] below.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  path[n] = 0;
  char* slash = std::strrchr(path, '/');
  if (!slash) return "";
  // A program directly in the root, such as /game, has its last slash at index 0. Cutting there
  // would leave "", which ChooseRunFolder takes as no folder.
  if (slash == path) return "/";
  *slash = 0;
  return path;
}

int EnterRunFolder() {
  // "." rather than the name: a working directory that was renamed or removed is still checked
  // as what it is.
  const std::string program = ProgramFolder();
  const std::string chosen = ChooseRunFolder(".", program);
  // The program's folder comes as an absolute path or "", so "." can only mean that the working
  // directory was chosen.
  if (chosen == ".") return 0;
  char work[PATH_MAX];
  // The name serves the message alone, so failing to get it does not stop the start.
  if (!getcwd(work, sizeof work)) std::snprintf(work, sizeof work, "(unknown: %s)", std::strerror(errno));
  char line[3 * PATH_MAX];
  if (chosen.empty()) {
    std::snprintf(line, sizeof line,
                  "Vorlenix: no data folder in the working directory %s nor in the program's folder %s", work,
                  program.empty() ? "(unknown)" : program.c_str());
  } else if (chdir(chosen.c_str()) == 0) {
    return 0;
  } else {
    std::snprintf(line, sizeof line,
                  "Vorlenix: no data folder in the working directory %s, and the program's folder %s "
                  "cannot be entered: %s",
                  work, chosen.c_str(), std::strerror(errno));
  }
  std::fprintf(stderr, "%s\n", line);
  // No chdir has succeeded on this path, so Log, which opens Log.txt by relative name, writes in
  // the original working directory.
  Log("%s", line);
  return -1;
}

}  // namespace kit
