/*
 * Plays named clips by sampling them into the object's property bindings. Play records the clip's
 * index and a time of 0, Update advances that time and writes the values, and Stop clears the
 * record. Sample goes through the same Write but leaves the playing state alone.
 */
#include "platform/animation/animation.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/game_object.h"

namespace pb {

void Animation::AddClip(AnimationClip clip) {
  for (std::size_t i = 0; i < _clips.size(); ++i) {
    if (_clips[i].name() != clip.name()) continue;
    // The playing record holds an index, so without the stop the old time would carry on in the
    // new clip.
    if (_playing && _playing->clip == i) Stop();
    _clips[i] = std::move(clip);
    return;
  }
  _clips.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const auto& clip : _clips)
    if (clip.name() == name) return &clip;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  const AnimationClip* clip = GetClip(name);
  if (clip == nullptr) {
    LogError("animation of " + gameObject().name() + ": no clip named " + std::string(name));
    Stop();
    return false;
  }
  // An index stays valid when AddClip makes the vector reallocate, which a pointer to the clip
  // would not.
  _playing = Playing{static_cast<std::size_t>(clip - _clips.data()), 0};
  Write(*clip, 0);
  return true;
}

bool Animation::IsPlaying(std::string_view name) const {
  return _playing && _clips[_playing->clip].name() == name;
}

void Animation::Sample(std::string_view name, float time) {
  if (const AnimationClip* clip = GetClip(name))
    Write(*clip, time);
  else
    LogError("animation of " + gameObject().name() + ": no clip named " + std::string(name));
}

void Animation::Update() {
  if (!_playing) return;
  const AnimationClip& clip = _clips[_playing->clip];
  _playing->time += engine().time().deltaTime * speed;
  // A frame may overshoot the end, so the last write uses the exact length: a clip of 0.25 at time
  // 0.26 is written at 0.25. A looping clip's time just keeps growing and is wrapped when sampled.
  if (clip.wrapMode() == WrapMode::once && _playing->time >= clip.length()) {
    Write(clip, clip.length());
    Stop();
    return;
  }
  Write(clip, _playing->time);
}

void Animation::Write(const AnimationClip& clip, float time) {
  const std::string_view missing = clip.Sample(_bindings, time);
  if (missing.empty()) return;
  // The list is shared by the object's clips, so a property reported for one clip is not logged
  // again for another.
  if (std::find(_reportedMissing.begin(), _reportedMissing.end(), missing) != _reportedMissing.end()) return;
  _reportedMissing.emplace_back(missing);
  LogError("animation of " + gameObject().name() + ": clip " + clip.name() + " sets the unbound property " +
           std::string(missing));
}

}  // namespace pb
