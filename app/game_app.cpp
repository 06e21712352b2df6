#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/autoplay_bot.h"
#include "app/coloring_game.h"
#include "app/game_state_service.h"
#include "app/interface_dump.h"
#include "app/level_event_trace.h"
#include "app/loading_scene_ui.h"
#include "app/project_installer.h"
#include "app/remote_configs_service.h"
#include "app/window_watch.h"
#include "content/camera_constants.h"
#include "content/camera_follow.h"
#include "content/coloring_service.h"
#include "content/final_card_screenshot_maker.h"
#include "content/game_materials.h"
#include "content/large_level_screen_maker.h"
#include "content/level_file.h"
#include "content/level_images.h"
#include "content/render_controller.h"
#include "levels/classic_level_service.h"
#include "levels/directories.h"
#include "levels/large_levels_service.h"
#include "pencil/hold_area_ui_controller.h"
#include "pencil/main_pencil_transitions_controller.h"
#include "pencil/pencil_controllers.h"
#include "pencil/pencil_look_builder.h"
#include "pencil/pencil_position_controller.h"
#include "pencil/pencil_rig.h"
#include "pencil/pencil_sprites.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/device_language.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/external_pages.h"
#include "platform/files.h"
#include "platform/layers.h"
#include "platform/preferences_store.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/graphics_context.h"
#include "platform/render/png.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/text/text_resources.h"
#include "platform/texture_loads.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/vantor/simulated_ad_overlay.h"
#include "platform/vantor/simulated_banner.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/build_settings.h"
#include "services/vantor_app.h"
#include "ui/builders/color_choice_builder.h"
#include "ui/builders/connection_windows_builder.h"
#include "ui/builders/debug_panel_builder.h"
#include "ui/builders/final_window_builder.h"
#include "ui/builders/game_hud_builder.h"
#include "ui/builders/large_gallery_builder.h"
#include "ui/builders/large_mode_builder.h"
#include "ui/builders/level_exercise_builder.h"
#include "ui/builders/nice_words_builder.h"
#include "ui/builders/pencil_gallery_builder.h"
#include "ui/builders/tutorial_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/final_card_service.h"
#include "ui/ui_service.h"

