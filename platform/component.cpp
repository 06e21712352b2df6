/*
 * Forwards a component's requests to its object and engine. Routines are started with the
 * component as owner, which is the key StopAllRoutines uses, and each method here relies on
 * _gameObject being set.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace pb {

Engine& Component::engine() const { return _gameObject->engine(); }

void Component::SetEnabled(bool enabled) {
  // Returning early means RefreshLiveState runs only on a real change.
  if (_enabled == enabled) return;
  _enabled = enabled;
  _gameObject->RefreshLiveState();
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
  // Like a deactivated object, a disabled component's object starts nothing.
  if (!_gameObject->activeInHierarchy()) return {};
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }

void Component::StopAllRoutines() { engine().routines().StopAll(this); }

}  // namespace pb
