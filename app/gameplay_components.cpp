#include "app/gameplay_components.h"

#include "platform/game_object.h"

namespace pb {

void GameplayComponents::OnCreate() { _borderEnds = &gameObject().CreateChild("BorderEndsController"); }

void GameplayComponents::ChangeBehaviour(LevelMode mode) {
  _borderEnds->SetActive(mode == LevelMode::classic);
}

}  // namespace pb
