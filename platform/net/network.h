#pragma once
// The device's network as the game sees it: a ping of a numeric address and the system's own report of
// whether any network is reachable. The game only asks "is the device online?", never sends data.
#include <memory>
#include <string>

namespace pb {

// What the system reports about the device's connection.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// One ping in flight. Polled once per frame; released by destroying it.
class PingRequest {
 public:
  virtual ~PingRequest() = default;
  virtual bool isDone() const = 0;
  // The round trip in milliseconds once done; -1 when no reply came (or it is not done yet).
  virtual int time() const = 0;
};

class Network {
 public:
  virtual ~Network() = default;
  // Starts a ping of `address` (numeric IPv4) at once and never blocks.
  virtual std::unique_ptr<PingRequest> StartPing(const std::string& address) = 0;
  virtual NetworkReachability Reachability() const = 0;
};

// The system's network: an unprivileged ICMP echo where the system allows it, otherwise a TCP connection
// attempt to the address (any answer, even a refusal, is a reply); reachability from the interfaces that
// are up.
std::unique_ptr<Network> OpenSystemNetwork();

}  // namespace pb
