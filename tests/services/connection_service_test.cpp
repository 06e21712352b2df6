// The connection check on a controllable network: the answer of a ping, the system's reachability when it
// finishes without a reply time, the deadline, and the release of the ping.
#include "services/connection_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/engine.h"
#include "platform/frame_time.h"
#include "platform/routine_scheduler.h"
#include "tests/support/fake_network.h"

namespace pb {
namespace {

using test::FakeNetwork;
using Answer = FakeNetwork::PingAnswer;

constexpr const char* kAddress = "127.0.0.1";

class ConnectionServiceTest : public ::testing::Test {
 protected:
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  // Frames until the check has answered (at most `limit`).
  void FramesUntilAnswered(int limit = 600) {
    for (int i = 0; i < limit && !result; ++i) Frame();
  }
  ConnectionService::ResultCallback Record() {
    return [this](bool connected) {
      result = connected;
      answeredAt = engine.time().time;
    };
  }

  Engine engine;
  FakeNetwork network;
  std::optional<ConnectionService> service{std::in_place, engine, network, kAddress};
  std::optional<bool> result;
  double answeredAt = 0;
};

struct AnswerCase {
  const char* name;
  Answer answer;
  NetworkReachability reachability;
  bool connected;
};

class ConnectionServiceAnswerTest : public ConnectionServiceTest,
                                    public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConnectionServiceAnswerTest, AnswersFromThePingOrTheSystemAndReleasesThePing) {
  network.answer = GetParam().answer;
  network.reachability = GetParam().reachability;
  service->CheckConnection(Record(), 1);
  EXPECT_FALSE(result) << "the check answers in a later frame";
  FramesUntilAnswered();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, GetParam().connected);
  EXPECT_EQ(network.pinged, std::vector<std::string>{kAddress});
  EXPECT_EQ(network.LivePings(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConnectionServiceAnswerTest,
    ::testing::Values(
        // A reply is online whatever the system says.
        AnswerCase{"reply", Answer::reply, NetworkReachability::NotReachable, true},
        // A network that swallows pings is online when the system reports a connection.
        AnswerCase{"noReplyOnLocalNetwork", Answer::noReplyTime,
                   NetworkReachability::ReachableViaLocalAreaNetwork, true},
        AnswerCase{"noReplyOnCarrier", Answer::noReplyTime,
                   NetworkReachability::ReachableViaCarrierDataNetwork, true},
        AnswerCase{"noReplyUnreachable", Answer::noReplyTime, NetworkReachability::NotReachable, false},
        // Silence is offline at the deadline, even with a connection reported.
        AnswerCase{"silence", Answer::silence, NetworkReachability::ReachableViaLocalAreaNetwork, false}),
    [](const auto& param) { return std::string(param.param.name); });

struct TimeoutCase {
  const char* name;
  float pingTimeout;
  double expectedSeconds;
};

class ConnectionServiceTimeoutTest : public ConnectionServiceTest,
                                     public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(ConnectionServiceTimeoutTest, SilenceAnswersFalseAtTheDeadline) {
  network.answer = Answer::silence;
  Frame();
  const double start = engine.time().time;
  service->CheckConnection(Record(), GetParam().pingTimeout);
  FramesUntilAnswered();
  ASSERT_TRUE(result);
  EXPECT_FALSE(*result);
  EXPECT_GE(answeredAt - start, GetParam().expectedSeconds - 1e-4);
  EXPECT_LT(answeredAt - start, GetParam().expectedSeconds + FrameTime::kFrameStep);
  EXPECT_EQ(network.LivePings(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Timeouts, ConnectionServiceTimeoutTest,
    ::testing::Values(TimeoutCase{"zeroMeansDefault", 0, ConnectionService::Ping_Timeout},
                      TimeoutCase{"negativeMeansDefault", -1, ConnectionService::Ping_Timeout},
                      TimeoutCase{"short", 0.25f, 0.25}, TimeoutCase{"long", 5, 5}),
    [](const auto& param) { return std::string(param.param.name); });

// The ping would answer in the frame the deadline is reached: too late, the deadline comes first.
TEST_F(ConnectionServiceTest, TheDeadlineIsCheckedBeforeThePingsAnswer) {
  for (const auto& [step, expected] : {std::pair{0.4f, true}, std::pair{0.5f, false}}) {
    SCOPED_TRACE("one frame of " + std::to_string(step) + " s");
    result.reset();
    network.pollsToAnswer = 2;  // one poll as the check starts, the second in the next frame
    service->CheckConnection(Record(), 0.5f);
    engine.Step(step);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, expected);
    EXPECT_EQ(network.LivePings(), 0);
  }
}

TEST_F(ConnectionServiceTest, TheRoutineFormPingsOnlyOnceStarted) {
  Routine check = service->CheckConnectionState(Record(), -1);
  Frame();
  EXPECT_TRUE(network.pinged.empty());
  engine.routines().Start(nullptr, std::move(check));
  EXPECT_EQ(network.pinged.size(), 1u);
  FramesUntilAnswered();
  EXPECT_EQ(result, true);
  EXPECT_EQ(network.LivePings(), 0);
}

TEST_F(ConnectionServiceTest, ChecksRunSideBySideAndEachAnswers) {
  network.answer = Answer::silence;
  std::optional<bool> slow;
  service->CheckConnection([&slow](bool connected) { slow = connected; }, 3);
  network.answer = Answer::noReplyTime;  // the silent ping in flight now finishes too
  network.reachability = NetworkReachability::NotReachable;
  service->CheckConnection(Record(), 3);
  EXPECT_EQ(network.LivePings(), 2);
  FramesUntilAnswered();
  Frame();
  EXPECT_EQ(result, false);
  EXPECT_EQ(slow, false);
  EXPECT_EQ(network.LivePings(), 0);
}

TEST_F(ConnectionServiceTest, AServiceGoneMidCheckReleasesThePingAndNeverAnswers) {
  network.answer = Answer::silence;
  service->CheckConnection(Record(), 1);
  EXPECT_EQ(network.LivePings(), 1);
  service.reset();
  EXPECT_EQ(network.LivePings(), 0);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_FALSE(result);
}

}  // namespace
}  // namespace pb
