// Importer time: every colour picture of the pinned OpenMoji package imported as a classic level (read,
// converted, checked by the game's reader, its sprites rasterised and everything written into a
// temporary folder, removed afterwards) by two workers. Prints one line per figure; with --rejected,
// each refused picture and its reason on stderr.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/level-import/batch.h"
#include "tools/level-import/palette.h"

namespace {

constexpr unsigned kWorkers = 2;

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  namespace li = pb::level_import;
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_importer OPENMOJI_PACKAGE_DIR [--rejected]\n");
    return 2;
  }
  const fs::path package = argv[1];
  const bool listRejected = argc > 2 && std::string_view(argv[2]) == "--rejected";

  // The wrong colours come from OpenMoji's palette, as in the game's own content build.
  li::ImportOptions options;
  const fs::path output = fs::temp_directory_path() / "pencilbox-bench-importer";
  fs::remove_all(output);
  options.outputFolder = output;
  std::ifstream paletteFile(package / "data" / "color-palette.json", std::ios::binary);
  std::ostringstream paletteText;
  paletteText << paletteFile.rdbuf();
  li::PaletteResult palette = li::ParsePaletteJson(paletteText.str());
  if (!paletteFile || !palette.error.empty()) {
    std::fprintf(stderr, "bench_importer: no palette in %s: %s\n", package.string().c_str(),
                 palette.error.c_str());
    return 1;
  }
  options.convert.palette = std::move(palette.colors);

  const li::FoundFiles found = li::FindSvgFiles(package / "color" / "svg");
  if (!found.error.empty() || found.files.empty()) {
    std::fprintf(stderr, "bench_importer: no pictures: %s\n", found.error.c_str());
    return 1;
  }

  const double cpuBegin = ProcessCpuSeconds();
  const auto begin = std::chrono::steady_clock::now();
  const auto outcomes = li::ImportAll(found.files, options, kWorkers);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const double cpu = ProcessCpuSeconds() - cpuBegin;

  fs::remove_all(output);

  std::size_t rejected = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].error.empty()) continue;
    ++rejected;
    if (listRejected)
      std::fprintf(stderr, "%s: %s\n", found.files[i].filename().string().c_str(), outcomes[i].error.c_str());
  }
  std::printf("importer, all %zu OpenMoji colour pictures, %u workers, wall time: %.1f s\n",
              found.files.size(), kWorkers, wall);
  std::printf("importer, all OpenMoji colour pictures, %u workers, cpu time (every thread): %.1f s\n",
              kWorkers, cpu);
  std::printf("importer, OpenMoji colour pictures imported: %zu\n", outcomes.size() - rejected);
  std::printf("importer, OpenMoji colour pictures rejected: %zu\n", rejected);
  return 0;
}
