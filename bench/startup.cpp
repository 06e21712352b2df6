// Start-up time: from starting the program to the end of the frame that shows the first classic level
// (the run stops right after that frame), headless, median of 5 runs. Prints one line per figure.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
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
    std::vector<char*> argvOut;
    for (std::string& argument : arguments) argvOut.push_back(argument.data());
    argvOut.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execv(argvOut[0], argvOut.data());
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "bench_startup: the program failed\n");
      return 1;
    }
    runs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  std::filesystem::remove_all(data);
  std::sort(runs.begin(), runs.end());
  std::printf("start-up to the first level's first frame, headless, median of 5: %.1f ms\n",
              runs[runs.size() / 2]);
  return 0;
}
