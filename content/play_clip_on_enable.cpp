/*
 * Each enable starts the clip, and Update turns the object off on the first frame it finds the
 * clip no longer playing.
 */
#include "content/play_clip_on_enable.h"

#include "platform/animation/animation.h"
#include "platform/game_object.h"

namespace pb {

void PlayClipOnEnable::OnEnable() { _animation.Play(_clip); }

void PlayClipOnEnable::Update() {
  if (!_animation.IsPlaying(_clip)) gameObject().SetActive(false);
}

}  // namespace pb