namespace pb {

namespace {
// The stand-in's interstitials come at most this often, like those of a real advertising network.
constexpr double kInterstitialPacingSeconds = 45;
}  // namespace

std::filesystem::path GameApp::DefaultContentFolder() {
  std::error_code error;
  // The link names the running program, so the content folder is found beside it whatever the
  // working directory is. The error_code form does not throw when the link cannot be read; the
  // folder is then taken relative to the working directory.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path("content") : program.parent_path() / "content";
}

GameApp::GameApp(const CommandLineOptions& options) : _options(options) {
  _dataFolder = options.dataDir.value_or(files::DefaultDataFolder());
  _language = options.lang.value_or(DeviceLanguage());
  _contentFolder = options.contentDir.value_or(DefaultContentFolder());
  // The folder has to exist before the error log, the preferences and the analytics file are
  // placed in it.
  files::EnsureFolder(_dataFolder);
  // Set this early so that faults in the input script and in opening the graphics already reach
  // the log.
  SetErrorLogFile(_dataFolder / "error.log");

  // A script that cannot be read or parsed is logged, and the game starts without its events.
  if (options.input) {
    const auto text = files::ReadWholeFile(*options.input);
    auto parsed = text ? ParseInputScript(*text) : InputScriptResult{{}, "cannot read the file"};
    if (parsed.error.empty())
      _script = std::move(parsed.events);
    else
      LogError("input script " + options.input->string() + ": " + parsed.error);
  }

  _preferences = std::make_unique<PreferencesStore>(_dataFolder / "preferences.json");
  _sdk = std::make_unique<VantorStandIn>(VantorStandInSettings{
      .defaultConfigFile = _contentFolder / "remote_config_default.json",
      .remoteConfigFile = options.remoteConfig,
      .overrides = options.sets,
      .analyticsFile = _dataFolder / "analytics.jsonl",
      .supportPageUrl = CompiledBuildSettings().supportPageUrl,
      .interstitialPacingSeconds = kInterstitialPacingSeconds,
      .stringsFile = _contentFolder / "text" / "strings.json",
      .language = _language,
  });
  // Only a plain pointer is handed over and _sdk remains the owner, so the destructor has to
  // withdraw it with Install(nullptr) while the object still exists.
  Vantor::Install(_sdk.get());
  VantorApp::init();

  _engine = std::make_unique<Engine>();
  // Advertisements wait and pace themselves in the engine's real time.
  _sdk->UseClock(_engine->time());
  // Comes before the pictures, the look and the pencil sprites, because each of them is told
  // whether there are graphics.
  OpenGraphics();
  // The headless option decides here, not whether graphics were opened: a windowed run whose
  // graphics failed still loads with threaded completion.
  _assets = std::make_unique<AssetLoader>(options.headless ? AssetLoader::Completion::deterministic
                                                           : AssetLoader::Completion::threaded);
  RegisterAssetTypes();
  // Pictures the first level does not show are loaded when first needed, through the loader.
  _pictures = std::make_unique<TextureLoads>(*_assets, _graphics != nullptr);
  _look =
      std::make_shared<UiLook>(LoadUiLook(_contentFolder, _language, _graphics != nullptr, _pictures.get()));
  // Runs at the start of each engine frame. The hook uses _assets and _sdk, so the destructor
  // clears _frameHooks before it frees the loader.
  _frameHooks += _engine->OnFrameBegin().Subscribe([this] {
    _assets->PumpCompletions();
    _sdk->Update();
  });

  _container = std::make_unique<Container>();
  // These instances are registered by reference and still belong to this object, so the container
  // has to be destroyed before them.
  _container->RegisterInstance<Engine>(*_engine);
  _container->RegisterInstance<AssetLoader>(*_assets);
  _container->RegisterInstance<TextureLoads>(*_pictures);
  _container->RegisterInstance<PreferencesStore>(*_preferences);
  _container->RegisterInstance<Container>(*_container);
  // Without --seed every run plays differently.
  const std::uint64_t seed = options.seed.value_or(std::random_device{}());
  // The same number seeds the bot further down, so one --seed fixes the choices of both the game
  // and the bot.
  _container->Register<Random>([seed](Container&) { return std::make_unique<Random>(seed); });
  _container->Register<Directories>(
      [folder = _dataFolder](Container&) { return std::make_unique<Directories>(folder); });
  const ProjectInstaller installer{.contentFolder = _contentFolder,
                                   .headless = options.headless,
                                   .debug = options.debug,
                                   .language = _language,
                                   .look = _look};
  installer.InstallBindings(*_container, *_preferences);
  // The interface's own services: the window service and the fonts every label shares.
  _container->Register<UIService>(
      [debug = options.debug](Container&) { return std::make_unique<UIService>(debug); });
  _container->Register<TextResources>(
      [folder = _contentFolder](Container&) { return std::make_unique<TextResources>(folder); });
  _container->Register<PencilSprites>([this](Container&) {
    return std::make_unique<PencilSprites>(_contentFolder / "pencils", _graphics != nullptr);
  });
  // Every registration has to stand above this line; the services are resolved only below it.
  _container->Build();
  // The stand-in's advertisements cover the screen while they play; its banner lies at the bottom.
  auto& text = _container->Resolve<TextResources>();
  AddSimulatedAdOverlay(*_engine, {&_sdk->Rewarded(), &_sdk->Interstitial()}, &text);
  AddSimulatedBanner(*_engine, *_sdk, &text);
  // The pages object belongs to the container, which goes before _sdk does, so the destructor
  // takes this pointer back first.
  _sdk->SetExternalPages(&_container->Resolve<ExternalPages>());

  // The trace and the window screenshot share one watch. It has to exist before either of them
  // subscribes below.
  if (options.trace || options.screenshotWindow) _windows = std::make_unique<WindowWatch>(*_engine);
  if (options.trace) {
    _trace = std::make_unique<LevelEventTrace>(options.trace->string(), _engine->time());
    // The failure is only logged; the trace is attached all the same and the game goes on.
    if (!_trace->IsOpen()) LogError("trace file " + options.trace->string() + ": cannot be written");
    _trace->Attach(_container->Resolve<ClassicLevelService>(), "classic");
    _trace->Attach(_container->Resolve<LargeLevelsService>(), "large");
    _trace->AttachWindows(*_windows);
  }
  if (options.screenshotWindow)
    _frameHooks += _windows->OnTransitionEnded.Subscribe([this](const BaseWindowController& window,
                                                                bool shown) {
      // Only the first showing counts, since _windowShotFrame is not moved once it is set; the end
      // of a hiding transition is ignored. With MatchFinalWindow+120 and a transition that ends in
      // frame 300, the shot is due in frame 420. The hook made in OpenGraphics then takes it.
      if (shown && !_windowShotFrame && WindowWatch::ClassName(window) == _options.screenshotWindow->window)
        _windowShotFrame = _engine->time().frameCount + _options.screenshotWindow->framesAfter;
    });
  if (options.cardImage)
    _frameHooks +=
        _container->Resolve<FinalCardService>().OnScreenShotCalled.Subscribe([this](const Image& card) {
          // Each card goes to the same path, so the file ends up with the last one written. An
          // empty result counts as a failed encoding and is not written.
          const std::string png = EncodePng(card);
          if (png.empty() || !files::WriteFileAtomic(*_options.cardImage, png))
            LogError("card image " + _options.cardImage->string() + ": not written");
        });
  // The bot works through resolved services and takes its game mode from the remote configuration,
  // so it can only be made after the container is built.
  if (options.autoplay)
    _bot = std::make_unique<AutoplayBot>(
        *_engine, _container->Resolve<ClassicLevelService>(), _container->Resolve<LargeLevelsService>(),
        _container->Resolve<ColoringService>(), _container->Resolve<GameStateService>(),
        AutoplayBot::Settings{
            .gameMode = _container->Resolve<RemoteConfigsService>().GameMode(),
            .mistakes = options.autoplayMistakes,
            .levelsToWin = options.autoplayLevels,
            .seed = seed,
            .largePaths = options.autoplayLarge,
            .largePicture = options.autoplayLargePicture,
        });
  // Left to the end because loading a scene runs its function, which builds objects through the
  // finished container.
  RegisterScenes();
  _engine->LoadSceneNow("Loading");
}

// The order is spelt out step by step, so that it does not hang on the order in which the members
// are declared.
GameApp::~GameApp() {
  // Components go first, while the services they refer to still exist; the services then stop their
  // routines on a live engine.
  _bot.reset();
  _trace.reset();
  _windows.reset();
  _engine->DestroyAllObjects();
  _renderSystem.reset();
  // Has to precede the container's end, which destroys the pages object this pointer leads to.
  _sdk->SetExternalPages(nullptr);
  _container.reset();
  _look.reset();
  // The hooks call into the loader, so they are dropped before it is.
  _frameHooks.Clear();
  _pictures.reset();  // releases its loads on the loader
  _assets.reset();
  _engine.reset();
  // Goes after the render system, which was built on this context, and after the look and the
  // pictures that were loaded for it.
  _graphics.reset();
  // Withdraws the global pointer while _sdk still exists.
  Vantor::Install(nullptr);
  // Comes last so that errors logged during the steps above still reach the file.
  SetErrorLogFile({});
}

void GameApp::OpenGraphics() {
  std::string error;
  _graphics =
      GraphicsContext::Create(WindowSettings{.width = _options.width,
                                             .height = _options.height,
                                             .headless = _options.headless,
                                             .driverThread = !_options.headless || _options.renderThread},
                              error);
  if (!_graphics) {
    // The game still plays; nothing is drawn.
    LogError("no graphics: " + error);
    // Returning here also skips the screenshot hook, so such a run writes no screenshot.
    return;
  }
  _renderSystem = std::make_unique<RenderSystem>(*_engine, *_graphics);
  // The hook runs after a frame has been rendered, so the screen holds the picture that is read
  // back. There are two rules: with --screenshot-window the shot is taken at the frame set by the
  // window watch and ends the run; otherwise it is taken at the frame whose count equals --frames.
  if (_options.screenshot)
    _frameHooks += _renderSystem->OnFrameRendered().Subscribe([this] {
      const long frame = _engine->time().frameCount;
      if (_options.screenshotWindow) {
        // The comparison is "at or after", so the shot still comes if the due frame has already
        // passed by the time one is rendered. _windowShotTaken limits it to one.
        if (_windowShotFrame && frame >= *_windowShotFrame && !_windowShotTaken) {
          WriteScreenshot();
          // Set whether or not the file could be written, so a failure is logged once and the game
          // still quits. Run reads it to tell a shot that was taken from a window that never came.
          _windowShotTaken = true;
          _quitRequested = true;
        }
      } else if (_options.frames && frame == *_options.frames) {
        WriteScreenshot();
      }
    });
}

void GameApp::WriteScreenshot() {
  // Reads whatever the screen holds now, so call it only from the hook that follows rendering. An
  // empty encoding stops the write, which keeps an empty file from being saved.
  const std::string png = EncodePng(graphics::ReadScreen());
  if (png.empty() || !files::WriteFileAtomic(*_options.screenshot, png))
    LogError("screenshot " + _options.screenshot->string() + ": not written");
}

void GameApp::RegisterAssetTypes() {
  // A level loads in pieces, its file first and then one image at a time, so that without a loading thread
  // no frame waits for a whole level.
  _assets->RegisterSteppedType<LevelFile>([folder = _contentFolder](const std::string& key) {
    // The key is the path inside the content folder without its ending: "abc" loads abc.json
    // there. The folder is captured by value, so the function does not depend on this object.
    return StartLevelFileLoad(folder / (key + ".json"));
  });
}

// Only stores the functions. Each builds its scene when the engine loads that name, so the options
// and the remote configuration are read at that moment.
void GameApp::RegisterScenes() {
  _engine->RegisterScene("Loading", [this](Scene& scene) {
    _container->Instantiate(scene, nullptr, "LoadingScreen",
                            [](GameObject& object) { object.AddComponent<LoadingSceneUI>(); });
  });
  _engine->RegisterScene("Game", [this](Scene& scene) {
    // Taken from the requested size, not from the window: 540x960 gives 0.5625. The pencil rig is
    // laid out with it.
    const float aspect = static_cast<float>(_options.width) / static_cast<float>(_options.height);
    // Stays null without graphics and is passed on like that to ColoringGame. The cameras, the
    // photographers and the materials are made only inside this branch.
    RenderController* renderController = nullptr;
    if (_graphics) {
      GameObject& cameras = _container->Instantiate(scene, nullptr, "Main Camera", [](GameObject& object) {
        object.transform().localPosition = CameraConstants::position;
        auto& main = object.AddComponent<Camera>();
        main.isMain = true;
        main.orthographicSize = CameraConstants::orthographicSize;
        main.backgroundColor = {0.98f, 0.97f, 0.94f, 1};  // paper
        // Every layer except Coloring. The erasing camera below takes exactly that one, so the
        // strips never appear directly in the main view.
        main.cullingMask = ~LayerBit(layers::Coloring);
        // The erasing camera sees what the main camera sees, but only the strips being drawn.
        auto& erasing = object.CreateChild("Erasing Camera").AddComponent<Camera>();
        // The erasing camera is a child of the main one and has the same size, so that both views
        // cover the same part of the world. A change to one size has to be made to the other.
        erasing.orthographicSize = CameraConstants::orthographicSize;
        erasing.cullingMask = LayerBit(layers::Coloring);
        erasing.renderEveryFrame = false;
        // Fully transparent, unlike the paper of the main camera, so that only the strips leave
        // anything in the picture.
        erasing.backgroundColor = {0, 0, 0, 0};
        object.AddComponent<CameraFollow>(main, erasing);
      });
      // Looked up again because the references inside the callback have ended with it. The name
      // must be the one given to CreateChild, since the result is used without a check.
      Camera& erasing = *cameras.FindChild("Erasing Camera")->GetComponent<Camera>();
      // The photographers of won and large pictures: on-demand cameras that see only the level layer. A
      // classic picture is 5 world units wide and shown with room around it; a large one is 24 wide and
      // fills its square.
      auto photographer = [](GameObject& object, float orthographicSize) -> Camera& {
        // Placed like the main camera. With renderEveryFrame off, such a camera costs nothing
        // until a picture is asked for.
        object.transform().localPosition = CameraConstants::position;
        auto& camera = object.AddComponent<Camera>();
        camera.orthographicSize = orthographicSize;
        camera.cullingMask = LayerBit(layers::Level);
        camera.renderEveryFrame = false;
        camera.backgroundColor = {1, 1, 1, 1};
        return camera;
      };
      // The size is half the height of the view: 5 shows 10 units, twice the width of a classic
      // picture, while the 12 used below shows 24, exactly the width of a large one.
      _container->Instantiate(scene, nullptr, "FinalCardScreenshotMaker",
                              [&photographer](GameObject& object) {
                                object.AddComponent<FinalCardScreenshotMaker>(photographer(object, 5));
                              });
      _container->Instantiate(scene, nullptr, "LargeLevelScreenMaker", [&photographer](GameObject& object) {
        object.AddComponent<LargeLevelScreenMaker>(photographer(object, 12));
      });
      // Needs the erasing camera, so the camera object is made first. The callback captures that
      // local by reference and is run within the Instantiate call.
      renderController = _container
                             ->Instantiate(scene, nullptr, "RenderController",
                                           [this, &erasing](GameObject& object) {
                                             object.AddComponent<RenderController>(
                                                 LoadGameMaterials(_contentFolder), erasing);
                                           })
                             .GetComponent<RenderController>();
    }
    // Made with or without graphics, because ColoringGame takes it by reference.
    HoldAreaUIController* holdArea =
        _container
            ->Instantiate(scene, nullptr, "HoldArea",
                          [](GameObject& object) { object.AddComponent<HoldAreaUIController>(); })
            .GetComponent<HoldAreaUIController>();
    GameObject& rig =
        _container->Instantiate(scene, nullptr, "PencilRig", [this, aspect](GameObject& object) {
          // The rig's parts have to be built first, since the controllers are added to them.
          const PencilRig parts =
              BuildPencilRig(object, aspect, _contentFolder / "pencils", _graphics != nullptr);
          AddPencilControllers(parts);
        });
    const std::shared_ptr<const UiLook> look = _look;
    // Any configured value other than 1 falls back to 0, so the cast never yields a layout outside
    // these two.
    const auto layout = static_cast<SettingsLayout>(Vantor::gameConfig().ui_settingsLayout == 1 ? 1 : 0);
    // The colour choice lies under the interface, so that the settings window covers it.
    _container->Instantiate(scene, nullptr, "LevelExercise",
                            [&look](GameObject& object) { BuildLevelExercise(object, *look); });
    // The interface objects are created from the bottom up, and their place in this order matters
    // for what covers what. Put a new one where it should lie in the stack.
    _container->Instantiate(scene, nullptr, "ColorChoice",
                            [&look](GameObject& object) { BuildColorChoice(object, *look); });
    _container->Instantiate(scene, nullptr, "Interface",
                            [&look, layout](GameObject& object) { BuildGameHud(object, *look, layout); });
    _container->Instantiate(scene, nullptr, "FinalWindows",
                            [&look](GameObject& object) { BuildFinalWindows(object, *look); });
    _container->Instantiate(scene, nullptr, "LargeMode",
                            [&look](GameObject& object) { BuildLargeModeWindows(object, *look); });
    // The galleries open over everything but the undo tutorial.
    _container->Instantiate(scene, nullptr, "PencilGallery", [&look](GameObject& object) {
      object.AddComponent<RectTransform>();
      object.AddComponent<Canvas>();
      BuildPencilGallery(object, *look);
    });
    _container->Instantiate(scene, nullptr, "LargeGallery", [&look](GameObject& object) {
      object.AddComponent<RectTransform>();
      object.AddComponent<Canvas>();
      BuildLargeGallery(object, *look);
    });
    // The undo tutorial covers everything until its button is used, the final windows too.
    _container->Instantiate(scene, nullptr, "Tutorial", [&look](GameObject& object) {
      object.AddComponent<RectTransform>();
      object.AddComponent<Canvas>();
      BuildUndoTutorial(object, *look);
    });
    // Offline play is blocked above everything of the game; the pop-ups tell why an advertisement failed.
    _container->Instantiate(scene, nullptr, "Connection", [&look](GameObject& object) {
      object.AddComponent<RectTransform>();
      // An explicit sorting order lifts this canvas, so its place above the rest does not depend
      // on when it is created.
      object.AddComponent<Canvas>().sortingOrder = connection_windows_layout::kCanvasSortingOrder;
      BuildConnectionWindows(object, *look);
    });
    // The testers' panel, opened from the settings' debug button of debug builds.
    if (_options.debug)
      _container->Instantiate(scene, nullptr, "DebugPanel",
                              [&look](GameObject& object) { BuildDebugPanel(object, *look); });
    // Created last because it takes the hold area, the pencil rig and the render controller made
    // above. Play starts in the classic mode.
    _container->Instantiate(
        scene, nullptr, "ColoringGame", [this, holdArea, &rig, renderController](GameObject& object) {
          object.AddComponent<ColoringGame>(LevelMode::classic, *holdArea, rig, renderController, _language,
                                            ContentNiceWords(_contentFolder, *_pictures));
        });
  });
}

void GameApp::Frame() {
  // The engine has not counted the coming frame yet, hence the one added: events marked with this
  // number are in place before its step.
  const long frame = _engine->time().frameCount + 1;
  // Events go out in script order and the index only moves forward. A line with a smaller frame
  // behind a larger one therefore waits: with frames 10 and 5 in that order, both are pushed in
  // frame 10.
  for (; _nextScripted < _script.size() && _script[_nextScripted].frame <= frame; ++_nextScripted) {
    const auto& scripted = _script[_nextScripted];
    const auto kind = scripted.kind == ScriptedPointerEvent::Kind::down ? PointerEvent::Kind::down
                      : scripted.kind == ScriptedPointerEvent::Kind::up ? PointerEvent::Kind::up
                                                                        : PointerEvent::Kind::move;
    // A scripted release has no position of its own: it lifts the finger where it last was.
    if (kind != PointerEvent::Kind::up) _lastScriptedPosition = {scripted.x, scripted.y};
    _engine->pointer().Push({kind, _lastScriptedPosition});
  }
  // PumpEvents stands before the flag in the condition, so window input is still collected when a
  // quit is already requested; the flag only keeps the message from being repeated. The current
  // frame is stepped to its end, and Run stops before the next.
  if (_graphics && !_graphics->PumpEvents(_engine->pointer()) && !_quitRequested) {
    // A closed window, or SIGINT/SIGTERM, which the window library turns into a quit.
    std::clog << "[info] quit: the window was closed or the game was asked to stop\n";
    _quitRequested = true;
  }
  // The bot acts before the step, so that its input belongs to this same frame.
  if (_bot) {
    _bot->BeforeFrame();
    // A screenshot of a window waits for its frame, however early the bot is done.
    if (_bot->Finished() && !_options.screenshotWindow) _quitRequested = true;
  }
  // Each step is given the same constant, however long the last frame took. Pacing against the
  // clock is left to Run.
  _engine->Step(FrameTime::kFrameStep);
}

int GameApp::Run() {
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  // Counts from 1, so --frames 3 runs exactly three frames. Without --frames only _quitRequested
  // ends the loop. A headless run without --real-time does not wait between frames.
  for (long frame = 1; (!_options.frames || frame <= *_options.frames) && !_quitRequested; ++frame) {
    Frame();
    if (!_options.headless || _options.realTime) {
      // Real time at 60 frames per second in a window (and headless when asked, for audio recordings). As
      // a display's refresh, a slow frame delays the ones after it; they do not race to catch up.
      next = std::max(next + std::chrono::microseconds(16667), Clock::now());
      // After a frame of 5 ms this waits about 11.7 ms. After one of 40 ms the due time has
      // already passed and is moved up to now, so there is no wait, and the next frame is due
      // 16.667 ms later.
      std::this_thread::sleep_until(next);
    }
  }
  // Reached without a shot when the frames ran out or the window was closed first. Without
  // graphics the cause is already in the log, so nothing is added. ParseCommandLine refuses
  // --screenshot-window without --screenshot, which is why the path can be used here unchecked.
  if (_options.screenshotWindow && _graphics && !_windowShotTaken)
    LogError("screenshot " + _options.screenshot->string() + ": the window " +
             _options.screenshotWindow->window + " did not show in time; not written");
  // Describes the interface as the last frame left it, so it has to run before the destructor
  // removes the objects.
  if (_options.uiDump && !files::WriteFileAtomic(*_options.uiDump, DescribeDrawnInterface(*_engine)))
    LogError("interface dump " + _options.uiDump->string() + ": not written");
  // Output files that could not be written are only logged and do not change the result.
  return 0;
}

}  // namespace pb
