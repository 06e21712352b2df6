#pragma once
// A group setting for an element and everything under it: opacity, whether its controls react, whether
// it takes the pointer at all. Nested groups multiply their alpha and combine their flags with "and".
#include "platform/component.h"

namespace pb {

class GameObject;

class CanvasGroup final : public Component {
 public:
  float alpha = 1;             // 0..1, multiplies the colour alpha of everything under the group
  bool interactable = true;    // false: buttons and sliders under the group do not react
  bool blocksRaycasts = true;  // false: the group and everything under it lets the pointer pass
};

// What the enabled groups on the object and above it make of it.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  friend constexpr bool operator==(GroupState, GroupState) = default;
};

GroupState ResolveGroups(const GameObject& object);

}  // namespace pb
