#pragma once
// The pencil rig with the controllers of every game mode, on the real services, playing a small level
// built from a level file. A stand-in of the colouring manager's loop calls the chosen controller as the
// game does, once per frame; the tests choose when the finger is held and start each path themselves.
// The sound output and the haptics keep what they were asked to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state_service.h"
#include "app/gameplay_components.h"
#include "collection/pencil_list_file.h"
#include "collection/pencil_service.h"
#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "content/level_builder.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "pencil/base_pencil_controller.h"
#include "pencil/pencil_controllers.h"
#include "pencil/pencil_rig.h"
#include "platform/asset_loader.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/haptics.h"
#include "platform/preferences_store.h"
#include "platform/render/camera.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/audio_service.h"
#include "services/settings_service.h"
#include "services/vibration_service.h"
#include "tests/support/core_services.h"
#include "ui/tutorial_service.h"

namespace pb::testing {

// Plays nothing, but each voice keeps the state a real one would be in, and every start is written down
// with its clip's name.
class RecordingAudioDevice final : public AudioDevice {
 public:
  std::unique_ptr<AudioVoice> CreateVoice() override { return std::make_unique<Voice>(starts); }
  bool IsOpen() const override { return true; }

  int Starts(const std::string& clip) const {
    return static_cast<int>(std::count(starts.begin(), starts.end(), clip));
  }

  std::vector<std::string> starts;

 private:
  class Voice final : public AudioVoice {
   public:
    explicit Voice(std::vector<std::string>& starts) : _starts(starts) {}
    void SetClip(std::shared_ptr<const AudioClip> clip) override {
      _clip = std::move(clip);
      _state = VoiceState::stopped;
    }
    void SetVolume(float /*volume*/) override {}
    void SetLoop(bool /*loop*/) override {}
    void Play() override {
      if (!_clip) return;
      _starts.push_back(_clip->name);
      _state = VoiceState::playing;
    }
    void Pause() override {
      if (_state == VoiceState::playing) _state = VoiceState::paused;
    }
    void Stop() override { _state = VoiceState::stopped; }
    VoiceState State() const override { return _state; }

   private:
    std::vector<std::string>& _starts;
    std::shared_ptr<const AudioClip> _clip;
    VoiceState _state = VoiceState::stopped;
  };
};

// Runs a callback in every frame's update, after the input and before the routines, as the game's
// loop sees the frame.
class LoopStandIn final : public Component {
 public:
  std::function<void()> step;
  void Update() override {
    if (step) step();
  }
};

// One path of the test level. A border path runs along its points; a colouring path fills its outline,
// and its points are the authored route the automatic colouring follows.
struct TestPath {
  bool border = true;
  std::vector<Vec2> points;  // cubic Bezier: 3n + 1 points
  float speed = 2;           // animation time per second: 1 / speed seconds to draw the path
  std::vector<Vec2> outline;
  std::vector<CurveKey> progress;  // empty: progress equals animation time
};

// A straight border path from `from` to `to`.
inline TestPath Line(Vec2 from, Vec2 to, float speed = 2) {
  const Vec2 step = (to - from) * (1.0f / 3);
  TestPath line;
  line.points = {from, from + step, from + step * 2, to};
  line.speed = speed;
  return line;
}

// A square area with corners `min` and `max`; its route runs left to right through its middle half.
inline TestPath Square(Vec2 min, Vec2 max) {
  const float quarter = (max.x - min.x) / 4, middle = (min.y + max.y) / 2;
  const Vec2 from{min.x + quarter, middle}, to{max.x - quarter, middle};
  const Vec2 step = (to - from) * (1.0f / 3);
  TestPath area;
  area.border = false;
  area.points = {from, from + step, from + step * 2, to};
  area.outline = {min, {max.x, min.y}, max, {min.x, max.y}};
  return area;
}

inline std::shared_ptr<const AudioClip> NamedClip(const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 8000;
  clip->channels = 1;
  clip->samples.assign(800, 0);
  return clip;
}

class PencilControllerFixture : public ::testing::Test {
 protected:
  using Overrides = std::vector<std::pair<std::string, std::string>>;

