#pragma once
// The drawing helpers the pencil takes its line decorations from. The border-ends markers belong to the
// classic mode only.
#include "levels/level_mode.h"
#include "platform/component.h"

namespace pb {

class GameObject;

class GameplayComponents : public Component {
 public:
  void OnCreate() override;
  void ChangeBehaviour(LevelMode mode);
  GameObject* BorderEnds() const { return _borderEnds; }

 private:
  GameObject* _borderEnds = nullptr;
};

}  // namespace pb
