#include "platform/net/system_network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/error_log.h"

namespace pb {
namespace {

using Clock = std::chrono::steady_clock;

// A reply, however fast, is at least 1 ms: a time of 0 would read as "no reply".
int ElapsedMs(Clock::time_point since) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - since).count();
  return static_cast<int>(std::max<long long>(1, (micros + 999) / 1000));
}

class Socket {
 public:
  explicit Socket(int fd) : _fd(fd) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() {
    if (_fd >= 0) ::close(_fd);
  }
  int fd() const { return _fd; }
  void Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
  }

 private:
  int _fd;
};

// A ping that is over before it started (bad address, no socket, refused at once).
class FinishedPing final : public PingRequest {
 public:
  explicit FinishedPing(int time) : _time(time) {}
  bool isDone() const override { return true; }
  int time() const override { return _time; }

 private:
  int _time;
};

// A ping on a socket of its own, polled without blocking; the socket is closed once the answer is in.
class SocketPing : public PingRequest {
 public:
  int time() const override { return _time; }

 protected:
  explicit SocketPing(int fd) : _socket(fd), _sent(Clock::now()) {}
  void Finish(int time) const {
    _done = true;
    _time = time;
    _socket.Close();
  }

  mutable Socket _socket;
  Clock::time_point _sent;
  mutable bool _done = false;

 private:
  mutable int _time = -1;
};

// One ICMP echo request on an unprivileged datagram socket: the system fills in the identifier and the
// checksum and hands back only the replies meant for this socket.
class IcmpPing final : public SocketPing {
 public:
  IcmpPing(int fd, std::uint16_t sequence) : SocketPing(fd), _sequence(sequence) {}

  bool isDone() const override {
    if (_done) return true;
    std::array<unsigned char, 256> buffer{};
    for (;;) {
      const ssize_t got = ::recv(_socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
        if (errno == EINTR) continue;
        Finish(-1);  // the system reported an error for this echo: no reply time
        return true;
      }
      if (static_cast<std::size_t>(got) < sizeof(icmphdr)) continue;
      icmphdr reply{};
      std::memcpy(&reply, buffer.data(), sizeof(reply));
      if (reply.type == ICMP_ECHOREPLY && ntohs(reply.un.echo.sequence) == _sequence) {
        Finish(ElapsedMs(_sent));
        return true;
      }
    }
  }

 private:
  std::uint16_t _sequence;
};

// A non-blocking connection attempt: a completed connection or a refusal both prove the address answered.
class TcpPing final : public SocketPing {
 public:
  explicit TcpPing(int fd) : SocketPing(fd) {}

  bool isDone() const override {
    if (_done) return true;
    pollfd entry{_socket.fd(), POLLOUT, 0};
    if (::poll(&entry, 1, 0) <= 0) return false;
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(_socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    Finish(error == 0 || error == ECONNREFUSED ? ElapsedMs(_sent) : -1);
    return true;
  }
};

bool IsCarrierInterface(std::string_view name) {
  for (const std::string_view prefix : {"rmnet", "wwan", "ccmni", "pdp"}) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

class SystemNetwork final : public Network {
 public:
  explicit SystemNetwork(const SystemNetworkOptions& options)
      : _options(options), _icmpAllowed(options.useIcmp) {}

  std::unique_ptr<PingRequest> StartPing(const std::string& address) override {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
      ReportBadAddress(address);
      return std::make_unique<FinishedPing>(-1);
    }
    if (_icmpAllowed) {
      if (auto ping = StartIcmp(target)) return ping;
    }
    return StartTcp(target);
  }

  NetworkReachability Reachability() const override {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    const NetworkReachability reachability = ReachabilityOfInterfaces(list);
    ::freeifaddrs(list);
    return reachability;
  }

 private:
  std::unique_ptr<PingRequest> StartIcmp(const sockaddr_in& target) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
      // Not allowed for this process's group (or not built into the system): the TCP attempt from now on.
      _icmpAllowed = false;
      return nullptr;
    }
    const std::uint16_t sequence = ++_sequence;
    icmphdr echo{};
    echo.type = ICMP_ECHO;
    echo.un.echo.sequence = htons(sequence);
    auto ping = std::make_unique<IcmpPing>(fd, sequence);
    if (::sendto(fd, &echo, sizeof(echo), 0, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) <
        0) {
      return std::make_unique<FinishedPing>(-1);  // no route, no network: over at once without a reply
    }
    return ping;
  }

  std::unique_ptr<PingRequest> StartTcp(sockaddr_in target) const {
    target.sin_port = htons(_options.tcpPort);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::make_unique<FinishedPing>(-1);
    auto ping = std::make_unique<TcpPing>(fd);
    const auto sent = Clock::now();
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0 ||
        errno == ECONNREFUSED) {
      return std::make_unique<FinishedPing>(ElapsedMs(sent));
    }
    if (errno != EINPROGRESS && errno != EINTR) return std::make_unique<FinishedPing>(-1);
    return ping;
  }

  void ReportBadAddress(const std::string& address) {
    if (!_reportedAddresses.insert(address).second) return;
    LogError("network: the ping address \"" + address + "\" is not a numeric IPv4 address; no ping is sent");
  }

  SystemNetworkOptions _options;
  bool _icmpAllowed;
  std::uint16_t _sequence = 0;
  std::set<std::string, std::less<>> _reportedAddresses;
};

}  // namespace

NetworkReachability ReachabilityOfInterfaces(const ifaddrs* list) {
  auto best = NetworkReachability::NotReachable;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_name == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    if (!IsCarrierInterface(entry->ifa_name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    best = NetworkReachability::ReachableViaCarrierDataNetwork;
  }
  return best;
}

std::unique_ptr<Network> OpenSystemNetwork(const SystemNetworkOptions& options) {
  return std::make_unique<SystemNetwork>(options);
}

std::unique_ptr<Network> OpenSystemNetwork() { return OpenSystemNetwork(SystemNetworkOptions{}); }

}  // namespace pb
