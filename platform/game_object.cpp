/*
 * Keeps a tree of objects, each owning its children and components, and works out which components
 * are live. A change runs in two passes: UpdateActiveInHierarchy first settles the active flags
 * down the tree, then RefreshLiveState compares them with each component's state and runs the
 * hooks that are due. Hooks therefore see flags that are already up to date across the subtree.
 * Removal is split as well: DestroyComponents runs the last hooks, and the destructor only frees.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene.h"

namespace pb {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
  // Children go before this object's own components, whatever order the fields are declared in.
  _children.clear();
  _components.clear();
}

Engine& GameObject::engine() const { return _scene->engine(); }

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(*_scene, std::move(name));
  child->_parent = this;
  // Copying the flag is enough: the new child has no components whose hooks could be due.
  child->_activeInHierarchy = _activeInHierarchy;
  child->_layer = _layer;
  GameObject& created = *child;
  _children.push_back(std::move(child));
  return created;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == _parent) return;
  assert(newParent != this && "an object cannot be its own parent");
  // Holds ownership between the old owner and the new one, so the object is not deleted on the
  // way.
  std::unique_ptr<GameObject> self;
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& child) { return child.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = _scene->TakeRoot(*this);
  }
  _parent = newParent;
  engine().MarkUpdateOrderStale();
  if (newParent) {
    // The whole subtree changes scene, since engine() and the queue filter in Engine::ReplaceScene
    // go by each object's own scene.
    Visit([scene = newParent->_scene](GameObject& object) { object._scene = scene; });
    newParent->_children.push_back(std::move(self));
  } else {
    _scene->AdoptRoot(std::move(self));
  }
  UpdateActiveInHierarchy();
  RefreshLiveState();
}

void GameObject::UpdateActiveInHierarchy() {
  const bool active = _activeSelf && !_destroyRequested && (!_parent || _parent->_activeInHierarchy);
  if (active == _activeInHierarchy) return;  // then nothing under it changes either
  _activeInHierarchy = active;
  for (const auto& child : _children) child->UpdateActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  UpdateActiveInHierarchy();
  RefreshLiveState();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->_gameObject = this;
  if (component->_hasStart || component->_hasUpdate) engine().MarkUpdateOrderStale();
  _components.push_back(std::move(component));
  // On an active object OnCreate runs before Attach returns; otherwise it waits for the first
  // activation.
  RefreshLiveState();
}

void GameObject::RefreshLiveState() {
  const bool active = activeInHierarchy();
  // Indices, not iterators: hooks may add components or children.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* component = _components[i].get();
    // OnCreate needs only an active object, so disabled components get it too. The flag is set
    // first so that a nested refresh cannot run the hook twice.
    if (active && !component->_created) {
      component->_created = true;
      component->OnCreate();
    }
    // Asked again because OnCreate may have deactivated the object.
    const bool live = active && component->_enabled && activeInHierarchy();
    if (live && !component->_live) {
      component->_live = true;
      component->OnEnable();
    } else if (!live && component->_live) {
      component->_live = false;
      component->StopAllRoutines();
      component->OnDisable();
    }
  }
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshLiveState();
}

// Children come first. A component that was never created gets no OnDestroy. Nothing here stops a
// second OnDestroy, so an object must be covered by one call only, which DestroyPending ensures by
// starting from the topmost queued objects.
void GameObject::DestroyComponents() {
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->DestroyComponents();
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* component = _components[i].get();
    engine().routines().StopAll(component);
    if (component->_live) {
      component->_live = false;
      component->OnDisable();
    }
    if (component->_created) component->OnDestroy();
  }
}

void GameObject::Visit(const std::function<void(GameObject&)>& visitor) {
  visitor(*this);
  // The index loop also reaches children that the visitor appends.
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->Visit(visitor);
}

void GameObject::VisitConst(const std::function<void(const GameObject&)>& visitor) const {
  visitor(*this);
  for (const auto& child : _children) child->VisitConst(visitor);
}

// Looks at direct children only; the first of several with the same name wins.
GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : _children)
    if (child->_name == name) return child.get();
  return nullptr;
}

}  // namespace pb
