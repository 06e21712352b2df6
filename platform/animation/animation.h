#pragma once
// The clip player of a scene object: holds named clips and plays one at a time, advancing it by the
// frame's game time. A clip that plays once is left at its last frame and stops; a looping clip plays
// until stopped or replaced.
//
//   auto& animation = object.AddComponent<Animation>();
//   BindTransform(animation.bindings(), object.transform());
//   animation.AddClip(PopClip());
//   animation.Play("Pop");
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/property_bindings.h"
#include "platform/component.h"

namespace pb {

class Animation : public Component {
 public:
  PropertyBindings& bindings() { return _bindings; }

  // Adds the clip, or replaces the clip of the same name (stopping it when it is playing).
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;

  // Starts the named clip from its beginning and writes its first frame at once; a clip already playing
  // is replaced. An unknown name is logged and plays nothing (returns false).
  bool Play(std::string_view name);
  void Stop() { _playing.reset(); }
  bool IsPlaying() const { return _playing.has_value(); }
  bool IsPlaying(std::string_view name) const;
  // Writes the named clip's values at `time` without playing it.
  void Sample(std::string_view name, float time);

  // Multiplies the game time that advances the playing clip.
  float speed = 1;

  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  void Write(const AnimationClip& clip, float time);

  struct Playing {
    std::size_t clip;
    float time;
  };
  PropertyBindings _bindings;
  std::vector<AnimationClip> _clips;
  std::optional<Playing> _playing;
  std::vector<std::string> _reportedMissing;  // properties logged once as unbound
};

}  // namespace pb
