/*
 * Keeps one curve per property name and writes their values through the bindings at a given time,
 * after wrapping the time for looping clips.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/property_bindings.h"

namespace pb {

AnimationClip& AnimationClip::SetCurve(std::string property, AnimationCurve curve) {
  auto same = std::find_if(_tracks.begin(), _tracks.end(),
                           [&property](const Track& track) { return track.property == property; });
  if (same != _tracks.end())
    same->curve = std::move(curve);
  else
    _tracks.push_back({std::move(property), std::move(curve)});
  // Recomputed from zero because a replacement curve may end earlier than the one it replaces.
  _length = 0;
  for (const Track& track : _tracks) _length = std::max(_length, track.curve.EndTime());
  return *this;
}

std::string_view AnimationClip::Sample(const PropertyBindings& bindings, float time) const {
  if (_wrapMode == WrapMode::loop && _length > 0) {
    // With a length of 2, time 5 becomes 1. fmod keeps the sign, so -0.5 stays -0.5 and the next
    // line lifts it to 1.5. A time equal to the length wraps to 0.
    time = std::fmod(time, _length);
    if (time < 0) time += _length;
  }
  // An unbound property does not end the loop; the remaining tracks are still written. The
  // returned view points into this clip's track.
  std::string_view missing;
  for (const Track& track : _tracks)
    if (!bindings.Set(track.property, track.curve.Evaluate(time)) && missing.empty())
      missing = track.property;
  return missing;
}

}  // namespace pb
