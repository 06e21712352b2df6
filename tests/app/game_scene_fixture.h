#pragma once
// The whole game headless, on a small content folder of its own (test levels, the built texts, icons and
// pencils): the real composition, driven frame by frame by a bot that holds the finger down and
// taps the true colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/game_app.h"
#include "app/game_state_service.h"
#include "content/coloring_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/preferences_store.h"
#include "tests/support/temp_folder.h"

namespace pb {

using Journal = std::vector<std::string>;

// Border, colour, border, colour: short paths so a level plays in a few hundred frames, all seen from the
// default camera framing.
constexpr const char* kCrossLevel = R"({
  "format": "pencilbox-level", "version": 1, "id": "cross",
  "paths": [
    {"name": "bar outline", "isBorder": true, "color": "#202020", "speed": 6,
     "points": [[-1, 0], [-0.3, 0], [0.3, 0], [1, 0]], "camera": {"size": 12, "transitionSpeed": 1}},
    {"name": "bar", "isBorder": false, "color": "#E04040", "speed": 6,
     "points": [[-1, 0.1], [-0.3, 0.1], [0.3, 0.1], [1, 0.1]], "camera": {"size": 12, "transitionSpeed": 1}},
    {"name": "post outline", "isBorder": true, "color": "#202020", "speed": 6,
     "points": [[0, -1], [0, -0.3], [0, 0.3], [0, 1]], "camera": {"size": 12, "transitionSpeed": 1}},
    {"name": "post", "isBorder": false, "color": "#4060E0", "speed": 6,
     "points": [[0.1, -1], [0.1, -0.3], [0.1, 0.3], [0.1, 1]], "camera": {"size": 12, "transitionSpeed": 1}}
  ]})";

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files::EnsureFolder(content / "levels" / "test");
    std::filesystem::copy_file(std::filesystem::path(PB_SOURCE_DIR) / "data" / "remote_config_default.json",
                               content / "remote_config_default.json");
    std::filesystem::copy(std::filesystem::path(PB_SOURCE_DIR) / "data" / "shaders", content / "shaders");
    // The built content the scene reads besides its levels; without it the scene runs but logs every
    // missing file. The sounds are copied by the tests that listen to them.
    for (const char* folderName : {"audio", "fonts", "icons", "nice_words", "pencils", "text", "users"}) {
      const std::filesystem::path built = std::filesystem::path(PB_CONTENT_DIR) / folderName;
      if (std::filesystem::exists(built))
        std::filesystem::copy(built, content / folderName, std::filesystem::copy_options::recursive);
    }
    Write(content / "levels" / "test" / "cross.json", kCrossLevel);
    WriteClassicList(3);
    Write(content / "levels" / "large.json",
          R"({"format": "pencilbox-large-list", "version": 1,
              "levels": [{"ID": "bigcross", "level": "levels/test/cross", "openLevel": 1}]})");
  }

  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
  }

  void WriteClassicList(int levels) {
    nlohmann::json list = {
        {"format", "pencilbox-level-list"}, {"version", 1}, {"listOfLevels", nlohmann::json::array()}};
    for (int i = 0; i < levels; ++i) list["listOfLevels"].push_back("levels/test/cross");
    Write(content / "levels" / "classic.json", list.dump());
  }

  // `sets` are remote configuration values, as --set gives them, layered over one of the fixture's own: the
  // first level comes without the new-picture announcement, which would cover it.
  void Launch(std::vector<std::pair<std::string, std::string>> sets = {}) {
    CommandLineOptions options;
    options.headless = true;
    options.dataDir = data;
    options.contentDir = content;
    options.sets = {{"gameplay_largeLevelsPresentationMode", "0"}};
    options.sets.insert(options.sets.end(), sets.begin(), sets.end());
    options.debug = debugBuild;
    options.trace = folder / ("trace" + std::to_string(++launches) + ".jsonl");
    tracePath = *options.trace;
    app = std::make_unique<GameApp>(options);
    // The player holds the finger and taps the true colour; the tests press the level-end buttons themselves.
    bot = std::make_unique<AutoplayBot>(
        app->engine(), Classic(), app->container().Resolve<LargeLevelsService>(),
        app->container().Resolve<ColoringService>(), app->container().Resolve<GameStateService>(),
        AutoplayBot::Settings{.pressNextLevel = false});
  }

  void Quit() {
    bot.reset();
    app.reset();
  }

  ClassicLevelService& Classic() { return app->container().Resolve<ClassicLevelService>(); }
  LargeLevelsService& Large() { return app->container().Resolve<LargeLevelsService>(); }

  // One frame, with the finger held down or not.
  void Frame(bool hold = true) {
    if (hold) bot->BeforeFrame();
    app->Frame();
  }

  // Plays until the journal's last event is `event`; fails after a generous frame budget.
  void PlayUntil(const std::string& event, bool hold = true) {
    for (int frame = 0; frame < 3000; ++frame) {
      Frame(hold);
      const Journal events = Trace();
      if (!events.empty() &&
          std::find(events.begin() + static_cast<long>(seen), events.end(), event) != events.end()) {
        seen = events.size();
        return;
      }
    }
    FAIL() << "never reached " << event;
  }

  // The level events of the trace as "service event[:path]", and the frame of each entry.
  Journal Trace(std::vector<long>* frames = nullptr) const {
    Journal events;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
      const auto entry = nlohmann::json::parse(line);
      if (!entry.contains("service")) continue;  // a window's show or hide, not a level event
      std::string text = entry["event"].get<std::string>();
      if (entry.contains("path")) text += ":" + std::to_string(entry["path"].get<int>());
      if (entry["service"] != "classic") text = entry["service"].get<std::string>() + " " + text;
      events.push_back(text);
      if (frames) frames->push_back(entry["frame"].get<long>());
    }
    return events;
  }

  Journal TraceSince(std::size_t from) const {
    const Journal all = Trace();
    return Journal(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
  }

  int Stored(const char* key) { return app->preferences().GetInt(key, -1); }

  testing::TempFolder folder;
  std::filesystem::path content = folder / "content";
  std::filesystem::path data = folder / "data";
  std::filesystem::path tracePath;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<AutoplayBot> bot;
  std::size_t seen = 0;
  int launches = 0;
  bool debugBuild = false;  // the next Launch is a --debug run
};

}  // namespace pb
