// The advertisements service on the real level services, with the SDK stand-in on the engine's clock and
// a network whose answers the test sets: rewarded requests with their connectivity check, waiting and
// abandonment; interstitials at their points of play; the rating pop-up's question to the SDK.
#include "services/vantor_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/base_path_item.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/preferences_store.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/connection_service.h"
#include "services/rate_us_service.h"
#include "tests/support/advertisement_services.h"
#include "tests/support/core_services.h"
#include "tests/support/fake_network.h"

namespace pb::testing {
namespace {

// Frame counts in the tests are derived from this: 2 + 5 = 7 frames carry a request from its ping
// to the requester's answer.
constexpr int kAdFrames = 5;  // how long the stand-in's advertisements stay up

// Takes the settings by value and overwrites just the two screen times, so a caller can preset
// other fields, as the rating tests do.
VantorStandInSettings ShortAds(VantorStandInSettings settings = {}) {
  settings.rewarded.framesOnScreen = kAdFrames;
  settings.interstitial.framesOnScreen = kAdFrames;
  return settings;
}

class VantorServiceTest : public ::testing::Test {
 protected:
  explicit VantorServiceTest(VantorStandInSettings settings = ShortAds()) : sdk(settings) {
    sdk.UseClock(engine.time());
    Vantor::Install(&sdk);
    // The core services come first because the advertisement services resolve the engine and the
    // level services from the same container.
    RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs},
                         {.coloring = false, .gameState = false, .settings = false});
    RegisterAdvertisementServices(container, &network);
    container.Build();
    _noConnection = Connection().OnNoConnectionCalled.Subscribe([this] { ++noConnectionEvents; });
    _badConnection = Connection().OnBadConnectionCalled.Subscribe([this] { ++badConnectionEvents; });
  }
  ~VantorServiceTest() override {
    engine.DestroyAllObjects();
    Vantor::Install(nullptr);
  }

  VantorService& Ads() { return container.Resolve<VantorService>(); }
  ConnectionService& Connection() { return container.Resolve<ConnectionService>(); }
  ClassicLevelService& Classic() { return container.Resolve<ClassicLevelService>(); }
  LargeLevelsService& Large() { return container.Resolve<LargeLevelsService>(); }
  RateUsService& RateUs() { return container.Resolve<RateUsService>(); }

  // One frame of `seconds` of real time, with the SDK's own frame first, as the game runs it.
  void Frame(float seconds = FrameTime::kFrameStep) {
    sdk.Update();
    engine.Step(seconds);
  }
  // At the default step 60 frames make one second, so Frames(120) covers two seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Real time does not follow timeScale, so waits can be measured while game time is slowed or
  // stopped.
  double Now() const { return engine.time().realtimeSinceStartup; }

  // Asks for a reward whose answers land in `answers`.
  bool Request(const std::string& placement = VantorReward::MARKER_IN_GALLERY) {
    // The return value says whether the request was accepted; the reward itself arrives later
    // through the callback. Appending instead of overwriting lets a test see a second call or a
    // missing one.
    return Ads().RequestReward(placement, [this](bool rewarded) { answers.push_back(rewarded); });
  }

  // A path of the given kind to start.
  BasePathItem& Path(bool border) {
    // Each call adds a new object to the active scene, which keeps it until the fixture's
    // destructor clears the scene.
    auto& item = engine.activeScene().CreateObject("Path").AddComponent<BasePathItem>();
    item._isBorder = border;
    return item;
  }

  VantorStandIn sdk;
  Engine engine;
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  test::FakeNetwork network;
  Container container;

  std::vector<bool> answers;
  int noConnectionEvents = 0;
  int badConnectionEvents = 0;

 private:
  Subscription _noConnection;
  Subscription _badConnection;
};

// ---- Rewarded requests

