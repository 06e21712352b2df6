// CPU time per frame while the bot draws the classic levels, while it drags the pencil over the richest
// classic level in the free mode, and while it colours the richest large picture, headless, at a phone's
// size: the game's own
// thread (median and 99th percentile) and the whole process (mean), with draw calls and pixels per frame.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/game_state_service.h"
#include "bench/quiet_information_lines.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/render/render_system.h"

namespace {

double CpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[index];
}

struct Figures {
  std::vector<double> drawing;
  // The same frames from the engine's frame start on: without the bot, which looks for its buttons
  // before each frame and is not part of the game.
  std::vector<double> drawingWithoutBot;
  // Frames in which a path ended or began, and the one after (its area grid, colour buttons, pictures
  // switched): counted apart from the frames of drawing.
  std::vector<double> stageChanges;
  std::vector<double> everyThread;  // the game's thread, the GL thread and the rasteriser's threads
  std::vector<double> drawCalls;
  std::vector<double> megapixels;
};

enum class Mode { classic, large };

// Plays `frames` frames (or up to the first win) and keeps the figures of the frames of play only: the
// loading frames and the pauses after wins are not what is measured, and the frames of a change of path
// are kept apart. In the large mode only the frames of the large picture count: from its start until the
// bot leaves it (a classic level starts again) or wins it.
Figures Measure(const pb::CommandLineOptions& options, int frames, bool untilFirstWin, Mode mode,
                const nlohmann::json& preferences = {}) {
  std::filesystem::remove_all(*options.dataDir);
  if (!preferences.is_null()) {
    std::filesystem::create_directories(*options.dataDir);
    std::ofstream(*options.dataDir / "preferences.json") << preferences.dump();
  }
  pb::GameApp game(options);
  auto& state = game.container().Resolve<pb::GameStateService>();
  auto& classic = game.container().Resolve<pb::ClassicLevelService>();
  pb::ILevelService& measured =
      mode == Mode::large
          ? static_cast<pb::ILevelService&>(game.container().Resolve<pb::LargeLevelsService>())
          : classic;
  bool inPlay = mode == Mode::classic;
  auto largeStarted = measured.OnLevelStarted.Subscribe([&inPlay] { inPlay = true; });
  bool left = false;  // the bot has left the large picture
  auto classicAgain = classic.OnLevelStarted.Subscribe([&inPlay, &left, mode] {
    if (mode == Mode::large && inPlay) left = true;
    inPlay = mode == Mode::classic;
  });
  bool levelBuilt = false;
  auto built = measured.OnLevelDataUpdated.Subscribe([&levelBuilt](pb::LevelData&) { levelBuilt = true; });
  bool won = false;
  auto wins = measured.OnLevelWon.Subscribe([&won] { won = true; });
  int stageChange = 0;  // frames still to count as a change of path
  auto started = measured.OnStartPath.Subscribe([&stageChange](pb::BasePathItem&) { stageChange = 2; });
  auto completed = measured.OnPathCompleted.Subscribe([&stageChange](pb::BasePathItem&) { stageChange = 2; });
  double engineStart = 0;
  auto frameBegins = game.container().Resolve<pb::Engine>().OnFrameBegin().Subscribe(
      [&engineStart] { engineStart = CpuMs(CLOCK_THREAD_CPUTIME_ID); });
  Figures figures;
  for (int frame = 0; frame < frames && !(untilFirstWin && won) && !left; ++frame) {
    levelBuilt = false;
    const double start = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    engineStart = start;
    const double processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    game.Frame();
    const double end = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    const double spent = end - start;
    const double processSpent = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    const bool changing = stageChange > 0;
    if (stageChange > 0) --stageChange;
    if (inPlay && !levelBuilt && state.LevelPlayingState() && !state.LevelWonState()) {
      if (changing) {
        figures.stageChanges.push_back(spent);
        continue;
      }
      figures.drawing.push_back(spent);
      figures.drawingWithoutBot.push_back(end - engineStart);
      figures.everyThread.push_back(processSpent);
      if (pb::RenderSystem* renderer = game.renderSystem()) {
        figures.drawCalls.push_back(renderer->lastFrameStats().drawCalls);
        figures.megapixels.push_back(static_cast<double>(renderer->lastFrameStats().pixelsWritten) / 1e6);
      }
    }
  }
  return figures;
}

