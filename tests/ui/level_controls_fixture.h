#pragma once
// The level-end windows and the colouring-stage controls as the game builds them, on the real services:
// the classic level service plays levels of one colouring path each (loaded in memory by asset key), the
// hold area lies under a 540 × 960 interface, and taps and holds go through the pointer like a finger's.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "content/base_path_item.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "pencil/hold_area_ui_controller.h"
#include "platform/game_object.h"
#include "platform/ui/pointer_events.h"
#include "tests/support/interface_fixture.h"
#include "tests/support/level_end_services.h"
#include "ui/base_ui_item.h"
#include "ui/builders/level_controls_builder.h"
#include "ui/builders/ui_widgets.h"

namespace pb::testing {

class LevelControlsFixture : public InterfaceFixture {
 public:
  using Overrides = std::vector<std::pair<std::string, std::string>>;
  using StoredInts = std::vector<std::pair<std::string, int>>;
  static constexpr int kLevels = 3;

  // `stored`: preferences the player's earlier runs left (such as "LevelShow"), there before the services
  // and the scene start.
  explicit LevelControlsFixture(const Overrides& overrides = {}, const StoredInts& stored = {})
      : InterfaceFixture({.sdk = VantorStandInSettings{.overrides = overrides}}) {
    for (const auto& [key, value] : stored) preferences.SetInt(key, value);
    LoadOnePathLevels({.count = kLevels});
    RegisterServices();
    RegisterLevelEndServices(container);
    BuildServices();

    holdArea = container
                   .Instantiate(engine.activeScene(), nullptr, "HoldArea",
                                [](GameObject& object) { object.AddComponent<HoldAreaUIController>(); })
                   .GetComponent<HoldAreaUIController>();
    MakeCanvas("Interface", [this](GameObject& root) {
      root.AddComponent<PointerEventSystem>();
      GameObject& safe = MakeStretched(root, "SafeArea");
      safe.AddComponent<SafeArea>();
      controls = BuildLevelControls(safe, look);
    });
    Frame();  // the scene starts
  }

  // A remote configuration with these values from now on (the services read it at each call).
  void Configure(const Overrides& overrides) { UseSdk({.overrides = overrides}); }

  LargeLevelsService& Large() { return container.Resolve<LargeLevelsService>(); }
  GameStateService& State() { return container.Resolve<GameStateService>(); }
  MainLevelService& Main() { return container.Resolve<MainLevelService>(); }

  // Loads the level at the current position and plays on until it has started.
  void StartLevel() {
    Classic().LoadLevelNow();
    FramesUntil([this] { return Classic().LevelData() != nullptr; });
    ASSERT_NE(Classic().LevelData(), nullptr) << "the level never started";
  }
  // Completes the level's only path: the level is won.
  void WinLevel() {
    ASSERT_NE(Classic().LevelData(), nullptr);
    Classic().CompletePath(*Classic().LevelData()->GetCurrentPath());
    ASSERT_TRUE(State().LevelWonState());
  }

  HoldAreaUIController* holdArea = nullptr;
  LevelControls controls;
};

}  // namespace pb::testing
