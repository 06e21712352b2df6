/*
 * Starts one checking routine when a path begins and keeps it running until a check succeeds. The
 * flag checkingConnection spans the whole routine, so further path starts in that time add no
 * second one.
 */
#include "ui/block_no_connection_window.h"

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "services/connection_service.h"

namespace pb {

void BlockNoConnectionWindow::Inject(Container& container) {
  container.Construct(*this, &BlockNoConnectionWindow::Construct);
}

void BlockNoConnectionWindow::Construct(ClassicLevelService& levelService,
                                        ConnectionService& connectionService,
                                        RemoteConfigsService& remoteConfigsService) {
  classicLevelService = &levelService;
  _connectionService = &connectionService;
  _remoteConfigsService = &remoteConfigsService;
}

void BlockNoConnectionWindow::Start() {
  // The setting is read once, here. When it is off the object is deactivated and nothing is
  // subscribed.
  if (!_remoteConfigsService->BlockWhenNoInternet()) {
    gameObject().SetActive(false);
    return;
  }
  _subscriptions += classicLevelService->OnStartPath.Subscribe([this](BasePathItem&) { OnPathStarted(); });
}

void BlockNoConnectionWindow::OnDisable() { checkingConnection = false; }

void BlockNoConnectionWindow::OnPathStarted() {
  if (checkingConnection) return;
  checkingConnection = true;
  StartRoutine(CheckUntilOnline());
}

Routine BlockNoConnectionWindow::CheckUntilOnline() {
  bool connected = false;
  const auto answer = [&connected](bool result) { connected = result; };
  double checkStarted = engine().time().time;
  co_await _connectionService->CheckConnectionState(answer, kPathStartTimeout);
  while (!connected) {
    // From the second round on this is ignored, as the window is already shown or still fading in.
    Show();
    // A device without any network says "no" at once: re-check once a second, not every frame.
    const double untilNext = checkStarted + kRecheckTimeout - engine().time().time;
    if (untilNext > 0) co_await WaitSeconds{untilNext};
    checkStarted = engine().time().time;
    co_await _connectionService->CheckConnectionState(answer, kRecheckTimeout);
  }
  checkingConnection = false;
  // A plain Hide would be ignored if the window were still fading in, and would leave it covering
  // the game.
  HideDespiteTransition();
}

}  // namespace pb
