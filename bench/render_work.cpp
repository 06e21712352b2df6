// The renderer's work per frame, counted rather than timed: fragment-shader invocations (a
// pipeline-statistics query in a desktop OpenGL 4.5 core context on the software rasteriser, which runs
// the game's GLSL ES 3.00 shaders too) as a share of the screen's pixels, and draw calls, at 1080x2400:
// a level shown with no finger, the bot drawing border paths, colouring areas, and dragging in the free
// mode.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/game_state_service.h"
#include "bench/quiet_information_lines.h"
#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/render_controller.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/render/fragment_counter.h"
#include "platform/render/graphics_context.h"
#include "platform/render/render_system.h"
#include "platform/scene.h"

namespace {

constexpr int kWidth = 1080, kHeight = 2400;
constexpr double kScreenPixels = double{kWidth} * kHeight;

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[index];
}

// The draws of one kind (same target, material and extent) summed over the frames measured.
struct Pass {
  double fragments = 0;
  double draws = 0;
  double boxPixels = 0;  // of the draws' boxes on their targets
};

struct Work {
  std::vector<double> screens;  // fragments shaded / screen pixels
  std::vector<double> drawCalls;
  std::map<std::string, Pass> passes;  // with the per-draw count only
};

std::string RectText(pb::IntRect rect) {
  return std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

// What a draw is, for the breakdown: its target, its material, and how much of the target it spans.
std::string PassName(const pb::DrawWork& draw) {
  std::string name =
      draw.onScreen ? "screen" : "texture " + RectText({0, 0, draw.target.width, draw.target.height});
  name += ", " + (draw.material.empty() ? std::string("(unnamed)") : draw.material);
  const bool wholeBox = draw.box == pb::IntRect{0, 0, draw.target.width, draw.target.height};
  name += wholeBox ? ", full-target quad" : ", part of the target";
  if (!draw.scissor.empty()) name += ", scissored";
  return name;
}

struct Recorded {
  Work idle, border, colouring, any;
};

// Plays `frames` frames and sorts the frames of play after the first `settleFrames` (a level shown, not won,
// no path starting or ending in this frame or the last) by what the current path is.
Recorded Measure(const pb::CommandLineOptions& options, int frames, bool limitPasses, bool perDraw,
                 int settleFrames = 0) {
  std::filesystem::remove_all(*options.dataDir);
  pb::GameApp game(options);
  std::string error;
  auto counter = pb::FragmentCounter::Create(error);
  if (!counter) {
    std::fprintf(stderr, "render work: cannot count fragments: %s\n", error.c_str());
    std::exit(1);
  }
  auto& state = game.container().Resolve<pb::GameStateService>();
  auto& classic = game.container().Resolve<pb::ClassicLevelService>();
  int stageChange = 0;
  auto started = classic.OnStartPath.Subscribe([&stageChange](pb::BasePathItem&) { stageChange = 2; });
  auto completed = classic.OnPathCompleted.Subscribe([&stageChange](pb::BasePathItem&) { stageChange = 2; });
  auto levels = classic.OnLevelDataUpdated.Subscribe([&stageChange](pb::LevelData&) { stageChange = 2; });
  Recorded recorded;
  for (int frame = 0; frame < frames; ++frame) {
    if (auto* controller = game.engine().activeScene().FindComponent<pb::RenderController>())
      controller->limitPassesToChanges = limitPasses;
    if (pb::RenderSystem* renderer = game.renderSystem()) renderer->skipUnchangedFrames = limitPasses;
    std::vector<pb::DrawWork> draws;
    double screens = 0;
    if (perDraw) {
      counter->BeginPerDraw();
      game.Frame();
      draws = counter->EndPerDraw();
      for (const pb::DrawWork& draw : draws) screens += static_cast<double>(draw.fragments) / kScreenPixels;
    } else {
      counter->Begin();
      game.Frame();
      screens = static_cast<double>(counter->End()) / kScreenPixels;
    }
    const bool changing = stageChange > 0;
    if (stageChange > 0) --stageChange;
    if (frame < settleFrames || changing || !state.LevelPlayingState() || state.LevelWonState()) continue;
    const pb::RenderSystem* renderer = game.renderSystem();
    const double drawCalls = renderer ? renderer->lastFrameStats().drawCalls : 0;
    Work* into = &recorded.any;
    if (!options.autoplay) {
      into = &recorded.idle;
    } else if (const pb::LevelData* level = classic.LevelData(); level && level->GetCurrentPath()) {
      into = level->GetCurrentPath()->IsBorder() ? &recorded.border : &recorded.colouring;
    }
    into->screens.push_back(screens);
    into->drawCalls.push_back(drawCalls);
    for (const pb::DrawWork& draw : draws) {
      Pass& pass = into->passes[PassName(draw)];
      pass.fragments += static_cast<double>(draw.fragments);
      pass.draws += 1;
      pass.boxPixels += static_cast<double>(draw.box.width) * draw.box.height;
    }
  }
  return recorded;
}

void Print(const char* what, const Work& work, double goal) {
  if (work.screens.empty()) {
    std::printf("%s: no frames measured\n", what);
    return;
  }
  std::printf(
      "%s: fragments shaded per frame, 1080x2400, median: %.3f screens, max: %.3f screens (goal: under "
      "%.1f)\n",
      what, Percentile(work.screens, 0.5), Percentile(work.screens, 1.0), goal);
  std::printf("%s: draw calls per frame, median: %.0f, max: %.0f (%zu frames)\n", what,
              Percentile(work.drawCalls, 0.5), Percentile(work.drawCalls, 1.0), work.screens.size());
  // The breakdown, largest first: screens and draws per frame, on average over the frames measured.
  std::vector<std::pair<std::string, Pass>> passes(work.passes.begin(), work.passes.end());
  std::sort(passes.begin(), passes.end(),
            [](const auto& a, const auto& b) { return a.second.fragments > b.second.fragments; });
  const auto frames = static_cast<double>(work.screens.size());
  for (const auto& [name, pass] : passes)
    std::printf("  %.3f screens, %.1f draws (boxes %.3f screens) per frame: %s\n",
                pass.fragments / kScreenPixels / frames, pass.draws / frames,
                pass.boxPixels / kScreenPixels / frames, name.c_str());
}

void MeasureAll(const pb::CommandLineOptions& options, bool limitPasses, bool perDraw) {
  const std::string passes =
      std::string(limitPasses ? "" : ", full-screen passes") + (perDraw ? ", by draw" : "");
  auto label = [&passes](const char* what) { return what + passes; };
  // The first classic level, shown and waiting for a finger, once its opening moves have settled.
  Print(label("idle frame, a level shown").c_str(), Measure(options, 840, limitPasses, perDraw, 600).idle,
        1.0);

  pb::CommandLineOptions bot = options;
  bot.autoplay = true;
  const Recorded classic = Measure(bot, 2400, limitPasses, perDraw);
  Print(label("drawing a border path").c_str(), classic.border, 1.0);
  Print(label("colouring an area").c_str(), classic.colouring, 1.0);

  pb::CommandLineOptions free = bot;
  free.sets = {{"gameplay_gameMode", "1"}};
  const Recorded dragging = Measure(free, 2400, limitPasses, perDraw);
  Work freeFrames = dragging.any;
  for (const Work* part : {&dragging.border, &dragging.colouring}) {
    freeFrames.screens.insert(freeFrames.screens.end(), part->screens.begin(), part->screens.end());
    freeFrames.drawCalls.insert(freeFrames.drawCalls.end(), part->drawCalls.begin(), part->drawCalls.end());
    for (const auto& [name, pass] : part->passes) {
      Pass& into = freeFrames.passes[name];
      into.fragments += pass.fragments;
      into.draws += pass.draws;
      into.boxPixels += pass.boxPixels;
    }
  }
  Print(label("free mode, dragging").c_str(), freeFrames, 1.0);
}

}  // namespace

int main(int argc, char** argv) {
  const pb::bench::QuietInformationLines quiet;
  setenv(pb::kGlProfileVariable, "core", /*overwrite=*/1);
  pb::CommandLineOptions options;
  options.headless = true;
  options.width = kWidth;
  options.height = kHeight;
  options.dataDir = std::filesystem::temp_directory_path() / "pencilbox-bench-render-work";
  options.contentDir = argc > 1 ? std::filesystem::path(argv[1]) : pb::GameApp::DefaultContentFolder();
  // --breakdown: each draw counted on its own, summed by pass, instead of the figures.
  const bool perDraw = argc > 2 && std::string_view(argv[2]) == "--breakdown";
  // The passes as the game runs them, then whole every frame (the drawing's copy, the screen), as they were.
  MeasureAll(options, true, perDraw);
  MeasureAll(options, false, perDraw);
  std::filesystem::remove_all(*options.dataDir);
  return 0;
}
