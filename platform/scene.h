#pragma once
// A scene: a named set of root objects. The engine keeps the current scene and a scene of objects
// that survive scene loads.
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"

namespace pb {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name) : _engine(engine), _name(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return _name; }
  Engine& engine() const { return _engine; }
  GameObject& CreateObject(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }

  // Finds the first component of the type in the scene, active objects only unless asked.
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& root : _roots)
      if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Engine;
  std::unique_ptr<GameObject> TakeRoot(GameObject& object);
  void AdoptRoot(std::unique_ptr<GameObject> object);
  void DestroyAll();

  Engine& _engine;
  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace pb
