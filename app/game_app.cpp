#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/autoplay_bot.h"
#include "app/coloring_game.h"
#include "app/game_state_service.h"
#include "app/level_event_trace.h"
#include "app/loading_scene_ui.h"
#include "app/project_installer.h"
#include "content/coloring_service.h"
#include "content/level_file.h"
#include "levels/classic_level_service.h"
#include "levels/directories.h"
#include "levels/large_levels_service.h"
#include "pencil/base_pencil_controller.h"
#include "pencil/hold_area_ui_controller.h"
#include "pencil/main_pencil_transitions_controller.h"
#include "pencil/pencil_position_controller.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/preferences_store.h"
#include "platform/random.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/vantor_app.h"

namespace pb {

std::filesystem::path GameApp::DefaultContentFolder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path("content") : program.parent_path() / "content";
}

GameApp::GameApp(const CommandLineOptions& options) : _options(options) {
  _dataFolder = options.dataDir.value_or(files::DefaultDataFolder());
  _contentFolder = options.contentDir.value_or(DefaultContentFolder());
  files::EnsureFolder(_dataFolder);
  SetErrorLogFile(_dataFolder / "error.log");

  if (options.input) {
    const auto text = files::ReadWholeFile(*options.input);
    auto parsed = text ? ParseInputScript(*text) : InputScriptResult{{}, "cannot read the file"};
    if (parsed.error.empty())
      _script = std::move(parsed.events);
    else
      LogError("input script " + options.input->string() + ": " + parsed.error);
  }
  if (options.screenshot) LogError("--screenshot: this build has no renderer yet; no screenshot is written");

  _preferences = std::make_unique<PreferencesStore>(_dataFolder / "preferences.json");
  _sdk = std::make_unique<VantorStandIn>(VantorStandInSettings{
      .defaultConfigFile = _contentFolder / "remote_config_default.json",
      .remoteConfigFile = options.remoteConfig,
      .overrides = options.sets,
      .analyticsFile = _dataFolder / "analytics.jsonl",
  });
  Vantor::Install(_sdk.get());
  VantorApp::init();

  _engine = std::make_unique<Engine>();
  _assets = std::make_unique<AssetLoader>(options.headless ? AssetLoader::Completion::deterministic
                                                           : AssetLoader::Completion::threaded);
  RegisterAssetTypes();
  _frameHooks += _engine->OnFrameBegin().Subscribe([this] {
    _assets->PumpCompletions();
    _sdk->Update();
  });

  _container = std::make_unique<Container>();
  _container->RegisterInstance<Engine>(*_engine);
  _container->RegisterInstance<AssetLoader>(*_assets);
  _container->RegisterInstance<PreferencesStore>(*_preferences);
  _container->RegisterInstance<Container>(*_container);
  // Without --seed every run plays differently.
  const std::uint64_t seed = options.seed.value_or(std::random_device{}());
  _container->Register<Random>([seed](Container&) { return std::make_unique<Random>(seed); });
  _container->Register<Directories>(
      [folder = _dataFolder](Container&) { return std::make_unique<Directories>(folder); });
  ProjectInstaller{.Debug = options.debug, .contentFolder = _contentFolder}.InstallBindings(*_container,
                                                                                            *_preferences);
  _container->Build();

  if (options.trace) {
    _trace = std::make_unique<LevelEventTrace>(options.trace->string(), _engine->time());
    if (!_trace->IsOpen()) LogError("trace file " + options.trace->string() + ": cannot be written");
    _trace->Attach(_container->Resolve<ClassicLevelService>(), "classic");
    _trace->Attach(_container->Resolve<LargeLevelsService>(), "large");
  }
  if (options.autoplay)
    _bot = std::make_unique<AutoplayBot>(*_engine, _container->Resolve<ClassicLevelService>(),
                                         _container->Resolve<ColoringService>(),
                                         _container->Resolve<GameStateService>(), AutoplayBot::Settings{});
  RegisterScenes();
  _engine->LoadSceneNow("Loading");
}

GameApp::~GameApp() {
  // Components go first, while the services they refer to still exist; the services then stop their
  // routines on a live engine.
  _bot.reset();
  _trace.reset();
  _engine->DestroyAllObjects();
  _container.reset();
  _frameHooks.Clear();
  _assets.reset();
  _engine.reset();
  Vantor::Install(nullptr);
  SetErrorLogFile({});
}

void GameApp::RegisterAssetTypes() {
  _assets->RegisterType<LevelFile>([folder = _contentFolder](const std::string& key, std::string& error) {
    auto result = LoadLevelFile(folder / (key + ".json"));
    if (!result.level) {
      error = result.error;
      return std::shared_ptr<const LevelFile>();
    }
    return std::make_shared<const LevelFile>(std::move(*result.level));
  });
}

void GameApp::RegisterScenes() {
  _engine->RegisterScene("Loading", [this](Scene& scene) {
    _container->Instantiate(scene, nullptr, "LoadingScreen",
                            [](GameObject& object) { object.AddComponent<LoadingSceneUI>(); });
  });
  _engine->RegisterScene("Game", [this](Scene& scene) {
    const float aspect = static_cast<float>(_options.width) / static_cast<float>(_options.height);
    HoldAreaUIController* holdArea =
        _container
            ->Instantiate(scene, nullptr, "HoldArea",
                          [](GameObject& object) { object.AddComponent<HoldAreaUIController>(); })
            .GetComponent<HoldAreaUIController>();
    GameObject& rig = _container->Instantiate(scene, nullptr, "PencilRig", [aspect](GameObject& object) {
      auto& flight = object.AddComponent<MainPencilTransitionsController>(aspect);
      auto& follower = object.CreateChild("Pencil").AddComponent<PencilPositionController>();
      object.AddComponent<BasePencilController>(follower, flight);
    });
    _container->Instantiate(scene, nullptr, "ColoringGame", [holdArea, &rig](GameObject& object) {
      object.AddComponent<ColoringGame>(LevelMode::classic, *holdArea, rig);
    });
  });
}

void GameApp::Frame() {
  const long frame = _engine->time().frameCount + 1;
  for (; _nextScripted < _script.size() && _script[_nextScripted].frame <= frame; ++_nextScripted) {
    const auto& scripted = _script[_nextScripted];
    const auto kind = scripted.kind == ScriptedPointerEvent::Kind::down ? PointerEvent::Kind::down
                      : scripted.kind == ScriptedPointerEvent::Kind::up ? PointerEvent::Kind::up
                                                                        : PointerEvent::Kind::move;
    _engine->pointer().Push({kind, {scripted.x, scripted.y}});
  }
  if (_bot) _bot->BeforeFrame();
  _engine->Step(FrameTime::kFrameStep);
}

int GameApp::Run() {
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  for (long frame = 1; !_options.frames || frame <= *_options.frames; ++frame) {
    Frame();
    if (!_options.headless) {
      // Real time at 60 frames per second until the window arrives with the renderer.
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  return 0;
}

}  // namespace pb
