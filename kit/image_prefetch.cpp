// Decoding ahead: a few threads take the pictures of a folder, biggest first, and leave each
// decoded picture for the load that asks for it. They log nothing: a picture that fails is
// decoded again by its load, which logs why as always.
#include "kit/image_prefetch.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "kit/image_decode.h"

namespace kit {

namespace {

// The two large sprite sheets and the map's pieces each take a thread, the small pictures
// the fourth, so the load waits for none of them beyond the largest.
constexpr int kThreads = 4;
// Of a folder with more or larger pictures, only the first that fit are decoded ahead.
constexpr size_t kMaxFiles = 64;
constexpr long long kMaxTotalPixels = 16LL << 20;

enum class State { kQueued, kDecoding, kDone };

struct Job {
  std::string path;
  FileStamp stamp;
  long long pixels = 0;
  long long work = 0;  // about how long its decode takes, to begin with the longest
  State state = State::kQueued;
  std::shared_ptr<Image> image;  // nullptr when the decode failed
};

std::mutex lock;
std::condition_variable done;
std::vector<std::shared_ptr<Job>> jobs;  // in the order the threads take them
std::vector<std::string> foldersStarted;
std::vector<std::thread> threads;
int workersRunning = 0;

// A program that ends without ending the kit still waits for the threads.
struct JoinAtExit {
  ~JoinAtExit() { StopPrefetch(); }
} joinAtExit;

// The picture's size from its header, false when the file is no picture the decoder takes.
bool ReadSize(const std::string& path, PictureHeader* header) {
  uint8_t bytes[kPictureHeaderBytes];
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const size_t got = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  std::string why;
  return ReadPictureHeader(bytes, got, header, &why);
}

bool IsPictureName(const std::string& name) {
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = (char)std::tolower((unsigned char)c);
  return ext == ".png" || ext == ".bmp";
}

void Work() {
  SetThreadQuiet(true);
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::lock_guard<std::mutex> guard(lock);
      for (const std::shared_ptr<Job>& j : jobs)
        if (j->state == State::kQueued) {
          job = j;
          break;
        }
      if (!job) {
        workersRunning--;
        break;
      }
      job->state = State::kDecoding;
    }
    std::shared_ptr<Image> image;
    try {
      image = std::make_shared<Image>();
      if (DecodeImageFile(job->path.c_str(), image.get())) {
        BuildRuns(*image);
        FileStamp after;
        if (!StampOf(job->path, &after) || !SameStamp(after, job->stamp)) image.reset();
      } else {
        image.reset();
      }
    } catch (const std::bad_alloc&) {
      image.reset();
    }
    {
      std::lock_guard<std::mutex> guard(lock);
      job->image = std::move(image);
      job->state = State::kDone;
    }
    done.notify_all();
  }
  // SDL keeps the thread's error text in storage of its own, freed only when asked.
  SDL_TLSCleanup();
}

}  // namespace

void PrefetchFolderOf(const std::string& absolutePath) {
  const size_t slash = absolutePath.rfind('/');
  if (slash == std::string::npos) return;
  const std::string folder = absolutePath.substr(0, slash);
  std::vector<std::shared_ptr<Job>> found;
  try {
    {
      std::lock_guard<std::mutex> guard(lock);
      if (std::find(foldersStarted.begin(), foldersStarted.end(), folder) != foldersStarted.end()) return;
      foldersStarted.push_back(folder);
    }
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (!IsPictureName(name)) continue;
      auto job = std::make_shared<Job>();
      job->path = folder + "/" + name;
      if (job->path == absolutePath || !StampOf(job->path, &job->stamp) || !Settled(job->stamp)) continue;
      PictureHeader header;
      if (!ReadSize(job->path, &header)) continue;
      job->pixels = header.width * header.height;
      // A PNG's pixels take up to twice as long to decode as a BMP's.
      job->work = job->pixels * (header.format == PictureFormat::kPng ? 2 : 1);
      found.push_back(std::move(job));
    }
    closedir(dir);
    std::sort(found.begin(), found.end(), [](const std::shared_ptr<Job>& a, const std::shared_ptr<Job>& b) {
      return a->work != b->work ? a->work > b->work : a->path < b->path;
    });
    long long total = 0;
    std::vector<std::shared_ptr<Job>> taken;
    for (const std::shared_ptr<Job>& job : found)
      if (taken.size() < kMaxFiles && total + job->pixels <= kMaxTotalPixels) {
        total += job->pixels;
        taken.push_back(job);
      }
    found.swap(taken);
    if (found.empty()) return;
    // The decoders' one-time set-up, here rather than on two threads at once.
    IMG_Init(IMG_INIT_PNG);
    std::lock_guard<std::mutex> guard(lock);
    jobs.insert(jobs.end(), found.begin(), found.end());
    // Threads that are still at work take the new pictures too.
    for (; workersRunning < kThreads; workersRunning++) threads.emplace_back(Work);
  } catch (const std::bad_alloc&) {
    // Without the memory or the threads for it, each picture is decoded when it is asked for.
  } catch (const std::system_error&) {
  }
}

std::shared_ptr<Image> TakePrefetched(const std::string& absolutePath, const FileStamp& stamp) {
  std::unique_lock<std::mutex> guard(lock);
  for (size_t i = 0; i < jobs.size(); i++) {
    std::shared_ptr<Job> job = jobs[i];
    if (job->path != absolutePath) continue;
    if (job->state == State::kQueued) {
      // Not begun yet: the load decodes it itself, sooner than waiting for a thread.
      jobs.erase(jobs.begin() + (long)i);
      return nullptr;
    }
    done.wait(guard, [&] { return job->state == State::kDone; });
    jobs.erase(std::find(jobs.begin(), jobs.end(), job));
    if (!job->image || !SameStamp(job->stamp, stamp)) return nullptr;
    return job->image;
  }
  return nullptr;
}

void StopPrefetch() {
  std::vector<std::thread> running;
  {
    std::lock_guard<std::mutex> guard(lock);
    for (const std::shared_ptr<Job>& j : jobs)
      if (j->state == State::kQueued) j->state = State::kDone;
    running.swap(threads);
  }
  for (std::thread& t : running) t.join();
  std::lock_guard<std::mutex> guard(lock);
  jobs.clear();
  foldersStarted.clear();
}

}  // namespace kit