void Print(const std::string& what, const Figures& figures) {
  const char* label = what.c_str();
  std::printf("%s: frame cpu while drawing, bot included, 1080x1920, median: %.3f ms\n", label,
              Percentile(figures.drawing, 0.5));
  std::printf("%s: frame cpu while drawing, bot included, 1080x1920, 99th percentile: %.3f ms\n", label,
              Percentile(figures.drawing, 0.99));
  std::printf("%s: frame cpu while drawing without the bot, 1080x1920, median: %.3f ms\n", label,
              Percentile(figures.drawingWithoutBot, 0.5));
  std::printf(
      "%s: frame cpu while drawing without the bot, 1080x1920, 99th percentile: %.3f ms (goal under 1 ms)\n",
      label, Percentile(figures.drawingWithoutBot, 0.99));
  // A mean, not a median: with GL commands on their own thread the work of many frames can land in one.
  double processTotal = 0;
  for (double spent : figures.everyThread) processTotal += spent;
  std::printf(
      "%s: process cpu (every thread) while drawing, 1080x1920, mean: %.3f ms\n", label,
      figures.everyThread.empty() ? 0.0 : processTotal / static_cast<double>(figures.everyThread.size()));
  std::printf("%s: draw calls per frame while drawing, median: %.0f, max: %.0f\n", label,
              Percentile(figures.drawCalls, 0.5), Percentile(figures.drawCalls, 1.0));
  std::printf("%s: megapixels written per frame while drawing, median: %.2f, max: %.2f\n", label,
              Percentile(figures.megapixels, 0.5), Percentile(figures.megapixels, 1.0));
  std::printf("%s: frames measured: %zu\n", label, figures.drawing.size());
  std::printf("%s: frames of a change of path, median: %.3f ms, max: %.3f ms (%zu frames)\n", label,
              Percentile(figures.stageChanges, 0.5), Percentile(figures.stageChanges, 1.0),
              figures.stageChanges.size());
}

// The authored position of the classic level with the most paths, and its key and path count.
struct RichestLevel {
  int position = 0;
  std::string key;
  std::size_t paths = 0;
};

RichestLevel FindRichestLevel(const std::filesystem::path& content) {
  RichestLevel richest;
  const auto list = ReadJson(content / "levels" / "classic.json");
  if (!list.contains("listOfLevels")) return richest;
  int position = 0;
  for (const auto& key : list["listOfLevels"]) {
    const auto level = ReadJson(content / (key.get<std::string>() + ".json"));
    const std::size_t paths = level.contains("paths") ? level["paths"].size() : 0;
    if (paths > richest.paths) richest = {position, key.get<std::string>(), paths};
    ++position;
  }
  return richest;
}

// The large picture with the most paths, and a preferences file that makes it the first open picture that
// is not completed (the one the bot colours): every other picture is stored as completed, it is unlocked,
// and the player has reached the level that opens it.
struct RichestLargePicture {
  std::string id;
  std::size_t paths = 0;
  nlohmann::json preferences;
};

RichestLargePicture FindRichestLargePicture(const std::filesystem::path& content) {
  RichestLargePicture richest;
  const auto list = ReadJson(content / "levels" / "large.json");
  if (!list.contains("levels")) return richest;
  int openLevel = 1;
  for (const auto& picture : list["levels"]) {
    const auto level = ReadJson(content / (picture.value("level", "") + ".json"));
    const std::size_t paths = level.contains("paths") ? level["paths"].size() : 0;
    if (paths > richest.paths) {
      richest.id = picture.value("ID", "");
      richest.paths = paths;
      openLevel = std::max(1, picture.value("openLevel", 1));
    }
  }
  nlohmann::json values = {{"Level", openLevel - 1}, {"LevelShow", openLevel}};
  for (const auto& picture : list["levels"]) {
    const std::string id = picture.value("ID", "");
    values[id + (id == richest.id ? "LargeLevelUnlocked" : "LargeLevelCompleted")] = 1;
  }
  richest.preferences = {{"version", 1}, {"values", values}};
  return richest;
}

}  // namespace

int main(int argc, char** argv) {
  const pb::bench::QuietInformationLines quiet;
  pb::CommandLineOptions options;
  options.headless = true;
  options.renderThread = true;  // as the game runs in a window
  options.autoplay = true;
  options.width = 1080;
  options.height = 1920;
  options.dataDir = std::filesystem::temp_directory_path() / "pencilbox-bench-frame";
  const std::filesystem::path content =
      argc > 1 ? std::filesystem::path(argv[1]) : pb::GameApp::DefaultContentFolder();
  options.contentDir = content;
  Print("classic levels", Measure(options, 3000, false, Mode::classic));

  // The bot drags the pencil over every area of the level with the most paths.
  const RichestLevel richest = FindRichestLevel(content);
  pb::CommandLineOptions free = options;
  free.sets = {{"gameplay_gameMode", "1"}, {"gameplay_sequence", std::to_string(richest.position)}};
  Print("free mode, dragging, " + richest.key + " (" + std::to_string(richest.paths) + " paths)",
        Measure(free, 20000, true, Mode::classic));

  // The bot colours the first 40 paths of the richest large picture, then leaves it.
  const RichestLargePicture large = FindRichestLargePicture(content);
  pb::CommandLineOptions largeOptions = options;
  largeOptions.autoplayLarge = 40;
  Print("large picture " + large.id + " (" + std::to_string(large.paths) + " paths)",
        Measure(largeOptions, 20000, true, Mode::large, large.preferences));
  std::filesystem::remove_all(*options.dataDir);
  return 0;
}
