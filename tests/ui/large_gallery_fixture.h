#pragma once
// The large-pictures gallery (and, when asked, the main button bar) as the game builds them, on the real
// services: classic and large levels of one colouring path each, loaded in memory by asset key, under a
// 540 × 960 interface; taps go through the pointer like a finger's. The mode switch that the game scene
// performs (the current level service follows the level mode) is done here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/game_object.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "services/vantor_service.h"
#include "tests/support/interface_fixture.h"
#include "tests/support/level_end_services.h"
#include "ui/base_ui_item.h"
#include "ui/builders/large_gallery_builder.h"
#include "ui/builders/main_buttons_builder.h"
#include "ui/builders/ui_widgets.h"
#include "ui/large_level_item_ui.h"
#include "ui/large_levels_gallery_window.h"
#include "ui/main_buttons_window.h"
#include "ui/ui_service.h"

namespace pb::testing {

struct TestPicture {
  std::string id;
  int openLevel = 1;
  bool forReward = false;
};

struct LargeGallerySettings {
  using Overrides = std::vector<std::pair<std::string, std::string>>;
  using StoredInts = std::vector<std::pair<std::string, int>>;

  std::vector<TestPicture> pictures{{"meadow", 1}, {"castle", 3}, {"harbour", 5, true}, {"forest", 8}};
  // Remote values; both galleries are on unless a test says otherwise.
  Overrides overrides{{"gameplay_largeLevelsGallery", "1"}, {"gameplay_pencilsGallery", "1"}};
  // Preferences left by the player's earlier runs, there before the services start.
  StoredInts stored{};
  RewardedOutcome rewardedOutcome = RewardedOutcome::granted;
  bool mainButtons = false;
};

class LargeGalleryFixture : public InterfaceFixture {
 public:
  using StoredInts = LargeGallerySettings::StoredInts;
  using Settings = LargeGallerySettings;

  explicit LargeGalleryFixture(Settings settings = {})
      : InterfaceFixture({.sdk = VantorStandInSettings{
                              .overrides = settings.overrides,
                              .rewarded = {.outcome = settings.rewardedOutcome, .framesOnScreen = 5}}}) {
    LargeLevelItemUI::AllowStartAgain();  // the start guard is class-wide: no test inherits another's
    for (const auto& [key, value] : settings.stored) preferences.SetInt(key, value);
    LoadOnePathLevels({.color = Color{0.3f, 0.6f, 0.9f, 1}});
    for (const TestPicture& picture : settings.pictures)
      largeConfigs.levels.emplace_back(preferences, picture.id, "large/" + picture.id, picture.openLevel,
                                       picture.forReward);
    frameHooks += engine.OnFrameBegin().Subscribe([this] { sdk->Update(); });  // after the loads

    RegisterServices({.randomSeed = 5, .coloring = false, .mainLevel = true});
    RegisterLevelEndServices(container);
    container.Register<UIService>([](Container&) { return std::make_unique<UIService>(false); });
    BuildServices();
    frameHooks += State().OnLevelModeChanged.Subscribe([this](LevelMode mode) {
      modeChanges.push_back(mode);
      Main().CurrentLevelService = mode == LevelMode::large ? static_cast<ILevelService*>(&Large())
                                                            : static_cast<ILevelService*>(&Classic());
    });

    MakeCanvas("Interface", [&](GameObject& root) {
      root.AddComponent<PointerEventSystem>();
      GameObject& safe = MakeStretched(root, "SafeArea");
      safe.AddComponent<SafeArea>();
      if (settings.mainButtons) mainButtons = &BuildMainButtons(safe, look);
      gallery = &BuildLargeGallery(safe, look);
    });
    Frame();  // the scene starts
  }

  LargeLevelsService& Large() { return container.Resolve<LargeLevelsService>(); }
  GameStateService& State() { return container.Resolve<GameStateService>(); }
  MainLevelService& Main() { return container.Resolve<MainLevelService>(); }
  UIService& Ui() { return container.Resolve<UIService>(); }
  VantorService& Ads() { return container.Resolve<VantorService>(); }
  SimulatedRewardedAd& Rewarded() { return sdk->Rewarded(); }
  LargeLevelItemUI& Item(std::size_t index) { return *gallery->LevelItems().at(index); }

  // The gallery shown (as its button asks for it) and its fade-in finished.
  void ShowGallery(std::function<void()> callback = nullptr) {
    Ui().CallLargeLevelsGalleryWindow(std::move(callback));
    FramesUntil([this] { return Shown(*gallery); });
    ASSERT_TRUE(Shown(*gallery)) << "the gallery never showed";
  }
  // The classic level at the current position loaded and started.
  void StartClassicLevel() {
    Classic().LoadLevelNow();
    FramesUntil([this] { return Classic().LevelData() != nullptr; });
    ASSERT_NE(Classic().LevelData(), nullptr) << "the classic level never started";
  }
  void WinClassicLevel() {
    ASSERT_NE(Classic().LevelData(), nullptr);
    Classic().CompletePath(*Classic().LevelData()->GetCurrentPath());
    ASSERT_TRUE(State().LevelWonState());
  }

  static Vec2 ScreenCentre(const GameObject& object) {
    return object.GetComponent<RectTransform>()->ScreenRect().center();
  }

  LargeLevelsGalleryWindow* gallery = nullptr;
  MainButtonsWindow* mainButtons = nullptr;
  std::vector<LevelMode> modeChanges;
};

}  // namespace pb::testing
