// CPU time per frame while the bot draws the classic levels, headless, at a phone's size: the game's own
// thread (median and 99th percentile) and the whole process (mean), with draw calls and pixels per frame.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/game_state_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/render/render_system.h"

namespace {

double CpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[index];
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pencilbox-bench-frame";
  std::filesystem::remove_all(data);
  pb::CommandLineOptions options;
  options.headless = true;
  options.renderThread = true;  // as the game runs in a window
  options.autoplay = true;
  options.width = 1080;
  options.height = 1920;
  options.dataDir = data;
  if (argc > 1) options.contentDir = argv[1];
  pb::GameApp game(options);
  auto& state = game.container().Resolve<pb::GameStateService>();
  auto& classic = game.container().Resolve<pb::ClassicLevelService>();
  // A frame that builds a level is loading, not drawing.
  bool levelBuilt = false;
  auto built = classic.OnLevelDataUpdated.Subscribe([&levelBuilt](pb::LevelData&) { levelBuilt = true; });

  std::vector<double> drawing;
  std::vector<double> everyThread;  // the game's thread, the GL thread and the rasteriser's threads
  std::vector<double> drawCalls;
  std::vector<double> megapixels;
  constexpr int kFrames = 3000;
  for (int frame = 0; frame < kFrames; ++frame) {
    levelBuilt = false;
    const double start = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    game.Frame();
    const double spent = CpuMs(CLOCK_THREAD_CPUTIME_ID) - start;
    const double processSpent = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    // Frames of play only: the loading frames and the pauses after wins are not what is measured.
    if (!levelBuilt && state.LevelPlayingState() && !state.LevelWonState()) {
      drawing.push_back(spent);
      everyThread.push_back(processSpent);
      if (pb::RenderSystem* renderer = game.renderSystem()) {
        drawCalls.push_back(renderer->lastFrameStats().drawCalls);
        megapixels.push_back(static_cast<double>(renderer->lastFrameStats().pixelsWritten) / 1e6);
      }
    }
  }
  std::printf("frame cpu while drawing, 1080x1920, median: %.3f ms\n", Percentile(drawing, 0.5));
  std::printf("frame cpu while drawing, 1080x1920, 99th percentile: %.3f ms\n", Percentile(drawing, 0.99));
  // A mean, not a median: with GL commands on their own thread the work of many frames can land in one.
  double processTotal = 0;
  for (double spent : everyThread) processTotal += spent;
  std::printf("process cpu (every thread) while drawing, 1080x1920, mean: %.3f ms\n",
              everyThread.empty() ? 0.0 : processTotal / static_cast<double>(everyThread.size()));
  std::printf("draw calls per frame while drawing, median: %.0f, max: %.0f\n", Percentile(drawCalls, 0.5),
              Percentile(drawCalls, 1.0));
  std::printf("megapixels written per frame while drawing, median: %.2f, max: %.2f\n",
              Percentile(megapixels, 0.5), Percentile(megapixels, 1.0));
  std::printf("frames measured: %zu\n", drawing.size());
  std::filesystem::remove_all(data);
  return 0;
}
