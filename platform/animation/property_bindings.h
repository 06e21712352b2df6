#pragma once
// Named float properties that animation clips write: one setter callback per property name.
//
//   bindings.Bind("alpha", [&group](float a) { group.alpha = a; });
//   BindTransform(bindings, object.transform());  // "localScale.x", "localPosition.y", ...
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pb {

class Transform;

class PropertyBindings {
 public:
  using Setter = std::function<void(float)>;

  // Adds or replaces the setter of `property`.
  void Bind(std::string property, Setter setter);
  bool Has(std::string_view property) const { return _setters.find(property) != _setters.end(); }
  // Calls the setter; false when the property is not bound.
  bool Set(std::string_view property, float value) const;

 private:
  std::map<std::string, Setter, std::less<>> _setters;
};

// Binds "localPosition.x/y/z", "localScale.x/y/z" and "localEulerZ" (degrees about the screen axis).
void BindTransform(PropertyBindings& bindings, Transform& transform);

}  // namespace pb