TEST_F(VantorServiceTest, ASecondRequestWhileOneLoadsIsRefusedAndLeavesTheFirstAlone) {
  // With no advertisement available the first request passes its ping and then stays in the
  // waiting state, which gives the second one something to collide with.
  sdk.Rewarded().SetOutcome(AdOutcome::unavailable);
  ASSERT_TRUE(Request(VantorReward::MARKER_IN_GALLERY));
  Frames(3);
  ASSERT_TRUE(Ads().IsRewardLoading());
  bool secondAnswered = false;
  // Refusal is reported by the return value alone: the second callback is never called, not even
  // with false.
  EXPECT_FALSE(Ads().RequestReward(VantorReward::AUTO_COLORING, [&](bool) { secondAnswered = true; }));
  EXPECT_TRUE(Ads().IsRewardLoading());

  // The waiting request notices the change by itself, so the first placement is shown and answered
  // without asking again.
  sdk.Rewarded().SetOutcome(AdOutcome::granted);
  Frames(2 + kAdFrames);
  EXPECT_EQ(sdk.Rewarded().ShownPlacements(), std::vector<std::string>{VantorReward::MARKER_IN_GALLERY});
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(secondAnswered);
}

// The advertisement becomes available `availableAfter` seconds of real time after the connectivity
// check answered (never: negative); game time runs at a quarter of real time meanwhile.
struct WaitCase {
  const char* name;
  double availableAfter;
  bool shown;
};

class VantorServiceWaitTest : public VantorServiceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(VantorServiceWaitTest, WaitsTenSecondsOfRealTimeForTheAdvertisement) {
  const WaitCase& c = GetParam();
  // At a quarter of real time, 10.05 real seconds are about 2.5 game seconds. A wait counted in
  // game time would still be running when the test expects the time-out.
  engine.time().timeScale = 0.25f;
  if (c.availableAfter < 0)
    sdk.Rewarded().SetOutcome(AdOutcome::unavailable);
  else if (c.availableAfter > 0)
    sdk.Rewarded().SetAvailableFrom(1e9);  // made available at its time below
  ASSERT_TRUE(Request());
  Frame();  // the ping answers in the request's next frame, and the wait begins
  ASSERT_EQ(network.LivePings(), 0) << "the check is over";
  // The ten seconds start when the ping has answered, so the delay is counted from this frame and
  // not from the request.
  if (c.availableAfter > 0) sdk.Rewarded().SetAvailableFrom(Now() + c.availableAfter);

  // After this step 9.8 s have passed and the 9.9 s case is not available yet; the next step takes
  // it to 9.95 s, where it is shown.
  Frame(9.8f);
  Frame(0.15f);  // 9.95 s: past the advertisement's 9.9 s, not yet the 10 s
  EXPECT_EQ(sdk.Rewarded().ShownPlacements().size(), c.shown ? 1u : 0u);
  EXPECT_EQ(Ads().IsRewardLoading(), !c.shown) << "still waiting before 10 s unless shown";
  EXPECT_EQ(badConnectionEvents, 0);
  // The sum 9.8 + 0.15 + 0.1 passes the limit, so a request without an advertisement gives up in
  // this frame.
  Frame(0.1f);  // 10.05 s
  EXPECT_EQ(sdk.Rewarded().ShownPlacements().size(), c.shown ? 1u : 0u);
  EXPECT_FALSE(Ads().IsRewardLoading());
  // Ten more steps of 0.1 s reach about 11.05 s, beyond the 10.3 s case, and are also enough
  // frames for a shown advertisement to close and answer.
  for (int frame = 0; frame < 2 * kAdFrames; ++frame) Frame(0.1f);  // past every time the case names

  EXPECT_EQ(answers, std::vector<bool>{c.shown}) << "answered once";
  // A time-out answers false and raises the bad-connection event; the no-connection event belongs
  // to a failed connectivity check.
  EXPECT_EQ(badConnectionEvents, c.shown ? 0 : 1);
  EXPECT_EQ(noConnectionEvents, 0);
  EXPECT_EQ(sdk.Rewarded().ShownPlacements().size(), c.shown ? 1u : 0u) << "nothing shown after the time-out";
}

