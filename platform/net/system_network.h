#pragma once
// The system's network with its choices open, for tests that force one ping path or check how interfaces
// are read. The game uses OpenSystemNetwork().
#include <cstdint>
#include <memory>

#include "platform/net/network.h"

struct ifaddrs;

namespace pb {

struct SystemNetworkOptions {
  // Try an unprivileged ICMP echo first; false goes straight to the TCP connection attempt.
  bool useIcmp = true;
  // The pinged address is a public DNS server, and DNS servers must answer on TCP port 53 too, so a
  // connection there gets an answer even where ICMP is filtered.
  std::uint16_t tcpPort = 53;
};

std::unique_ptr<Network> OpenSystemNetwork(const SystemNetworkOptions& options);

// Reachability from the system's interface list: a network interface that is up, is not loopback and has
// an IP address; a mobile data interface (by its name) counts as carrier data unless a local one is up.
NetworkReachability ReachabilityOfInterfaces(const ifaddrs* list);

}  // namespace pb
