// Decoding each picture of the generated data folder from memory, one thread: the kit's
// own PNG decoder (through DecodePicture, as a load takes it), SDL_image alone, and the
// run tables built after either.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/core_private.h"
#include "kit/image_decode.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// SDL_RWFromConstMem wraps the bytes without copying them, so file must stay alive and unchanged
// until the stream is closed. Each pass opens its own stream, because a decode moves the read
// position.
void Decode(benchmark::State& state, const std::string& file, bool sdlOnly) {
  for (auto _ : state) {
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), (int)file.size());
    kit::Image image;
    const bool ok = sdlOnly ? kit::DecodePictureBySdl(source, "p", &image) : kit::DecodePicture(source, "p", &image);
    SDL_RWclose(source);
    if (!ok) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(image.rgb.data());
  }
}

void Runs(benchmark::State& state, const std::string& file) {
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), (int)file.size());
  kit::Image decoded;
  kit::DecodePicture(source, "p", &decoded);
  SDL_RWclose(source);
  for (auto _ : state) {
    // BuildRuns fills in the image it is given, so each pass starts from a new copy of the decoded
    // picture. The copy is made inside the timed loop and counts in the figure.
    kit::Image image = decoded;
    kit::BuildRuns(image);
    benchmark::DoNotOptimize(image.keyed.runs.data());
  }
}

const bool registered = [] {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(VORLENIX_BENCH_DATA_DIR))
    if (entry.path().extension() == ".png" || entry.path().extension() == ".bmp") files.push_back(entry.path());
  // A directory is listed in no set order; sorting keeps the rows in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    const std::string file = ReadAll(path.string());
    // The registered benchmark keeps its own copy of file, so the reference Decode takes outlives
    // this loop. A picture a.png gives decode/kit/a.png, decode/sdl_image/a.png and runs/a.png.
    benchmark::RegisterBenchmark(("decode/kit/" + name).c_str(), Decode, file, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("decode/sdl_image/" + name).c_str(), Decode, file, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("runs/" + name).c_str(), Runs, file)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
