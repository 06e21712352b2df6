#pragma once
// A behaviour attached to a scene object, with the engine's lifecycle hooks.
#include <type_traits>

#include "platform/routine.h"

namespace pb {

class Container;
class Engine;
class GameObject;
class Component;

// Whether a component type has a Start or an Update of its own: the engine's frame visits only those.
// A hook it cannot see from here (private, protected or overloaded) counts as its own.
template <class T>
constexpr bool kHasOwnStart = !requires {
  requires std::is_same_v<decltype(&T::Start), void (Component::*)()>;
};
template <class T>
constexpr bool kHasOwnUpdate = !requires {
  requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *_gameObject; }
  Engine& engine() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Step-wise routines owned by this component; they stop when its object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Hooks, in the order the engine calls them.
  virtual void Inject(Container& /*container*/) {}  // once, when created through the container
  virtual void OnCreate() {}                        // once, when first active
  virtual void OnEnable() {}
  virtual void Start() {}   // once, before its first Update
  virtual void Update() {}  // every frame while active and enabled
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _live = false;  // OnEnable has run without a matching OnDisable
  bool _hasStart = true;
  bool _hasUpdate = true;
};

}  // namespace pb
