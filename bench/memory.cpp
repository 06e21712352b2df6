// Memory while the bot plays: the peak resident size of a headless run that wins 200 classic levels, and
// how much more that is than the peak of a run that stops after 20 (what a long session adds, for
// example by keeping released levels or their textures). Prints one line per figure.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace {

constexpr double kKbPerMb = 1024;

// The peak resident size, in KB, of a run that wins `levels` classic levels; -1 when it failed.
long PeakOfRun(const std::string& program, const std::string& content, int levels) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pencilbox-bench-memory";
  std::filesystem::remove_all(data);
  std::vector<std::string> arguments{
      program,  "--headless", "--autoplay", "--autoplay-levels", std::to_string(levels),
      "--seed", "1",          "--data-dir", data.string()};
  if (!content.empty()) arguments.insert(arguments.end(), {"--content-dir", content});
  const pb::bench::ChildRun run = pb::bench::RunChild(arguments);
  std::filesystem::remove_all(data);
  return run.succeeded ? run.peakResidentKb : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_memory PENCILBOX [CONTENT_DIR] [LEVELS (default 200)]\n");
    return 2;
  }
  const std::string content = argc > 2 ? argv[2] : "";
  const int levels = argc > 3 ? std::stoi(argv[3]) : 200;
  const long early = PeakOfRun(argv[1], content, 20);
  const long late = PeakOfRun(argv[1], content, levels);
  if (early < 0 || late < 0) {
    std::fprintf(stderr, "bench_memory: the program failed\n");
    return 1;
  }
  std::printf("memory: peak resident size over %d classic levels: %.1f MB (goal: under 100 MB)\n", levels,
              static_cast<double>(late) / kKbPerMb);
  std::printf("memory: growth of the peak from 20 to %d levels: %.1f MB (goal: under 2 MB)\n", levels,
              static_cast<double>(late - early) / kKbPerMb);
  return 0;
}