INSTANTIATE_TEST_SUITE_P(Cases, VantorServiceWaitTest,
                         ::testing::Values(WaitCase{"AvailableAtOnce", 0, true},
                                           WaitCase{"AvailableAtNinePointNineSeconds", 9.9, true},
                                           WaitCase{"AvailableJustAfterTenSeconds", 10.3, false},
                                           WaitCase{"NeverAvailable", -1, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Loading covers the ping and the wait and ends once the advertisement is shown, although the
// requester has no answer yet. That is why a second request is accepted here but refused during
// the first one's wait.
TEST_F(VantorServiceTest, NotLoadingWhileTheAdvertisementIsOnScreenSoANewRequestMayStart) {
  ASSERT_TRUE(Request(VantorReward::MARKER_AFTER_LEVEL));
  Frame();
  ASSERT_TRUE(sdk.Rewarded().IsShowing());
  EXPECT_FALSE(Ads().IsRewardLoading());
  EXPECT_TRUE(answers.empty()) << "the requester hears when it closes";
  EXPECT_TRUE(Request(VantorReward::AUTO_COLORING));
  // Two advertisements of 5 frames plus 2 spare frames make 12, enough for both to be shown one
  // after the other and answered.
  Frames(2 * kAdFrames + 2);  // the second waits until the first has closed
  EXPECT_EQ(sdk.Rewarded().ShownPlacements(),
            (std::vector<std::string>{VantorReward::MARKER_AFTER_LEVEL, VantorReward::AUTO_COLORING}));
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

// The reachability matters just when the ping gives no reply time. A reply counts as connected
// even with NotReachable, and silence counts as offline even on a local network.
struct OfflineCase {
  const char* name;
  test::FakeNetwork::PingAnswer answer;
  NetworkReachability reachability;
  bool connected;
};

class VantorServiceOfflineTest : public VantorServiceTest,
                                 public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(VantorServiceOfflineTest, AsksTheNetworkFirstAndTellsThePlayerWhenOffline) {
  const OfflineCase& c = GetParam();
  network.answer = c.answer;
  network.reachability = c.reachability;
  ASSERT_TRUE(Request());
  EXPECT_TRUE(Ads().IsRewardLoading());
  EXPECT_TRUE(sdk.Rewarded().ShownPlacements().empty()) << "not before the check has answered";
  Frames(120);  // two seconds: longer than a silent ping is waited for
  // One request sends one ping, and that ping is released whatever the outcome of the check.
  EXPECT_EQ(network.pinged.size(), 1u);
  EXPECT_EQ(network.LivePings(), 0);
  EXPECT_FALSE(Ads().IsRewardLoading());
  EXPECT_EQ(answers, std::vector<bool>{c.connected});
  EXPECT_EQ(sdk.Rewarded().ShownPlacements().size(), c.connected ? 1u : 0u);
  // Offline, the requester gets false and the no-connection event is raised once, without starting
  // the wait for an advertisement.
  EXPECT_EQ(noConnectionEvents, c.connected ? 0 : 1);
  EXPECT_EQ(badConnectionEvents, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VantorServiceOfflineTest,
    ::testing::Values(OfflineCase{"Replies", test::FakeNetwork::PingAnswer::reply,
                                  NetworkReachability::NotReachable, true},
                      OfflineCase{"SilentEvenWithANetwork", test::FakeNetwork::PingAnswer::silence,
                                  NetworkReachability::ReachableViaLocalAreaNetwork, false},
                      OfflineCase{"NoReplyTimeAndNoNetwork", test::FakeNetwork::PingAnswer::noReplyTime,
                                  NetworkReachability::NotReachable, false},
                      OfflineCase{"NoReplyTimeOnCarrierData", test::FakeNetwork::PingAnswer::noReplyTime,
                                  NetworkReachability::ReachableViaCarrierDataNetwork, true}),
    [](const auto& param) { return std::string(param.param.name); });

// How a request is abandoned, and while it waits for what.
enum class Abandon { stopLoading, resetBetweenLevels, resetBetweenPath };
// A silent ping holds the request in its connectivity check; a replying ping with an unavailable
// advertisement holds it in the later wait.
enum class Waiting { forThePing, forTheAdvertisement };

struct AbandonCase {
  const char* name;
  Abandon how;
  Waiting waiting;
};

class VantorServiceAbandonTest : public VantorServiceTest,
                                 public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(VantorServiceAbandonTest, AnAbandonedRequestNeverCallsBackEvenWhenItsAnswerComesLater) {
  const AbandonCase& c = GetParam();
  if (c.waiting == Waiting::forThePing) network.answer = test::FakeNetwork::PingAnswer::silence;
  sdk.Rewarded().SetOutcome(AdOutcome::unavailable);
  ASSERT_TRUE(Request());
  // Ten frames are a sixth of a second: enough for a replying ping to be finished, yet too short
  // for a silent one to be given up. The live ping count below confirms which stage was reached.
  Frames(10);
  ASSERT_TRUE(Ads().IsRewardLoading());
  ASSERT_EQ(network.LivePings(), c.waiting == Waiting::forThePing ? 1 : 0);

  // Abandoning works by a direct call or through either reset event of the classic level service,
  // and leads to the same state.
  switch (c.how) {
    case Abandon::stopLoading:
      Ads().StopLoadingRewarded();
      break;
    case Abandon::resetBetweenLevels:
      Classic().OnResetDataBetweenLevels.Raise();
      break;
    case Abandon::resetBetweenPath:
      Classic().OnResetDataBetweenPath.Raise();
      break;
  }
  EXPECT_FALSE(Ads().IsRewardLoading());
  EXPECT_EQ(network.LivePings(), 0) << "the ping is released with its routine";

  // Everything the request waited for now answers.
  network.answer = test::FakeNetwork::PingAnswer::reply;
  sdk.Rewarded().SetOutcome(AdOutcome::granted);
  // Twelve steps of one second go past the ten-second limit, so a routine left running would
  // betray itself by an advertisement, an answer or a bad-connection event.
  for (int frame = 0; frame < 12; ++frame) Frame(1);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(sdk.Rewarded().ShownPlacements().empty());
  // Both counters can only grow, so a sum of zero means that neither event was raised.
  EXPECT_EQ(noConnectionEvents + badConnectionEvents, 0);

  ASSERT_TRUE(Request()) << "a new request starts afresh";
  Frames(2 + kAdFrames);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VantorServiceAbandonTest,
    ::testing::Values(
        AbandonCase{"StoppedDuringThePing", Abandon::stopLoading, Waiting::forThePing},
        AbandonCase{"StoppedWhileWaiting", Abandon::stopLoading, Waiting::forTheAdvertisement},
        AbandonCase{"NextLevelDuringThePing", Abandon::resetBetweenLevels, Waiting::forThePing},
        AbandonCase{"NextLevelWhileWaiting", Abandon::resetBetweenLevels, Waiting::forTheAdvertisement},
        AbandonCase{"NextPathDuringThePing", Abandon::resetBetweenPath, Waiting::forThePing},
        AbandonCase{"NextPathWhileWaiting", Abandon::resetBetweenPath, Waiting::forTheAdvertisement}),
    [](const auto& param) { return std::string(param.param.name); });

// Stopping cancels a request just while it is loading. Once the advertisement is up, neither the
// call nor the path reset may drop the callback, or the player would lose an earned reward.
TEST_F(VantorServiceTest, StoppingWithNothingLoadingLeavesTheAdvertisementOnScreenAlone) {
  ASSERT_TRUE(Request());
  Frame();
  ASSERT_TRUE(sdk.Rewarded().IsShowing());
  Ads().StopLoadingRewarded();
  Classic().OnResetDataBetweenPath.Raise();
  Frames(kAdFrames);
  EXPECT_EQ(answers, std::vector<bool>{true}) << "the SDK's own answer still reaches the requester";
}

// ---- Interstitials

enum class Trigger { levelStarted, restartStage, nextStep, largeNextStep, colouringPathStarted };

struct InterstitialCase {
  const char* name;
  Trigger trigger;
  const char* placement;
};

// The next-step events of the classic and the large mode have separate placements, so the test
// also notices if the two are swapped.
const InterstitialCase kInterstitialCases[] = {
    {"LevelStarted", Trigger::levelStarted, VantorInterstitial::AFTER_LEVEL},
    {"RestartStage", Trigger::restartStage, VantorInterstitial::AFTER_RESTART_SEGMENT},
    {"NextStep", Trigger::nextStep, VantorInterstitial::BETWEEN_COLORING_SEGMENTS},
    {"LargeNextStep", Trigger::largeNextStep, VantorInterstitial::BETWEEN_COLORING_SEGMENTS_LARGE},
    {"ColouringPathStarted", Trigger::colouringPathStarted, VantorInterstitial::AFTER_BORDER},
};

// Each of the four level numbers is combined with each of the five triggers, which gives 20 tests.
class VantorServiceInterstitialTest
    : public VantorServiceTest,
      public ::testing::WithParamInterface<std::tuple<int, InterstitialCase>> {};

TEST_P(VantorServiceInterstitialTest, ComeFromTheFifthShownLevelOnExceptInTheLargeMode) {
  const auto& [shownLevel, c] = GetParam();
  // This number is what the threshold is compared with: 4 shows nothing and 5 is the first that
  // does.
  Classic().SetLevelShowNumber(shownLevel);
  switch (c.trigger) {
    case Trigger::levelStarted:
      Classic().OnLevelStarted.Raise();
      break;
    case Trigger::restartStage:
      Classic().OnRestartStageClicked.Raise();
      break;
    case Trigger::nextStep:
      Classic().OnNextStepClicked.Raise();
      break;
    case Trigger::largeNextStep:
      Large().OnNextStepClicked.Raise();
      break;
    case Trigger::colouringPathStarted:
      // A border path would not trigger the after-border interstitial, hence the false.
      Classic().OnStartPath.Raise(Path(false));
      break;
  }
  Frames(60);  // a second: past the delay of the after-border one
  // The large mode ignores the classic level number, so its interstitial is expected even at 1.
  const bool shown = shownLevel >= 5 || c.trigger == Trigger::largeNextStep;
  EXPECT_EQ(sdk.Interstitial().ShownPlacements(),
            shown ? std::vector<std::string>{c.placement} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, VantorServiceInterstitialTest,
                         ::testing::Combine(::testing::Values(1, 4, 5, 12),
                                            ::testing::ValuesIn(kInterstitialCases)),
                         [](const auto& param) {
                           // The level is part of the name because test names must be unique
                           // within a suite, as in "NextStepAtLevel5" and "NextStepAtLevel12".
                           return std::get<1>(param.param).name + std::string("AtLevel") +
                                  std::to_string(std::get<0>(param.param));
                         });

TEST_F(VantorServiceTest, AnUnavailableInterstitialIsSkippedAndNotRetried) {
  Classic().SetLevelShowNumber(6);
  sdk.Interstitial().SetOutcome(AdOutcome::unavailable);
  Classic().OnLevelStarted.Raise();
  Frames(2);
  sdk.Interstitial().SetOutcome(AdOutcome::granted);
  // Ten seconds with an advertisement available again would reveal a delayed retry; unlike a
  // rewarded request, an interstitial does not wait.
  Frames(600);
  EXPECT_TRUE(sdk.Interstitial().ShownPlacements().empty());
}

TEST_F(VantorServiceTest, OneAfterBorderInterstitialPerLevelHalfASecondOfRealTimeAfterTheFirstColouringPath) {
  Classic().SetLevelShowNumber(5);
  engine.time().timeScale = 0;  // paused game time does not hold it back
  Classic().OnStartPath.Raise(Path(true));
  Classic().OnStartPath.Raise(Path(true));
  Frames(60);
  EXPECT_TRUE(sdk.Interstitial().ShownPlacements().empty()) << "not for border paths";

  Classic().OnStartPath.Raise(Path(false));
  const double started = Now();
  while (sdk.Interstitial().ShownPlacements().empty() && Now() - started < 2) Frame();
  // The loop above gives up after 2 s so that a missing interstitial fails here instead of
  // hanging. The showing is noticed at frame boundaries, so one and a half frames of deviation are
  // allowed.
  EXPECT_NEAR(Now() - started, 0.5, 1.5 * FrameTime::kFrameStep);
  Frames(kAdFrames);
  Classic().OnStartPath.Raise(Path(false));
  // A reset between paths does not renew the chance; the colouring paths started before and after
  // it both show nothing.
  Classic().OnResetDataBetweenPath.Raise();
  Classic().OnStartPath.Raise(Path(false));
  Frames(60);
  EXPECT_EQ(sdk.Interstitial().ShownPlacements(), std::vector<std::string>{VantorInterstitial::AFTER_BORDER})
      << "once per level";

  // The reset between levels does renew it. The border path started next must not use it up, so
  // the colouring path after it brings the second interstitial.
  Classic().OnResetDataBetweenLevels.Raise();
  Classic().OnStartPath.Raise(Path(true));
  Classic().OnStartPath.Raise(Path(false));
  Frames(60);
  EXPECT_EQ(sdk.Interstitial().ShownPlacements().size(), 2u) << "again in the next level";
}

// The first colouring path of a level spends the chance even when the level number is too low to
// show anything. Raising the number from 4 to 5 without a level reset therefore changes nothing.
TEST_F(VantorServiceTest, TheAfterBorderChanceIsUsedUpEvenBeforeTheFifthLevel) {
  Classic().SetLevelShowNumber(4);
  Classic().OnStartPath.Raise(Path(false));
  Frames(60);
  Classic().SetLevelShowNumber(5);  // as a debug jump would, within the level
  Classic().OnStartPath.Raise(Path(false));
  Frames(60);
  EXPECT_TRUE(sdk.Interstitial().ShownPlacements().empty());
}

// ---- The rating pop-up

class VantorServiceRatingTest : public VantorServiceTest, public ::testing::WithParamInterface<bool> {
 protected:
  // GetParam is static and GoogleTest sets the parameter before it creates the fixture, so it can
  // be read while the base class is being constructed.
  VantorServiceRatingTest() : VantorServiceTest(ShortAds({.customRateAppPopupAllowed = GetParam()})) {}
};

TEST_P(VantorServiceRatingTest, AsksTheSdkWhetherTheGamesOwnPopUpMayShow) {
  int called = 0;
  // The subscription is held in a variable so that it lasts through the Raise, and it is declared
  // after the counter its handler refers to.
  const Subscription counted = RateUs().OnCustomRateUsPopUpCalled.Subscribe([&] { ++called; });
  RateUs().OnRateUsPopUpTime.Raise();
  EXPECT_EQ(called, GetParam() ? 1 : 0);
  int asked = 0;
  // The defaults "" and -1 keep events that lack these fields from matching, since a missing rate
  // must not pass for 0.
  for (const nlohmann::json& event : sdk.AnalyticsEvents())
    if (event.value("event", "") == "custom_rate_app_popup" && event.value("rate", -1) == 0) ++asked;
  // The question reaches the SDK once whether or not it allows the pop-up; the permission decides
  // just whether the event is passed on.
  EXPECT_EQ(asked, 1);
}

INSTANTIATE_TEST_SUITE_P(AllowedOrNot, VantorServiceRatingTest, ::testing::Bool());

}  // namespace
}  // namespace pb::testing
