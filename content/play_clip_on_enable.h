#pragma once
// Plays one clip of an animation each time its object becomes active: a marker's hide animation replays
// wherever the marker was, by switching its object off and on again. Once the clip is over the object
// switches itself off, so a finished animation does not play again when a parent comes back on.
#include <string>
#include <utility>

#include "platform/component.h"

namespace pb {

class Animation;

class PlayClipOnEnable : public Component {
 public:
  PlayClipOnEnable(Animation& animation, std::string clip) : _animation(animation), _clip(std::move(clip)) {}

  void OnEnable() override;
  void Update() override;

 private:
  Animation& _animation;
  std::string _clip;
};

}  // namespace pb
