/*
 * Both level services drive the same banner, and the subscriptions go into a bag this component
 * owns, since their handlers capture `this`.
 */
#include "content/win_spreading_binding.h"

#include "content/win_spreading_controller.h"
#include "levels/i_level_service.h"

namespace pb {

void WinSpreadingBinding::OnCreate() {
  for (ILevelService* service : {&_classicLevelService, &_largeLevelsService}) {
    _subscriptions += service->OnLevelWon.Subscribe([this] { _banner.Play(); });
    _subscriptions += service->OnResetDataBetweenLevels.Subscribe([this] { _banner.Hide(); });
  }
}

}  // namespace pb
