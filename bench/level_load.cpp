// Level load time: from the request to load a classic level to its first path's start, headless, over
// every shipped classic level several times. Prints one line per figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "content/base_path_item.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pencilbox-bench-level-load";
  std::filesystem::remove_all(data);
  pb::CommandLineOptions options;
  options.headless = true;
  options.renderThread = true;  // as the game runs in a window
  options.dataDir = data;
  if (argc > 1) options.contentDir = argv[1];
  pb::GameApp game(options);
  auto& classic = game.container().Resolve<pb::ClassicLevelService>();

  bool started = false;
  auto onStart = classic.OnStartPath.Subscribe([&started](pb::BasePathItem&) { started = true; });
  auto playUntilStarted = [&] {
    for (int frame = 0; frame < 600 && !started; ++frame) game.Frame();
  };
  playUntilStarted();  // the game scene and the first level

  std::vector<double> loads;
  for (int round = 0; round < 10; ++round) {
    for (int level = 0; level < classic.LevelsCount(); ++level) {
      classic.SetLevelIndex(level);
      started = false;
      const auto begin = Clock::now();
      classic.FinisLevelWithDebug();  // leaves the level and loads the one at the index
      playUntilStarted();
      loads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
  }
  std::sort(loads.begin(), loads.end());
  std::printf("classic level load, request to first path start, median: %.2f ms\n", loads[loads.size() / 2]);
  std::printf("classic level load, request to first path start, slowest: %.2f ms\n", loads.back());
  std::filesystem::remove_all(data);
  return 0;
}
