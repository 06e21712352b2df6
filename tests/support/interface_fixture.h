#pragma once
// The set-up interface tests share: an engine stepped at 1/60 s, the SDK stand-in as the remote
// configuration, the real services in a container, root canvases over a 540 × 960 test screen and a
// finger's taps on them. A test derives from it and, in its constructor (or SetUp):
//   LoadOnePathLevels({.count = 3});     // levels made in memory, loads completed each frame
//   RegisterServices();                  // the core services and silent sound
//   container.Register<...>(...);        // the test's own
//   BuildServices();
//   MakeCanvas("Interface", [this](GameObject& root) { ... });
//   Frame();  // the scene starts
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/main_level_service.h"
#include "content/level_file.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/render/graphics_context.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "tests/support/core_services.h"
#include "ui/builders/ui_look.h"

namespace pb::testing {

// Names a parameterised case after its `name`.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

struct InterfaceSettings {
  // The stand-in installed from the start; none: the test installs one with UseSdk.
  std::optional<VantorStandInSettings> sdk = VantorStandInSettings{};
  bool sdkFramesFirst = false;  // the SDK's own frame before each of the engine's, as the game runs it
  PixelSize screen{540, 960};
  int framesUntilLimit = 600;  // FramesUntil's default patience
};

// Levels of one colouring path each ("<key> area"), made in memory from their asset key.
struct OnePathLevels {
  int count = 3;                                            // "level0", "level1", ... in the classic sequence
  std::optional<Color> color = Color{0.9f, 0.3f, 0.2f, 1};  // none: the path's default
  std::function<void(const std::string& key)> onLoad = {};  // told of every load
};

class InterfaceFixture {
 public:
  static constexpr PixelSize kScreen{540, 960};

  explicit InterfaceFixture(const InterfaceSettings& settings = {})
      : _screen(settings.screen),
        _sdkFramesFirst(settings.sdkFramesFirst),
        _framesUntilLimit(settings.framesUntilLimit) {
    if (settings.sdk) UseSdk(*settings.sdk);
  }
  InterfaceFixture(const InterfaceFixture&) = delete;
  InterfaceFixture& operator=(const InterfaceFixture&) = delete;
  virtual ~InterfaceFixture() {
    engine.DestroyAllObjects();
    Vantor::Install(nullptr);
  }

  // A new stand-in, and so a remote configuration with these values, from now on.
  void UseSdk(const VantorStandInSettings& settings) {
    Vantor::Install(nullptr);
    sdk = std::make_unique<VantorStandIn>(settings);
    Vantor::Install(sdk.get());
  }

  void LoadOnePathLevels(const OnePathLevels& levels) {
    assets.RegisterType<LevelFile>([levels](const std::string& key, std::string&) {
      if (levels.onLoad) levels.onLoad(key);
      auto level = std::make_shared<LevelFile>();
      level->id = key;
      PathRecord path;
      path.name = key + " area";
      if (levels.color) path.color = *levels.color;
      path.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
      level->paths.push_back(std::move(path));
      return std::shared_ptr<const LevelFile>(std::move(level));
    });
    for (int i = 0; i < levels.count; ++i) sequence.listOfLevels.push_back("level" + std::to_string(i));
    CompleteLoadsEachFrame();
  }
  // Asset loads complete at the start of each frame.
  void CompleteLoadsEachFrame() {
    frameHooks += engine.OnFrameBegin().Subscribe([this] { assets.PumpCompletions(); });
  }

  static std::filesystem::path ContentFolder() { return PB_CONTENT_DIR; }
  // The built content's strings for the stand-in's texts; none: the stand-in's own.
  static std::filesystem::path ContentStrings(bool withContentTexts) {
    return withContentTexts ? ContentFolder() / "text" / "strings.json" : std::filesystem::path{};
  }
  // The built content's look and texts in `language`, to measure labels with the real fonts.
  void UseContentTexts(const std::string& language) {
    look = LoadUiLook(ContentFolder(), language, false);
    container.Register<TextResources>(
        [](Container&) { return std::make_unique<TextResources>(ContentFolder()); });
  }

