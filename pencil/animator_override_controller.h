#pragma once
// A per-pencil set of clips for the pencil's clip player: each pair puts the override clip in the place
// of the base clip of that name, so the player's states keep their names and play the pencil's own motion.
#include <memory>
#include <utility>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace pb {

class Animation;

struct AnimatorOverrideController {
  using ClipPair = std::pair<std::shared_ptr<const AnimationClip>, std::shared_ptr<const AnimationClip>>;
  std::vector<ClipPair> overrides;  // (base clip, override clip), in authored order

  // Makes this the clip set of `animator`: every pair's override clip under its base clip's name.
  void ApplyTo(Animation& animator) const;
};

// The configuration asset of the pencil's animation overrides, and the service that hands it out.
struct AnimatorOverridesConfig {
  AnimatorOverrideController ParentOverrideController;
};

class BaseAnimatorOverridesService {
 public:
  explicit BaseAnimatorOverridesService(AnimatorOverridesConfig config) : _config(std::move(config)) {}
  const AnimatorOverridesConfig& AnimatorOverrides() const { return _config; }

 private:
  AnimatorOverridesConfig _config;
};

}  // namespace pb
