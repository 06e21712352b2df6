#pragma once
// Whether the device is online: a ping of the configured address with a time-out, and the system's
// reachability as the answer when the ping finishes without a reply time. Also the two events through
// which a failed advertisement request tells the player why.
#include <functional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/routine.h"

namespace pb {

class Engine;
class Network;

class ConnectionService {
 public:
  using ResultCallback = std::function<void(bool connected)>;

  // Seconds a ping is waited for when the caller passes 0 or less.
  static constexpr float Ping_Timeout = 1.5f;

  // `pingAddress`: the numeric address pinged (a build setting).
  ConnectionService(Engine& engine, Network& network, std::string pingAddress);
  ConnectionService(const ConnectionService&) = delete;
  ConnectionService& operator=(const ConnectionService&) = delete;
  ~ConnectionService();

  // Starts the check at once and returns; `callback` gets the result in a later frame.
  void CheckConnection(ResultCallback callback, float pingTimeout);
  // The same check as a routine for a caller that runs it and waits for it.
  Routine CheckConnectionState(ResultCallback callback, float pingTimeout);

  // A rewarded advertisement did not arrive in time.
  Event<> OnBadConnectionCalled;
  // A rewarded advertisement was refused because the device is offline.
  Event<> OnNoConnectionCalled;

  bool inProcess = false;

 private:
  Routine PingRoutine(ResultCallback callback, float pingTimeout);

  Engine& _engine;
  Network& _network;
  std::string _pingAddress;
  // Checks started by CheckConnection, stopped with the service so none outlives it.
  std::vector<RoutineId> _started;
};

}  // namespace pb