  // The core services as chosen, and the sound service on a silent device.
  void RegisterServices(const CoreServiceChoice& choice = {
                            .randomSeed = 17, .coloring = false, .mainLevel = true}) {
    RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs}, choice);
    RegisterSilentAudio(container);
  }
  // Builds the container; the classic level service becomes the current one where there is a main one.
  void BuildServices() {
    container.Build();
    if (auto* main = container.TryResolve<MainLevelService>()) main->CurrentLevelService = &Classic();
  }
  ClassicLevelService& Classic() { return container.Resolve<ClassicLevelService>(); }

  // A root object filled by `build` the way the game instantiates its layouts; its canvas, if it has one,
  // is sized to the test screen.
  GameObject& MakeRoot(const std::string& name, const std::function<void(GameObject&)>& build) {
    GameObject& root = container.Instantiate(engine.activeScene(), nullptr, name, build);
    if (Canvas* canvas = root.GetComponent<Canvas>()) canvas->SetTargetSizeForTests(_screen);
    return root;
  }
  // A root canvas over the test screen, in front of those of a lower sorting order, filled by `build`.
  GameObject& MakeCanvas(const std::string& name, const std::function<void(GameObject&)>& build,
                         int sortingOrder = 0) {
    return MakeRoot(name, [&](GameObject& object) {
      object.AddComponent<RectTransform>();
      auto& canvas = object.AddComponent<Canvas>();
      canvas.SetTargetSizeForTests(_screen);
      canvas.sortingOrder = sortingOrder;
      build(object);
    });
  }

  void Frame() {
    if (_sdkFramesFirst) sdk->Update();
    engine.Step(FrameTime::kFrameStep);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until the condition holds (at most `limit`, the settings' limit when none); returns how many
  // were stepped.
  int FramesUntil(const std::function<bool()>& condition, std::optional<int> limit = std::nullopt) {
    const int most = limit.value_or(_framesUntilLimit);
    int frames = 0;
    for (; !condition() && frames < most; ++frames) Frame();
    return frames;
  }

  // The pointer, in window pixels from the top left.
  void Push(PointerEvent::Kind kind, Vec2 window) { engine.pointer().Push({kind, window}); }
  // A point of the object in window pixels, at a fraction (0..1 from the lower left) of its rectangle.
  Vec2 WindowPoint(const GameObject& object, Vec2 fraction = {0.5f, 0.5f}) const {
    const Rect rect = object.GetComponent<RectTransform>()->ScreenRect();
    return {rect.x + rect.width * fraction.x,
            static_cast<float>(_screen.height) - (rect.y + rect.height * fraction.y)};
  }
  Vec2 WindowCentre(const GameObject& object) const { return WindowPoint(object); }
  // A tap at a point in screen pixels from the lower left, then one frame.
  void TapAt(Vec2 screenPoint) {
    const Vec2 window{screenPoint.x, static_cast<float>(_screen.height) - screenPoint.y};
    Push(PointerEvent::Kind::down, window);
    Push(PointerEvent::Kind::up, window);
    Frame();
  }
  // A finger's tap on the middle of the object, then one frame.
  void Tap(const GameObject& object) {
    Push(PointerEvent::Kind::down, WindowCentre(object));
    Push(PointerEvent::Kind::up, WindowCentre(object));
    Frame();
  }

  // Fully shown: active, opaque and reacting.
  static bool Shown(const Component& item) {
    const GroupState groups = ResolveGroups(item.gameObject());
    return item.gameObject().activeInHierarchy() && groups.alpha >= 1 && groups.interactable;
  }
  static bool Hidden(const Component& item) {
    const GroupState groups = ResolveGroups(item.gameObject());
    return groups.alpha == 0 && !groups.interactable && !groups.blocksRaycasts;
  }

  std::unique_ptr<GraphicsContext> context;  // for the tests that draw: made first, gone last
  std::unique_ptr<VantorStandIn> sdk;
  Engine engine;
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  Container container;
  UiLook look;
  SubscriptionBag frameHooks;

 private:
  PixelSize _screen;
  bool _sdkFramesFirst;
  int _framesUntilLimit;
};

}  // namespace pb::testing