  // The configured game mode chooses the controller, as at game start.
  void StartGame(GameMode mode, Overrides overrides = {}) {
    overrides.emplace_back("gameplay_gameMode", std::to_string(static_cast<int>(mode)));
    sdk = std::make_unique<VantorStandIn>(VantorStandInSettings{.overrides = overrides});
    Vantor::Install(sdk.get());
    RegisterServices();
    container.Build();

    GameObject& cameraObject = engine.activeScene().CreateObject("Main Camera");
    cameraObject.transform().localPosition = {0, 0, -10};
    camera = &cameraObject.AddComponent<Camera>();
    camera->isMain = true;
    camera->orthographicSize = 12;

    // Plainly added, as the game does: the decorations without the win effects.
    gameplay = &engine.activeScene().CreateObject("GameplayComponents").AddComponent<GameplayComponents>();
    GameObject& rigObject =
        container.Instantiate(engine.activeScene(), nullptr, "PencilRig", [this](GameObject& object) {
          rig.emplace(BuildPencilRig(object, camera->aspect(), {}, false));
          AddPencilControllers(*rig);
        });
    BeforeControllerInit();
    controller = &ChooseController(rigObject, mode);
    // The colouring manager subscribes before the controller does.
    _manager += Classic().OnStartPath.Subscribe([this](BasePathItem& path) { StartNewPath(path); });
    _manager += Coloring().OnNewColorChosen.Subscribe([this](Color) {
      if (BasePathItem* path = level ? level->GetCurrentPath() : nullptr) controller->MoveInFirstPoint(*path);
    });
    controller->SubscribeOnLevelEvents(Classic());
    controller->SetCurrentLevelService(Classic());
    loop = &engine.activeScene().CreateObject("Loop").AddComponent<LoopStandIn>();
    loop->step = [this] { LoopStep(); };
  }

  // For tests that add to the scene what the controller looks for when it is initialised.
  virtual void BeforeControllerInit() {}

  ~PencilControllerFixture() override {
    engine.DestroyAllObjects();
    Vantor::Install(nullptr);
  }

  // The level, handed to the classic service as the loader does: every path item is initialised.
  LevelData& Level(const std::vector<TestPath>& paths) {
    LevelFile file;
    file.id = "test";
    for (std::size_t i = 0; i < paths.size(); ++i) {
      PathRecord record;
      record.name = "path" + std::to_string(i);
      record.isBorder = paths[i].border;
      record.color = {0.2f + 0.1f * static_cast<float>(i), 0.4f, 0.6f, 1};
      record.speed = paths[i].speed;
      record.points = paths[i].points;
      record.outline = paths[i].outline;
      record.progressCurve = paths[i].progress;
      file.paths.push_back(record);
    }
    GameObject& root = engine.activeScene().CreateObject("Level");
    BuildLevel(root, file);
    level = root.GetComponent<LevelData>();
    level->Init(true, 0, false, 1);
    Classic().SetLevelData(level);
    return *level;
  }

  // Starts the path as the level service does (after resetting the one before), then lets the frame run.
  BasePathItem& StartPath(int index) {
    if (index > 0) Classic().ResetDataBetweenPath();
    Classic().SetPathInLevelIndex(index);
    level->SetCurrentPath(index);
    BasePathItem& path = *level->GetCurrentPath();
    finished = false;
    playing = true;
    Classic().StartPath(path);
    return path;
  }

  BasePathItem& Path(int index) const { return level->GetPathByIndex(index); }

  // The colour choice that starts a colouring path's colouring stage.
  void ChooseColor() { Coloring().ChooseNewColor(level->GetCurrentPath()->Color()); }

  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until the pencil has come to rest, at most `limit`.
  void UntilSettled(int limit = 600) {
    for (int i = 0; i < limit && controller->InTransition(); ++i) Frame();
    ASSERT_FALSE(controller->InTransition()) << "the pencil never came to rest";
  }

  // Holds the finger until the current path finishes, at most `limit` frames.
  void HoldUntilFinished(int limit = 1200) {
    held = true;
    for (int i = 0; i < limit && !finished; ++i) Frame();
    ASSERT_TRUE(finished) << "the path never finished";
  }

  // Puts the finger at a world point (window pixels from the top left, as the pointer counts them).
  void FingerAt(Vec2 world) {
    const Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    const float height = static_cast<float>(camera->TargetSize().height);
    engine.pointer().Push({PointerEvent::Kind::move, {screen.x, height - screen.y}});
  }

