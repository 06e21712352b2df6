/*
 * Connects the connection service's two failure events to their pop-ups. Injection and both pop-up
 * pointers must be in place before OnCreate, which uses them all.
 */
#include "ui/connection_windows.h"

#include <cassert>

#include "platform/container.h"
#include "services/connection_service.h"
#include "ui/connection_pop_up.h"

namespace pb {

void ConnectionWindows::Inject(Container& container) {
  container.Construct(*this, &ConnectionWindows::Construct);
}

void ConnectionWindows::Construct(ConnectionService& connectionService) {
  _connectionService = &connectionService;
}

void ConnectionWindows::OnCreate() {
  assert(noConnectionWindow != nullptr && badConnectionWindow != nullptr &&
         "the connection windows need both pop-ups");
  assert(_connectionService != nullptr && "the connection windows are created through the container");
  _subscriptions +=
      _connectionService->OnBadConnectionCalled.Subscribe([this] { badConnectionWindow->Show(); });
  _subscriptions +=
      _connectionService->OnNoConnectionCalled.Subscribe([this] { noConnectionWindow->Show(); });
  // Both pop-ups start hidden and come up only through the events subscribed above.
  noConnectionWindow->Hide();
  badConnectionWindow->Hide();
}

}  // namespace pb
