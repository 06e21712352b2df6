/*
 * Answers whether the device is online by polling one ping per frame until it finishes or its
 * deadline passes. Both public entry points run the same PingRoutine; CheckConnection also records
 * the routine's id so the destructor can stop it.
 */
#include "services/connection_service.h"

#include <memory>
#include <utility>

#include "platform/engine.h"
#include "platform/net/network.h"
#include "platform/routine_scheduler.h"

namespace pb {

ConnectionService::ConnectionService(Engine& engine, Network& network, std::string pingAddress)
    : _engine(engine), _network(network), _pingAddress(std::move(pingAddress)) {}

ConnectionService::~ConnectionService() {
  for (const RoutineId id : _started) _engine.routines().Stop(id);
}

void ConnectionService::CheckConnection(ResultCallback callback, float pingTimeout) {
  auto& routines = _engine.routines();
  // Finished checks are dropped here, so the list does not grow with each call.
  std::erase_if(_started, [&routines](RoutineId id) { return !routines.IsRunning(id); });
  const RoutineId id = routines.Start(nullptr, PingRoutine(std::move(callback), pingTimeout));
  if (routines.IsRunning(id)) _started.push_back(id);
}

// This routine is not in _started: the caller must not run it beyond the service's life, because
// it uses the service's members.
Routine ConnectionService::CheckConnectionState(ResultCallback callback, float pingTimeout) {
  return PingRoutine(std::move(callback), pingTimeout);
}

Routine ConnectionService::PingRoutine(ResultCallback callback, float pingTimeout) {
  const float timeout = pingTimeout > 0 ? pingTimeout : Ping_Timeout;
  std::unique_ptr<PingRequest> ping = _network.StartPing(_pingAddress);
  // With pingTimeout 0 and a start at 10.0 the deadline is 11.5, and an answer first seen at 11.5
  // is reported as false.
  const double deadline = _engine.time().time + timeout;
  for (;;) {
    // A late answer does not count: the deadline is checked before the ping.
    if (_engine.time().time >= deadline) {
      ping.reset();
      if (callback) callback(false);
      co_return;
    }
    if (ping->isDone()) break;
    co_await NextFrame{};
  }
  // A network that swallows pings still counts as online when the system reports a connection.
  const bool connected = ping->time() > 0 || _network.Reachability() != NetworkReachability::NotReachable;
  ping.reset();
  if (callback) callback(connected);
}

}  // namespace pb
