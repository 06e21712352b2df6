// Start-up time: from starting the program to the end of the frame that shows the first classic level
// (the run stops right after that frame), headless, median of 5 runs. Prints one line per figure.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_run.h"

int main(int argc, char** argv) {
  using namespace pb;
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_startup PENCILBOX [CONTENT_DIR]\n");
    return 2;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pencilbox-bench-startup";
  std::vector<double> runs;
  for (int run = 0; run < 5; ++run) {
    std::filesystem::remove_all(data);
    // The first level starts, and is drawn, in frame 3.
    std::vector<std::string> arguments{argv[1], "--headless", "--render-thread", "--frames",
                                       "3",     "--data-dir", data.string()};
    if (argc > 2) arguments.insert(arguments.end(), {"--content-dir", argv[2]});
    const bench::ChildRun child = bench::RunChild(arguments);
    if (!child.succeeded) {
      std::fprintf(stderr, "bench_startup: the program failed\n");
      return 1;
    }
    runs.push_back(child.milliseconds);
  }
  std::filesystem::remove_all(data);
  std::sort(runs.begin(), runs.end());
  std::printf("start-up to the first level's first frame, headless, median of 5: %.1f ms\n",
              runs[runs.size() / 2]);
  return 0;
}