  Vec3 PencilAt() const { return rig->root.transform().Position(); }

  ClassicLevelService& Classic() { return container.Resolve<ClassicLevelService>(); }
  ColoringService& Coloring() { return container.Resolve<ColoringService>(); }
  GameStateService& State() { return container.Resolve<GameStateService>(); }
  TutorialService& Tutorial() { return container.Resolve<TutorialService>(); }
  VibrationService& Vibration() { return container.Resolve<VibrationService>(); }
  AudioService& Audio() { return container.Resolve<AudioService>(); }

  bool DrawingSoundPlaying() { return Audio().AudioSourceForDrawing()->IsPlaying(); }
  int StepWonSounds() { return device.Starts("borderStepWon") + device.Starts("coloringStepWon"); }

  std::unique_ptr<VantorStandIn> sdk;
  Engine engine;
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  RecordingAudioDevice device;
  DesktopHaptics haptics{[](std::string_view) {}};
  Container container;
  Camera* camera = nullptr;
  GameplayComponents* gameplay = nullptr;
  std::optional<PencilRig> rig;
  BasePencilController* controller = nullptr;
  LevelData* level = nullptr;
  LoopStandIn* loop = nullptr;

  // The loop's state: whether the finger is held, whether a path is in play, and how it ended.
  bool held = false;
  bool playing = false;
  bool finished = false;
  bool praiseShown = false;

 private:
  void RegisterServices() {
    RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs},
                         {.mainLevel = true});
    container.RegisterInstance<AudioDevice>(device);
    container.RegisterInstance<Haptics>(haptics);
    container.Register<PencilService>([this](Container& c) {
      return std::make_unique<PencilService>(PencilConfigs{{PlainPencil()}}, c.Resolve<ClassicLevelService>(),
                                             preferences);
    });
    container.Register<TutorialService>([this](Container& c) {
      return std::make_unique<TutorialService>(c.Resolve<ClassicLevelService>(), preferences);
    });
    container.Register<VibrationService>([](Container& c) {
      return std::make_unique<VibrationService>(c.Resolve<ClassicLevelService>(),
                                                c.Resolve<SettingsService>(), c.Resolve<Haptics>());
    });
    AudioConfigClips clips;
    clips.borderStepWonSound = NamedClip("borderStepWon");
    clips.coloringStepWonSound = NamedClip("coloringStepWon");
    clips.drawingClip = NamedClip("drawing");
    clips.coloringClip = NamedClip("coloring");
    RegisterAudioService(container, clips);
  }

  BasePencilController& ChooseController(GameObject& rigObject, GameMode mode) {
    const auto controllers = rigObject.GetComponents<BasePencilController>();
    const auto chosen = std::find_if(controllers.begin(), controllers.end(),
                                     [mode](BasePencilController* c) { return c->_gameMode() == mode; });
    EXPECT_NE(chosen, controllers.end()) << "no controller of the mode on the rig";
    BasePencilController& found = chosen != controllers.end() ? **chosen : *controllers.front();
    found.Init(*gameplay);
    return found;
  }

  // What the classic colouring manager does when a path starts.
  void StartNewPath(BasePathItem& path) {
    if (path.IsBorder()) {
      Coloring().ChooseNewColor(path.Color());
      controller->MoveInFirstPoint(path);
    } else {
      controller->MovePencilOutOfScreen(1, false);
      path.SetAreas();
    }
    controller->OnNewPathStarted(path);
    path.OnStartedWithAnim();
  }

  // One frame of the colouring manager's loop; a finished path ends its play until the next start.
  void LoopStep() {
    if (!playing || !level) return;
    BasePathItem& path = *level->GetCurrentPath();
    if (held)
      controller->OnHolding(path);
    else
      controller->OnFingerUp();
    if (!controller->IsPathFinished(path)) return;
    playing = false;
    finished = true;
    path.OnFinished(Coloring().CurrentColor());
    controller->OnSegmentFinished(path);
    praiseShown = !path.DontShowNiceWords() && !path.IsFinalPath;
  }

  SubscriptionBag _manager;
};

}  // namespace pb::testing
