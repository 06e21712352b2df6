// Main-thread CPU time per frame while the bot draws the classic levels, headless, at a phone's size.
// Prints one line per figure: the median and the 99th percentile in milliseconds.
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

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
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
  std::vector<double> drawCalls;
  std::vector<double> megapixels;
  constexpr int kFrames = 3000;
  for (int frame = 0; frame < kFrames; ++frame) {
    levelBuilt = false;
    const double start = ThreadCpuMs();
    game.Frame();
    const double spent = ThreadCpuMs() - start;
    // Frames of play only: the loading frames and the pauses after wins are not what is measured.
    if (!levelBuilt && state.LevelPlayingState() && !state.LevelWonState()) {
      drawing.push_back(spent);
      if (pb::RenderSystem* renderer = game.renderSystem()) {
        drawCalls.push_back(renderer->lastFrameStats().drawCalls);
        megapixels.push_back(static_cast<double>(renderer->lastFrameStats().pixelsWritten) / 1e6);
      }
    }
  }
  std::printf("frame cpu while drawing, 1080x1920, median: %.3f ms\n", Percentile(drawing, 0.5));
  std::printf("frame cpu while drawing, 1080x1920, 99th percentile: %.3f ms\n", Percentile(drawing, 0.99));
  std::printf("draw calls per frame while drawing, median: %.0f, max: %.0f\n", Percentile(drawCalls, 0.5),
              Percentile(drawCalls, 1.0));
  std::printf("megapixels written per frame while drawing, median: %.2f, max: %.2f\n",
              Percentile(megapixels, 0.5), Percentile(megapixels, 1.0));
  std::printf("frames measured: %zu\n", drawing.size());
  std::filesystem::remove_all(data);
  return 0;
}
