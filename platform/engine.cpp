/*
 * Steps two scene trees, one kept across loads and one that a load replaces, through a fixed order
 * of phases per frame. Work that would pull objects from under a running frame is queued: a
 * requested load waits for the next Step, a destroyed object for the end of the frame. The update
 * list and the destroy queue hold plain pointers into the trees, so tree changes here mark the
 * list stale.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/error_log.h"

namespace pb {

Engine::Engine()
    : _persistentScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      _activeScene(std::make_unique<Scene>(*this, "")) {}

Engine::~Engine() { DestroyAllObjects(); }

void Engine::DestroyAllObjects() {
  // The queued objects are about to go, and DestroyPending must not meet their pointers later.
  _pendingDestroy.clear();
  MarkUpdateOrderStale();
  _activeScene->DestroyAll();
  _persistentScene->DestroyAll();
}

void Engine::RegisterScene(std::string name, std::function<void(Scene&)> build) {
  _sceneBuilders[std::move(name)] = std::move(build);
}

std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  _pendingLoad = std::make_shared<SceneLoad>();
  _pendingLoad->name = name;
  return _pendingLoad;
}

void Engine::LoadSceneNow(const std::string& name) { ReplaceScene(name); }

void Engine::DontDestroyOnLoad(GameObject& root) {
  assert(!root.parent() && "only root objects survive a scene load");
  if (&root.scene() == _persistentScene.get()) return;
  _persistentScene->AdoptRoot(root.scene().TakeRoot(root));
  MarkUpdateOrderStale();
}

void Engine::Destroy(GameObject& object) {
  if (object._destroyRequested) return;
  // The flag comes first because UpdateActiveInHierarchy reads it. RefreshLiveState then runs
  // OnDisable now, while the object itself stays allocated until DestroyPending.
  object._destroyRequested = true;
  object.UpdateActiveInHierarchy();
  object.RefreshLiveState();
  _pendingDestroy.push_back(&object);
}

void Engine::ReplaceScene(const std::string& name) {
  auto builder = _sceneBuilders.find(name);
  if (builder == _sceneBuilders.end()) {
    LogError("no scene named \"" + name + "\"");
    return;
  }
  // Objects of the persistent scene stay queued; the others are deleted with their scene.
  std::erase_if(_pendingDestroy, [&](GameObject* object) { return &object->scene() == _activeScene.get(); });
  _activeScene->DestroyAll();
  MarkUpdateOrderStale();
  // Installed before the builder runs, so activeScene() is already the new scene inside it.
  _activeScene = std::make_unique<Scene>(*this, name);
  builder->second(*_activeScene);
}

void Engine::Step(float realSeconds) {
  _time.Advance(realSeconds);
  // Moving the request out empties the slot, so a load requested by the builder waits for the next
  // frame.
  if (auto load = std::move(_pendingLoad)) {
    ReplaceScene(load->name);
    load->isDone = true;
  }
  _pointer.BeginFrame();
  _onFrameBegin.Raise();
  UpdateComponents();
  _routines.Tick();
  _onFrameEnd.Raise();
  DestroyPending();
}

void Engine::RebuildUpdateOrder() {
  _updateOrder.clear();
  auto collect = [this](GameObject& object) {
    for (const auto& component : object.components())
      if (component->_hasStart || component->_hasUpdate) _updateOrder.push_back(component.get());
  };
  for (Scene* scene : {_persistentScene.get(), _activeScene.get()})
    for (std::size_t i = 0; i < scene->roots().size(); ++i) scene->roots()[i]->Visit(collect);
  _updateOrderStale = false;
}

void Engine::UpdateComponents() {
  if (_updateOrderStale) RebuildUpdateOrder();
  // The ones live as the frame begins: a component that comes alive during this frame's hooks waits for
  // the next frame.
  _liveThisFrame.clear();
  // A component without an Update is listed only until its Start has run.
  for (Component* component : _updateOrder)
    if (component->_live && (component->_hasUpdate || !component->_started))
      _liveThisFrame.push_back(component);
  // The frame's Starts all come before its first Update. Liveness is checked again because an
  // earlier hook may have disabled the component.
  for (Component* component : _liveThisFrame) {
    if (component->_live && !component->_started) {
      component->_started = true;
      component->Start();
    }
  }
  for (Component* component : _liveThisFrame)
    if (component->_live && component->_started && component->_hasUpdate) component->Update();
}

void Engine::DestroyPending() {
  auto pending = std::move(_pendingDestroy);
  _pendingDestroy.clear();
  if (!pending.empty()) MarkUpdateOrderStale();
  // An object under another pending object goes with it.
  auto hasPendingAncestor = [&](GameObject* object) {
    for (GameObject* up = object->parent(); up; up = up->parent())
      if (std::find(pending.begin(), pending.end(), up) != pending.end()) return true;
    return false;
  };
  // Picked before anything is deleted, as the check walks parent pointers. With A and its child B
  // both queued, only A is kept here.
  std::vector<GameObject*> tops;
  for (GameObject* object : pending)
    if (!hasPendingAncestor(object)) tops.push_back(object);
  for (GameObject* object : tops) {
    // The hooks run while the tree is still whole; only then is the object released by its owner.
    object->DestroyComponents();
    if (GameObject* parent = object->parent()) {
      auto& siblings = parent->_children;
      std::erase_if(siblings, [object](const auto& child) { return child.get() == object; });
    } else {
      object->scene().TakeRoot(*object);  // the returned owner deletes it here
    }
  }
}

}  // namespace pb
