#pragma once
// The frame loop: time, input, per-frame updates, routines, scene loads and end-of-frame destruction.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/frame_time.h"
#include "platform/pointer_input.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"

namespace pb {

// An asynchronous scene load; done once the new scene has replaced the old one.
struct SceneLoad {
  std::string name;
  bool isDone = false;
};

class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  FrameTime& time() { return _time; }
  const FrameTime& time() const { return _time; }
  RoutineScheduler& routines() { return _routines; }
  PointerInput& pointer() { return _pointer; }

  Scene& activeScene() { return *_activeScene; }
  Scene& persistentScene() { return *_persistentScene; }

  // Scenes are built by code, by name.
  void RegisterScene(std::string name, std::function<void(Scene&)> build);
  // Replaces the current scene at the start of the next frame; objects kept across loads stay.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
  // Replaces the current scene now (start-up).
  void LoadSceneNow(const std::string& name);
  void DontDestroyOnLoad(GameObject& root);

  // Destroys the object and everything under it at the end of the frame.
  void Destroy(GameObject& object);

  // Destroys every object of both scenes now, running their hooks; the engine itself stays usable.
  // Owners call it before tearing down what the components refer to.
  void DestroyAllObjects();

  // One frame of the given length in real seconds.
  void Step(float realSeconds);

  // Raised at the start of each frame after input, before the updates: loads and services hook in here.
  Event<>& OnFrameBegin() { return _onFrameBegin; }
  // Raised after the routines of the frame, before destruction: rendering hooks in here.
  Event<>& OnFrameEnd() { return _onFrameEnd; }

 private:
  friend class GameObject;
  // Objects or components with a Start or an Update came, moved or went: the order is walked again.
  void MarkUpdateOrderStale() { _updateOrderStale = true; }
  void RebuildUpdateOrder();
  void ReplaceScene(const std::string& name);
  void UpdateComponents();
  void DestroyPending();

  FrameTime _time;
  RoutineScheduler _routines{_time};
  PointerInput _pointer;
  std::map<std::string, std::function<void(Scene&)>, std::less<>> _sceneBuilders;
  std::unique_ptr<Scene> _persistentScene;
  std::unique_ptr<Scene> _activeScene;
  std::shared_ptr<SceneLoad> _pendingLoad;
  std::vector<GameObject*> _pendingDestroy;
  // The components with a Start or an Update in the order of the scene tree: the persistent scene first,
  // depth first, each object's components in their order. Walked again only after the tree changed.
  std::vector<Component*> _updateOrder;
  bool _updateOrderStale = false;
  std::vector<Component*> _liveThisFrame;  // kept between frames for its storage
  Event<> _onFrameBegin;
  Event<> _onFrameEnd;
};

}  // namespace pb
