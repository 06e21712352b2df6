#pragma once
// A named clip: curves, each bound by name to a float property, sampled at a time.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animation_curve.h"

namespace pb {

class PropertyBindings;

enum class WrapMode { once = 0, loop = 1 };

class AnimationClip {
 public:
  struct Track {
    std::string property;
    AnimationCurve curve;
  };

  explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::once)
      : _name(std::move(name)), _wrapMode(wrapMode) {}

  // Adds or replaces the curve of one property.
  AnimationClip& SetCurve(std::string property, AnimationCurve curve);

  const std::string& name() const { return _name; }
  WrapMode wrapMode() const { return _wrapMode; }
  // The end of the longest curve.
  float length() const { return _length; }
  const std::vector<Track>& tracks() const { return _tracks; }

  // Writes every track's value at `time` (wrapped into the clip for looping clips). Returns the first
  // property that has no binding, or an empty view when all were written.
  std::string_view Sample(const PropertyBindings& bindings, float time) const;

 private:
  std::string _name;
  WrapMode _wrapMode;
  float _length = 0;
  std::vector<Track> _tracks;
};

}  // namespace pb
