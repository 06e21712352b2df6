#pragma once
// The running game: the platform pieces, the service container, the two scenes and the frame loop.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/events.h"
#include "platform/input_script.h"
#include "platform/math.h"

namespace pb {

class AssetLoader;
class AutoplayBot;
class Container;
class Engine;
class GraphicsContext;
class RenderSystem;
class TextureLoads;
class LevelEventTrace;
class WindowWatch;
struct UiLook;
class PreferencesStore;
class VantorStandIn;

class GameApp {
 public:
  // Builds everything and loads the loading scene; the first frame is not run yet.
  explicit GameApp(const CommandLineOptions& options);
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;
  ~GameApp();

  // Runs until --frames is reached (or forever in a window); returns the process exit code.
  int Run();
  // One frame, with this frame's scripted pointer events (and the window's, when there is one).
  void Frame();
  bool HasGraphics() const { return _graphics != nullptr; }
  RenderSystem* renderSystem() { return _renderSystem.get(); }

  Engine& engine() { return *_engine; }
  Container& container() { return *_container; }
  PreferencesStore& preferences() { return *_preferences; }
  VantorStandIn& sdk() { return *_sdk; }
  const std::filesystem::path& DataFolder() const { return _dataFolder; }

  // Where the shipped data lives when no --content-dir is given: "content" beside the program.
  static std::filesystem::path DefaultContentFolder();

 private:
  void RegisterScenes();
  void RegisterAssetTypes();
  void OpenGraphics();
  void WriteScreenshot();

  CommandLineOptions _options;
  std::filesystem::path _dataFolder;
  std::string _language;  // the device language, or --lang
  std::filesystem::path _contentFolder;
  std::vector<ScriptedPointerEvent> _script;
  std::size_t _nextScripted = 0;
  Vec2 _lastScriptedPosition;
  std::unique_ptr<PreferencesStore> _preferences;
  std::unique_ptr<VantorStandIn> _sdk;
  std::unique_ptr<Engine> _engine;
  std::unique_ptr<GraphicsContext> _graphics;  // none when no GL context could be made
  std::unique_ptr<RenderSystem> _renderSystem;
  bool _quitRequested = false;
  std::unique_ptr<AssetLoader> _assets;
  std::unique_ptr<TextureLoads> _pictures;  // destroyed before the loader it loads through
  std::shared_ptr<const UiLook> _look;      // the interface's palette, fonts and icons
  std::unique_ptr<Container> _container;
  std::unique_ptr<WindowWatch> _windows;  // with --trace or --screenshot-window
  std::unique_ptr<LevelEventTrace> _trace;
  std::optional<long> _windowShotFrame;  // --screenshot-window: the frame to shoot
  bool _windowShotTaken = false;
  std::unique_ptr<AutoplayBot> _bot;
  SubscriptionBag _frameHooks;
};

}  // namespace pb
