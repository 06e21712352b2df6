/*
 * Owns a scene's root objects and passes whole object trees between owners: TakeRoot gives one up,
 * or returns null for an object that is not a root, and AdoptRoot takes one in.
 */
#include "platform/scene.h"

#include <algorithm>

namespace pb {

Scene::~Scene() { _roots.clear(); }

GameObject& Scene::CreateObject(std::string name) {
  _roots.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& created = *_roots.back();
  created.RefreshLiveState();
  return created;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
  auto it =
      std::find_if(_roots.begin(), _roots.end(), [&](const auto& root) { return root.get() == &object; });
  if (it == _roots.end()) return nullptr;
  auto taken = std::move(*it);
  _roots.erase(it);
  return taken;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
  object->Visit([this](GameObject& each) { each._scene = this; });
  _roots.push_back(std::move(object));
}

void Scene::DestroyAll() {
  // Indexed, because a root added during the loop may reallocate the vector.
  for (std::size_t i = 0; i < _roots.size(); ++i) _roots[i]->DestroyComponents();
  _roots.clear();
}

}  // namespace pb
