#pragma once
// A scene object: a node of the scene tree with a transform, a layer, an active flag and components.
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/transform.h"

namespace pb {

class Engine;
class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene& scene() const { return *_scene; }
  Engine& engine() const;

  GameObject* parent() const { return _parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
  GameObject& CreateChild(std::string name);
  // Moves this object under another parent (null: a root of its scene), keeping its local values.
  void SetParent(GameObject* newParent);

  bool activeSelf() const { return _activeSelf; }
  // Active itself, under active parents, and not being destroyed; kept up to date as those change.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool IsDestroyed() const { return _destroyRequested; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    Component& base = *component;
    base._hasStart = kHasOwnStart<T>;
    base._hasUpdate = kHasOwnUpdate<T>;
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components)
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components)
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
  }

  // Depth first, this object first, children in their order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitConst([&](const GameObject& object) {
      if (!includeInactive && !object.activeInHierarchy()) return;
      for (auto* component : object.GetComponents<T>()) found.push_back(component);
    });
    return found;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // Depth first over this object and everything under it.
  void Visit(const std::function<void(GameObject&)>& visitor);
  void VisitConst(const std::function<void(const GameObject&)>& visitor) const;

  GameObject* FindChild(std::string_view name) const;

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  // Works out activeInHierarchy again for this object and, where it changed, everything under it. It runs
  // no hooks, so the hooks see every object's final state.
  void UpdateActiveInHierarchy();
  // Runs the activation hooks of components whose live state differs from what it should be.
  void RefreshLiveState();
  void DestroyComponents();

  Scene* _scene;
  std::string _name;
  Transform _transform;
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _destroyRequested = false;
  bool _activeInHierarchy = true;
  int _layer = 0;
};

}  // namespace pb
