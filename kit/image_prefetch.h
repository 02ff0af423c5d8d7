// The first load of a folder's pictures decoded side by side: when a settled picture of a
// folder is first asked for, the folder's other pictures are decoded ahead on a few threads,
// the biggest first, so that the loads that follow find them done.
#pragma once

#include <memory>
#include <string>

#include "kit/core_private.h"
#include "kit/file_stamp.h"

namespace kit {

// Starts decoding the other pictures of path's folder, once per folder while the kit runs.
void PrefetchFolderOf(const std::string& absolutePath);

// The picture decoded ahead for this file in this state (waiting while it is being decoded),
// with its runs; nullptr when there is none, its decode failed or the file has changed (the
// caller then decodes it, and logs what went wrong, itself).
std::shared_ptr<Image> TakePrefetched(const std::string& absolutePath, const FileStamp& stamp);

// Waits for the threads and drops what was not taken.
void StopPrefetch();

}  // namespace kit
