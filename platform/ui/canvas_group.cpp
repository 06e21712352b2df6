/*
 * Combines the enabled CanvasGroups over an object into one state. ApplyGroups handles a single
 * object, so a walk can carry the state downwards; ResolveGroups climbs to the root and then
 * applies it from the top down.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui/canvas_walk.h"

namespace pb {

GroupState ApplyGroups(GroupState state, const GameObject& object) {
  for (const auto& component : object.components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
    if (group == nullptr || !group->enabled()) continue;
    // Clamped per group, so an alpha of 2 cannot make up for a parent's 0.5.
    state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
  return state;
}

GroupState ResolveGroups(const GameObject& object) {
  std::vector<const GameObject*> path;
  for (const GameObject* at = &object; at != nullptr; at = at->parent()) path.push_back(at);
  GroupState state;
  for (auto it = path.rbegin(); it != path.rend(); ++it) state = ApplyGroups(state, **it);
  return state;
}

}  // namespace pb
