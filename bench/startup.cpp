// Start-up time: from starting the program to the end of the frame that shows the first classic level
// (the run stops right after that frame), headless, median of 5 runs, and the CPU time the run took on
// every thread (the machine's load stretches the wall time, not this). Prints one line per figure.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace {

// User and system time of every child waited for so far.
double ChildrenCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto ms = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pb;
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_startup PENCILBOX [CONTENT_DIR]\n");
    return 2;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pencilbox-bench-startup";
  std::vector<double> runs;
  std::vector<double> cpu;
  for (int run = 0; run < 5; ++run) {
    std::filesystem::remove_all(data);
    // The first level starts, and is drawn, in frame 3.
    std::vector<std::string> arguments{argv[1], "--headless", "--render-thread", "--frames",
                                       "3",     "--data-dir", data.string()};
    if (argc > 2) arguments.insert(arguments.end(), {"--content-dir", argv[2]});
    const double cpuBefore = ChildrenCpuMs();
    const bench::ChildRun child = bench::RunChild(arguments);
    if (!child.succeeded) {
      std::fprintf(stderr, "bench_startup: the program failed\n");
      return 1;
    }
    runs.push_back(child.milliseconds);
    cpu.push_back(ChildrenCpuMs() - cpuBefore);
  }
  std::filesystem::remove_all(data);
  std::printf(
      "start-up to the first level's first frame, headless, median of 5: %.1f ms (goal under 250 ms)\n",
      Median(runs));
  std::printf("start-up to the first level's first frame, cpu time of every thread, median of 5: %.1f ms\n",
              Median(cpu));
  return 0;
}
