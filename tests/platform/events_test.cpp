#include "platform/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pb {
namespace {

TEST(Event, RaisesInSubscriptionOrderWithArguments) {
  Event<int, std::string> event;
  std::vector<std::string> calls;
  auto a = event.Subscribe([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
  auto b = event.Subscribe([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
  event.Raise(1, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Event, RaiseWithoutSubscribersDoesNothing) {
  Event<> event;
  event.Raise();
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Event, SubscriptionEndsWhenDestroyedOrDisconnected) {
  Event<> event;
  int calls = 0;
  {
    auto scoped = event.Subscribe([&] { ++calls; });
    event.Raise();
  }
  event.Raise();
  auto kept = event.Subscribe([&] { ++calls; });
  kept.Disconnect();
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(kept.Connected());
}

TEST(Event, HandlerRemovedDuringRaiseIsNotCalledAfterwards) {
  Event<> event;
  std::vector<char> calls;
  Subscription second;
  auto first = event.Subscribe([&] {
    calls.push_back('1');
    second.Disconnect();
  });
  second = event.Subscribe([&] { calls.push_back('2'); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<char>{'1', '1'}));
}

TEST(Event, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
  Event<> event;
  std::vector<char> calls;
  Subscription late;
  auto first = event.Subscribe([&] {
    calls.push_back('1');
    if (!late.Connected()) late = event.Subscribe([&] { calls.push_back('L'); });
  });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<char>{'1', '1', 'L'}));
}

TEST(Event, HandlerMayUnsubscribeItself) {
  Event<> event;
  int calls = 0;
  Subscription self;
  self = event.Subscribe([&] {
    ++calls;
    self.Disconnect();
  });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
  Subscription orphan;
  {
    Event<> event;
    orphan = event.Subscribe([] {});
  }
  EXPECT_FALSE(orphan.Connected());
  orphan.Disconnect();
}

}  // namespace
}  // namespace pb
