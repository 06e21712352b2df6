#pragma once
// The large mode's windows as the game builds them, on the real services: three classic levels of one
// colouring path each and two large pictures of two paths each (opening at classic levels 2 and 3), all
// loaded in memory by asset key; the new-picture announcements from the real presentation service; and a
// stand-in for the game's mode switch (the old mode's level is finished and the new mode's service becomes
// the current one), which the colouring game does in the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "levels/classic_level_service.h"
#include "levels/directories.h"
#include "levels/large_level_presentation_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "platform/game_object.h"
#include "platform/ui/pointer_events.h"
#include "tests/support/interface_fixture.h"
#include "tests/support/temp_folder.h"
#include "ui/base_ui_item.h"
#include "ui/builders/large_mode_builder.h"
#include "ui/exit_large_mode_button.h"
#include "ui/large_mode_final_window.h"
#include "ui/large_mode_ui.h"
#include "ui/new_large_coloring_window.h"
#include "ui/ui_service.h"

namespace pb::testing {

class LargeModeFixture : public InterfaceFixture {
 public:
  using StoredInts = std::vector<std::pair<std::string, int>>;
  static constexpr int kClassicLevels = 3;
  static constexpr const char* kFirstPicture = "meadow";    // opens at classic level 2
  static constexpr const char* kSecondPicture = "harbour";  // opens at classic level 3

  // `presentationMode`: the remote configuration's value; `stored`: preferences the player's earlier runs
  // left, there before the services start.
  explicit LargeModeFixture(int presentationMode = 2, const StoredInts& stored = {})
      : InterfaceFixture({.sdk = VantorStandInSettings{.overrides = {{"gameplay_largeLevelsPresentationMode",
                                                                      std::to_string(presentationMode)}}}}) {
    for (const auto& [key, value] : stored) preferences.SetInt(key, value);
    assets.RegisterType<LevelFile>([](const std::string& key, std::string&) {
      auto level = std::make_shared<LevelFile>();
      level->id = key;
      const int paths = key.starts_with("big") ? 2 : 1;
      for (int i = 0; i < paths; ++i) {
        PathRecord path;
        path.name = key + " area " + std::to_string(i);
        path.color = {0.9f, 0.3f, 0.2f, 1};
        path.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
        level->paths.push_back(std::move(path));
      }
      return std::shared_ptr<const LevelFile>(std::move(level));
    });
    for (int i = 0; i < kClassicLevels; ++i) sequence.listOfLevels.push_back("level" + std::to_string(i));
    largeConfigs.levels.emplace_back(preferences, kFirstPicture, "big-meadow", 2, false);
    largeConfigs.levels.emplace_back(preferences, kSecondPicture, "big-harbour", 3, false);
    CompleteLoadsEachFrame();

    RegisterServices({.randomSeed = 5, .coloring = false, .mainLevel = true});
    container.Register<Directories>(
        [data = folder / "data"](Container&) { return std::make_unique<Directories>(data); });
    container.Register<LargeLevelPresentationService>([](Container& c) {
      return std::make_unique<LargeLevelPresentationService>(
          c.Resolve<LargeLevelsConfigs>(), c.Resolve<LargeLevelsService>(), c.Resolve<ClassicLevelService>());
    });
    container.Register<UIService>([](Container&) { return std::make_unique<UIService>(false); });
    BuildServices();
    frameHooks += State().OnLevelModeChanged.Subscribe([this](LevelMode mode) {
      if (ILevelService* old = Main().CurrentLevelService) old->FinishLevelMode();
      Main().CurrentLevelService =
          mode == LevelMode::large ? static_cast<ILevelService*>(&Large()) : &Classic();
    });

    root = &MakeRoot("LargeMode", [this](GameObject& object) {
      BuildLargeModeWindows(object, look);
      object.AddComponent<PointerEventSystem>();
    });
    newPicture = root->GetComponentInChildren<NewLargeColoringWindow>(true);
    overlay = root->GetComponentInChildren<LargeModeUI>(true);
    finalWindow = root->GetComponentInChildren<LargeModeFinalWindow>(true);
    Frame();  // the scene starts
  }

  LargeLevelsService& Large() { return container.Resolve<LargeLevelsService>(); }
  GameStateService& State() { return container.Resolve<GameStateService>(); }
  MainLevelService& Main() { return container.Resolve<MainLevelService>(); }
  UIService& Ui() { return container.Resolve<UIService>(); }
  LargeLevelData& Picture(int index) { return Large().GetLevelByIndex(index); }
  ExitLargeModeButton& OverlayExit() {
    return *overlay->gameObject().GetComponentInChildren<ExitLargeModeButton>(true);
  }

  // Loads the classic level at the current position and plays on until it has started.
  void StartClassicLevel() {
    Classic().LoadLevelNow();
    FramesUntil([this] { return Classic().LevelData() != nullptr; });
    ASSERT_NE(Classic().LevelData(), nullptr) << "the classic level never started";
  }
  // Wins the classic level (its only path) and plays on until the next one has started.
  void NextClassicLevel() {
    ASSERT_NE(Classic().LevelData(), nullptr);
    bool preloaded = false;
    const Subscription watch = Classic().OnLevelPreloaded.Subscribe([&preloaded] { preloaded = true; });
    Classic().CompletePath(*Classic().LevelData()->GetCurrentPath());
    FramesUntil([&preloaded] { return preloaded; });
    Classic().NextLevelClicked();
    FramesUntil([this] { return Classic().LevelData() != nullptr; });
    ASSERT_NE(Classic().LevelData(), nullptr) << "the next classic level never started";
  }
  // Switches to the large mode and plays on until the picture has started.
  void EnterPicture(const std::string& id) {
    State().ChangeLevelMode(LevelMode::large);
    Large().LoadLevelNow(id, nullptr);
    FramesUntil([this] { return Large().LevelData() != nullptr; });
    ASSERT_NE(Large().LevelData(), nullptr) << "the picture never started";
  }
  // Completes every remaining path of the picture: it is won.
  void WinPicture() {
    ASSERT_NE(Large().LevelData(), nullptr);
    while (!State().LevelWonState()) Large().CompletePath(*Large().LevelData()->GetCurrentPath());
  }

  TempFolder folder{"pb-large-mode"};
  GameObject* root = nullptr;
  NewLargeColoringWindow* newPicture = nullptr;
  LargeModeUI* overlay = nullptr;
  LargeModeFinalWindow* finalWindow = nullptr;
};

}  // namespace pb::testing
