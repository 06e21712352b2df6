// The system's network against loopback only: replies, refusals, bad address strings and the release of
// the socket. No test here sends anything beyond this machine.
#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/error_log.h"
#include "platform/net/network.h"
#include "platform/net/system_network.h"

namespace pb {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

// Polls like the game does, once per "frame", until the request is done; loopback answers at once, so
// the bound is only a guard against a hang.
bool PollUntilDone(const PingRequest& ping) {
  for (long polls = 0; polls < 10'000'000; ++polls) {
    if (ping.isDone()) return true;
    std::this_thread::yield();
  }
  return false;
}

// A loopback TCP socket on a port of the system's choosing; listening or merely bound (then closed, so
// that a connection attempt is refused).
class LoopbackPort {
 public:
  explicit LoopbackPort(bool listening) : _fd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    EXPECT_EQ(::bind(_fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    _port = ntohs(address.sin_port);
    if (listening) {
      EXPECT_EQ(::listen(_fd, 32), 0);
    } else {
      ::close(_fd);
      _fd = -1;
    }
  }
  LoopbackPort(const LoopbackPort&) = delete;
  LoopbackPort& operator=(const LoopbackPort&) = delete;
  ~LoopbackPort() {
    if (_fd >= 0) ::close(_fd);
  }
  std::uint16_t port() const { return _port; }

 private:
  int _fd;
  std::uint16_t _port = 0;
};

int OpenDescriptors() {
  int count = 0;
  if (DIR* folder = ::opendir("/proc/self/fd")) {
    while (::readdir(folder) != nullptr) ++count;
    ::closedir(folder);
  }
  return count;
}

TEST(SystemNetworkTest, LoopbackAnswersTheGamesPing) {
  // ICMP where the system allows this process, else the TCP attempt, which loopback answers or refuses.
  auto network = OpenSystemNetwork();
  auto ping = network->StartPing(kLoopback);
  ASSERT_TRUE(PollUntilDone(*ping));
  EXPECT_GT(ping->time(), 0);
}

struct TcpCase {
  const char* name;
  bool listening;
};

class SystemNetworkTcpTest : public ::testing::TestWithParam<TcpCase> {};

// The TCP attempt counts both a completed connection and a refusal as the address answering.
TEST_P(SystemNetworkTcpTest, AnyAnswerIsAReply) {
  LoopbackPort target(GetParam().listening);
  auto network = OpenSystemNetwork({.useIcmp = false, .tcpPort = target.port()});
  auto ping = network->StartPing(kLoopback);
  ASSERT_TRUE(PollUntilDone(*ping));
  EXPECT_GT(ping->time(), 0);
  EXPECT_TRUE(ping->isDone()) << "a finished ping stays finished";
  EXPECT_GT(ping->time(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, SystemNetworkTcpTest,
                         ::testing::Values(TcpCase{"accepted", true}, TcpCase{"refused", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SystemNetworkTest, BadAddressesFinishAtOnceWithoutReplyAndAreLoggedOnce) {
  const std::vector<std::string> bad = {"",          "localhost", "127.0.0",   "127.0.0.1.5",
                                        "256.0.0.1", "::1",       " 127.0.0.1"};
  for (const bool icmp : {true, false}) {
    auto network = OpenSystemNetwork({.useIcmp = icmp});
    for (const std::string& address : bad) {
      SCOPED_TRACE("\"" + address + "\", icmp " + std::to_string(icmp));
      ErrorLogCapture log;
      for (int attempt = 0; attempt < 2; ++attempt) {
        auto ping = network->StartPing(address);
        EXPECT_TRUE(ping->isDone());
        EXPECT_EQ(ping->time(), -1);
      }
      EXPECT_EQ(log.Count("\"" + address + "\" is not a numeric IPv4 address"), 1);
    }
  }
}

TEST(SystemNetworkTest, ARequestReleasesItsSocketWhenDestroyed) {
  LoopbackPort target(true);
  for (const bool icmp : {true, false}) {
    SCOPED_TRACE(icmp ? "icmp first" : "tcp only");
    auto network = OpenSystemNetwork({.useIcmp = icmp, .tcpPort = target.port()});
    const int before = OpenDescriptors();
    {
      std::vector<std::unique_ptr<PingRequest>> unfinished;
      for (int i = 0; i < 8; ++i) unfinished.push_back(network->StartPing(kLoopback));
      auto finished = network->StartPing(kLoopback);
      ASSERT_TRUE(PollUntilDone(*finished));
    }
    EXPECT_EQ(OpenDescriptors(), before);
  }
}

TEST(SystemNetworkTest, PingsOneAfterAnotherEachGetTheirOwnReply) {
  auto network = OpenSystemNetwork();
  for (int i = 0; i < 3; ++i) {
    auto ping = network->StartPing(kLoopback);
    ASSERT_TRUE(PollUntilDone(*ping)) << "ping " << i;
    EXPECT_GT(ping->time(), 0) << "ping " << i;
  }
}

// A hand-made interface list as the system reports it: one entry per interface and address family.
class InterfaceList {
 public:
  struct Entry {
    const char* name;
    int family;  // AF_INET, AF_INET6 or AF_PACKET (the link itself, without an IP address)
    bool up;
    bool loopback = false;
  };

  explicit InterfaceList(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
      sockaddr& address = _addresses.emplace_back();
      address.sa_family = static_cast<sa_family_t>(entry.family);
      ifaddrs& node = _nodes.emplace_back();
      node.ifa_name = const_cast<char*>(entry.name);
      unsigned flags = 0;
      if (entry.up) flags |= IFF_UP | IFF_RUNNING;
      if (entry.loopback) flags |= IFF_LOOPBACK;
      node.ifa_flags = flags;
      node.ifa_addr = &address;
    }
    for (std::size_t i = 0; i + 1 < _nodes.size(); ++i) _nodes[i].ifa_next = &_nodes[i + 1];
  }
  const ifaddrs* head() const { return _nodes.empty() ? nullptr : &_nodes.front(); }

 private:
  std::deque<sockaddr> _addresses;  // stable addresses while growing
  std::deque<ifaddrs> _nodes;
};

struct ReachabilityCase {
  const char* name;
  std::vector<InterfaceList::Entry> interfaces;
  NetworkReachability expected;
};

class ReachabilityTest : public ::testing::TestWithParam<ReachabilityCase> {};

TEST_P(ReachabilityTest, ReadsTheInterfacesThatAreUp) {
  const InterfaceList list(GetParam().interfaces);
  EXPECT_EQ(ReachabilityOfInterfaces(list.head()), GetParam().expected);
}

using Reach = NetworkReachability;
INSTANTIATE_TEST_SUITE_P(
    Interfaces, ReachabilityTest,
    ::testing::Values(
        ReachabilityCase{"none", {}, Reach::NotReachable},
        ReachabilityCase{
            "loopbackOnly", {{"lo", AF_INET, true, true}, {"lo", AF_INET6, true, true}}, Reach::NotReachable},
        ReachabilityCase{
            "wifiDown", {{"lo", AF_INET, true, true}, {"wlan0", AF_INET, false}}, Reach::NotReachable},
        ReachabilityCase{"linkWithoutAddress", {{"eth0", AF_PACKET, true}}, Reach::NotReachable},
        ReachabilityCase{"wifiUp",
                         {{"lo", AF_INET, true, true}, {"wlan0", AF_INET, true}},
                         Reach::ReachableViaLocalAreaNetwork},
        ReachabilityCase{"ipv6Only", {{"eth0", AF_INET6, true}}, Reach::ReachableViaLocalAreaNetwork},
        ReachabilityCase{
            "mobileDataOnly", {{"rmnet_data0", AF_INET, true}}, Reach::ReachableViaCarrierDataNetwork},
        ReachabilityCase{"mobileDataThenWifi",
                         {{"rmnet0", AF_INET, true}, {"wlan0", AF_INET, true}},
                         Reach::ReachableViaLocalAreaNetwork},
        ReachabilityCase{"wifiDownMobileUp",
                         {{"wlan0", AF_INET, false}, {"ccmni0", AF_INET6, true}},
                         Reach::ReachableViaCarrierDataNetwork}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pb
