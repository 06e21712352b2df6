#pragma once
// The level-end windows and the colouring-stage controls as the game builds them, on the real services:
// the classic level service plays levels of one colouring path each (loaded in memory by asset key), the
// hold area lies under a 540 × 960 interface, and taps and holds go through the pointer like a finger's.
#include <gtest/gtest.h>

#include <functional>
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
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "pencil/hold_area_ui_controller.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "tests/support/core_services.h"
#include "tests/support/level_end_services.h"
#include "ui/base_ui_item.h"
#include "ui/builders/level_controls_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"

namespace pb::testing {

// Names a parameterised case after its `name`.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

class LevelControlsFixture {
 public:
  using Overrides = std::vector<std::pair<std::string, std::string>>;
  using StoredInts = std::vector<std::pair<std::string, int>>;
  static constexpr PixelSize kScreen{540, 960};
  static constexpr int kLevels = 3;

  // `stored`: preferences the player's earlier runs left (such as "LevelShow"), there before the services
  // and the scene start.
  explicit LevelControlsFixture(const Overrides& overrides = {}, const StoredInts& stored = {}) {
    Configure(overrides);
    for (const auto& [key, value] : stored) preferences.SetInt(key, value);
    assets.RegisterType<LevelFile>([](const std::string& key, std::string&) {
      auto level = std::make_shared<LevelFile>();
      level->id = key;
      PathRecord path;
      path.name = key + " area";
      path.color = {0.9f, 0.3f, 0.2f, 1};
      path.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
      level->paths.push_back(std::move(path));
      return std::shared_ptr<const LevelFile>(std::move(level));
    });
    for (int i = 0; i < kLevels; ++i) sequence.listOfLevels.push_back("level" + std::to_string(i));
    _frameHooks += engine.OnFrameBegin().Subscribe([this] { assets.PumpCompletions(); });

    RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs},
                         {.randomSeed = 17, .coloring = false, .mainLevel = true});
    RegisterSilentAudio(container);
    RegisterLevelEndServices(container);
    container.Build();
    Main().CurrentLevelService = &Classic();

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
  LevelControlsFixture(const LevelControlsFixture&) = delete;
  LevelControlsFixture& operator=(const LevelControlsFixture&) = delete;
  ~LevelControlsFixture() {
    engine.DestroyAllObjects();
    Vantor::Install(nullptr);
  }

  // A remote configuration with these values from now on (the services read it at each call).
  void Configure(const Overrides& overrides) {
    Vantor::Install(nullptr);
    _sdk = std::make_unique<VantorStandIn>(VantorStandInSettings{.overrides = overrides});
    Vantor::Install(_sdk.get());
  }

  ClassicLevelService& Classic() { return container.Resolve<ClassicLevelService>(); }
  LargeLevelsService& Large() { return container.Resolve<LargeLevelsService>(); }
  GameStateService& State() { return container.Resolve<GameStateService>(); }
  MainLevelService& Main() { return container.Resolve<MainLevelService>(); }

  // A root canvas over the test screen, filled by `build` the way the game instantiates its layouts.
  GameObject& MakeCanvas(const std::string& name, const std::function<void(GameObject&)>& build) {
    GameObject& root = container.Instantiate(engine.activeScene(), nullptr, name, [&](GameObject& object) {
      object.AddComponent<RectTransform>();
      object.AddComponent<Canvas>().SetTargetSizeForTests(kScreen);
      build(object);
    });
    if (Canvas* canvas = root.GetComponent<Canvas>()) canvas->SetTargetSizeForTests(kScreen);
    return root;
  }

  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until the condition holds (at most `limit`); returns how many were stepped.
  int FramesUntil(const std::function<bool()>& condition, int limit = 600) {
    int frames = 0;
    for (; !condition() && frames < limit; ++frames) Frame();
    return frames;
  }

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

  // The pointer, in window pixels from the top left.
  void Push(PointerEvent::Kind kind, Vec2 window) { engine.pointer().Push({kind, window}); }
  static Vec2 WindowCentre(const GameObject& object) {
    const Rect rect = object.GetComponent<RectTransform>()->ScreenRect();
    return {rect.center().x, static_cast<float>(kScreen.height) - rect.center().y};
  }
  // A finger's tap on the middle of the object, then one frame.
  void Tap(const GameObject& object) {
    Push(PointerEvent::Kind::down, WindowCentre(object));
    Push(PointerEvent::Kind::up, WindowCentre(object));
    Frame();
  }

  // Fully shown: opaque and reacting.
  static bool Shown(const BaseUiItem& item) {
    const GroupState groups = ResolveGroups(item.gameObject());
    return item.gameObject().activeInHierarchy() && groups.alpha >= 1 && groups.interactable;
  }
  static bool Hidden(const BaseUiItem& item) {
    const GroupState groups = ResolveGroups(item.gameObject());
    return groups.alpha == 0 && !groups.interactable && !groups.blocksRaycasts;
  }

  Engine engine;
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  Container container;
  UiLook look;
  HoldAreaUIController* holdArea = nullptr;
  LevelControls controls;

 private:
  std::unique_ptr<VantorStandIn> _sdk;
  SubscriptionBag _frameHooks;
};

}  // namespace pb::testing
