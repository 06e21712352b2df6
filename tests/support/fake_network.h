#pragma once
// A network whose answers a test sets: pings that reply, never reply, or finish without a reply time,
// and the system's reachability.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/network.h"

namespace pb::test {

class FakeNetwork final : public Network {
 public:
  enum class PingAnswer { reply, silence, noReplyTime };

  // Polls of isDone() a ping takes before it is done (the check polls once per frame); silence never
  // finishes. Changing `answer` also changes the pings already in flight.
  int pollsToAnswer = 2;
  PingAnswer answer = PingAnswer::reply;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;

  // Addresses pinged so far and how many pings are still held (not released) by their callers.
  std::vector<std::string> pinged;
  int LivePings() const { return *_live; }

  std::unique_ptr<PingRequest> StartPing(const std::string& address) override {
    pinged.push_back(address);
    return std::make_unique<Request>(*this, pollsToAnswer, _live);
  }
  NetworkReachability Reachability() const override { return reachability; }

 private:
  class Request final : public PingRequest {
   public:
    Request(const FakeNetwork& network, int polls, std::shared_ptr<int> live)
        : _network(network), _pollsLeft(polls), _live(std::move(live)) {
      ++*_live;
    }
    ~Request() override { --*_live; }
    bool isDone() const override {
      if (_network.answer == PingAnswer::silence) return false;
      if (_pollsLeft > 0) --_pollsLeft;
      return _pollsLeft == 0;
    }
    int time() const override { return _pollsLeft == 0 && _network.answer == PingAnswer::reply ? 12 : -1; }

   private:
    const FakeNetwork& _network;
    mutable int _pollsLeft;
    std::shared_ptr<int> _live;
  };

  std::shared_ptr<int> _live = std::make_shared<int>(0);
};

}  // namespace pb::test
