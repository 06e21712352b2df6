// Level load time: from the request to load a level (`LoadLevelNow`) to its first path's start
// (`OnStartPath`), headless, over every shipped classic level and every large picture several times.
// Prints one line per figure with its goal, and the game thread's CPU time over the same span (the
// machine's load stretches the wall time, not this).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "levels/classic_level_service.h"
#include "levels/large_level_data.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"

namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Loads {
  std::vector<double> milliseconds;
  std::vector<double> threadCpuMs;
  int failed = 0;  // loads that never reached their first path
};

void Print(const char* what, Loads loads, double goalMs) {
  if (loads.milliseconds.empty()) {
    std::printf("%s level load: nothing loaded (%d failed)\n", what, loads.failed);
    return;
  }
  std::printf("%s level load, LoadLevelNow to OnStartPath, median: %.2f ms (goal under %.0f ms)\n", what,
              Median(loads.milliseconds), goalMs);
  std::printf("%s level load, LoadLevelNow to OnStartPath, game thread cpu, median: %.2f ms\n", what,
              Median(loads.threadCpuMs));
  std::sort(loads.milliseconds.begin(), loads.milliseconds.end());
  std::printf("%s level load, LoadLevelNow to OnStartPath, slowest: %.2f ms\n", what,
              loads.milliseconds.back());
  if (loads.failed > 0) std::printf("%s level load: %d loads failed\n", what, loads.failed);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pencilbox-bench-level-load";
  std::filesystem::remove_all(data);
  pb::CommandLineOptions options;
  options.headless = true;
  options.renderThread = true;  // as the game runs in a window
  options.dataDir = data;
  if (argc > 1) options.contentDir = argv[1];
  pb::GameApp game(options);
  auto& classic = game.container().Resolve<pb::ClassicLevelService>();
  auto& large = game.container().Resolve<pb::LargeLevelsService>();
  auto& state = game.container().Resolve<pb::GameStateService>();

  bool started = false;
  auto onClassicStart = classic.OnStartPath.Subscribe([&started](pb::BasePathItem&) { started = true; });
  auto onLargeStart = large.OnStartPath.Subscribe([&started](pb::BasePathItem&) { started = true; });
  auto playUntilStarted = [&] {
    for (int frame = 0; frame < 600 && !started; ++frame) game.Frame();
  };
  // One load: the request, then frames until the first path starts.
  auto timeLoad = [&](Loads& loads, const std::function<void()>& request) {
    started = false;
    const auto begin = Clock::now();
    const double cpuBegin = ThreadCpuMs();
    request();
    playUntilStarted();
    if (started) {
      loads.milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
      loads.threadCpuMs.push_back(ThreadCpuMs() - cpuBegin);
    } else {
      ++loads.failed;
    }
  };
  playUntilStarted();  // the game scene and the first level

  Loads classicLoads;
  for (int round = 0; round < 10; ++round) {
    for (int level = 0; level < classic.LevelsCount(); ++level) {
      classic.SetLevelIndex(level);
      // Leaves the level and loads the one at the index.
      timeLoad(classicLoads, [&classic] { classic.FinisLevelWithDebug(); });
    }
  }

  Loads largeLoads;
  for (int round = 0; round < 3; ++round) {
    for (int picture = 0; picture < large.LevelsCount(); ++picture) {
      // Switching the mode leaves the level being played, as the gallery does before it loads a picture.
      state.ChangeLevelMode(pb::LevelMode::large);
      const std::string id = large.GetLevelByIndex(picture).ID;
      timeLoad(largeLoads, [&large, &id] { large.LoadLevelNow(id, nullptr); });
    }
  }

  Print("classic", classicLoads, 15);
  Print("large", largeLoads, 60);
  std::filesystem::remove_all(data);
  return 0;
}
