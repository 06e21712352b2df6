/*
 * Keeps a table from property names to setters and pushes floats through it; BindTransform fills
 * the table with setters that write straight into one transform.
 */
#include "platform/animation/property_bindings.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/transform.h"

namespace pb {

void PropertyBindings::Bind(std::string property, Setter setter) {
  assert(setter && "binding a property to an empty setter");
  _setters.insert_or_assign(std::move(property), std::move(setter));
}

bool PropertyBindings::Set(std::string_view property, float value) const {
  const auto found = _setters.find(property);
  if (found == _setters.end()) return false;
  found->second(value);
  return true;
}

void BindTransform(PropertyBindings& bindings, Transform& transform) {
  // The setters keep this raw pointer, so the transform must stay at its address for as long as
  // they can be called.
  Transform* t = &transform;
  bindings.Bind("localPosition.x", [t](float v) { t->localPosition.x = v; });
  bindings.Bind("localPosition.y", [t](float v) { t->localPosition.y = v; });
  bindings.Bind("localPosition.z", [t](float v) { t->localPosition.z = v; });
  bindings.Bind("localScale.x", [t](float v) { t->localScale.x = v; });
  bindings.Bind("localScale.y", [t](float v) { t->localScale.y = v; });
  bindings.Bind("localScale.z", [t](float v) { t->localScale.z = v; });
  bindings.Bind("localEulerZ", [t](float degrees) {
    // Half the angle in radians: 90 degrees gives pi/4, so the last two components are both about
    // 0.707.
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    t->localRotation = Quaternion{0, 0, std::sin(half), std::cos(half)};
  });
}

}  // namespace pb
