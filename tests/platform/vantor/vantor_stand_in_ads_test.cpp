// The stand-in's advertisements, banner, rating prompt and support page, as the game reaches them
// through Vantor: what is available when, what is recorded, and what each setting changes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/error_log.h"
#include "platform/external_pages.h"
#include "platform/frame_time.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"

namespace pb {
namespace {

using nlohmann::json;

// Short enough to step through by hand, yet long enough that a test can stop one update before the
// end (three) and still find the advertisement up.
constexpr int kFramesOnScreen = 4;

// A stand-in installed behind Vantor, on a clock the test moves by hand.
class StandInAdsTest : public ::testing::Test {
 protected:
  explicit StandInAdsTest(VantorStandInSettings settings = {}) : sdk(WithShortAds(std::move(settings))) {
    sdk.UseClock(clock);
    Vantor::Install(&sdk);
  }
  ~StandInAdsTest() override { Vantor::Install(nullptr); }

  // Overwrites the length of both kinds of advertisement whatever the caller passed; every other
  // setting goes through as given. A derived fixture such as the rating one therefore needs to
  // name only the setting it varies.
  static VantorStandInSettings WithShortAds(VantorStandInSettings settings) {
    settings.rewarded.framesOnScreen = kFramesOnScreen;
    settings.interstitial.framesOnScreen = kFramesOnScreen;
    return settings;
  }

  // One update counts as one frame on screen. The clock does not move here, so time-based
  // availability has to be changed with `clock.Advance` instead.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) sdk.Update();
  }

  // The recorded events of one kind, in order.
  std::vector<json> Events(const std::string& name) const {
    // Whole records are returned, so a test can compare fields as well as count them. An event
    // without an "event" field reads as an empty name and matches no named kind.
    std::vector<json> found;
    for (const json& event : sdk.AnalyticsEvents())
      if (event.value("event", "") == name) found.push_back(event);
    return found;
  }

  FrameTime clock;
  VantorStandIn sdk;
};

// Availability at `now` of an advertisement of `kind` set to `outcome`, unavailable until
// `availableFrom` when given.
struct AvailabilityCase {
  // Becomes the last part of the generated test name, so it must be unique within the suite and
  // made of letters, digits or underscores.
  const char* name;
  AdKind kind;
  AdOutcome outcome;
  // Empty means that no time is set at all, which is a different case from a time of zero.
  std::optional<double> availableFrom;
  // A float, while `availableFrom` is a double. A case that sits exactly on the boundary needs a
  // number both types hold exactly: 9.5 is one, but 9.9f is slightly less than 9.9 and would fall
  // before its time.
  float now;
  bool available;
};

class StandInAvailabilityTest : public StandInAdsTest,
                                public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(StandInAvailabilityTest, FollowsTheOutcomeAndTheTimeItWasMadeAvailableAt) {
  const AvailabilityCase& c = GetParam();
  SimulatedAd& ad = c.kind == AdKind::rewarded ? sdk.Rewarded() : sdk.Interstitial();
  ad.SetOutcome(c.outcome);
  if (c.availableFrom) ad.SetAvailableFrom(*c.availableFrom);
  clock.Advance(c.now);
  const bool available = c.kind == AdKind::rewarded
                             ? Vantor::isRewardedAvailable("ad_rewarded_test")
                             : Vantor::isInterstitialAvailable("ad_interstitial_test", false);
  EXPECT_EQ(available, c.available);
}

// A declined advertisement still counts as available, because the outcome only tells how it ends
// once shown. Only `unavailable` holds it back, and neither sixty seconds of waiting nor a start
// time already past (1, asked at 5) changes that.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandInAvailabilityTest,
    ::testing::Values(
        AvailabilityCase{"RewardedGranted", AdKind::rewarded, AdOutcome::granted, {}, 0, true},
        AvailabilityCase{"RewardedDeclined", AdKind::rewarded, AdOutcome::declined, {}, 0, true},
        AvailabilityCase{"RewardedUnavailable", AdKind::rewarded, AdOutcome::unavailable, {}, 60, false},
        AvailabilityCase{"RewardedBeforeItsTime", AdKind::rewarded, AdOutcome::granted, 9.9, 9.8f, false},
        AvailabilityCase{"RewardedAtItsTime", AdKind::rewarded, AdOutcome::granted, 9.5, 9.5f, true},
        AvailabilityCase{"RewardedUnavailableAfterItsTime", AdKind::rewarded, AdOutcome::unavailable, 1, 5,
                         false},
        AvailabilityCase{"InterstitialGranted", AdKind::interstitial, AdOutcome::granted, {}, 0, true},
        AvailabilityCase{
            "InterstitialUnavailable", AdKind::interstitial, AdOutcome::unavailable, {}, 60, false},
        AvailabilityCase{"InterstitialBeforeItsTime", AdKind::interstitial, AdOutcome::declined, 3, 2.5f,
                         false},
        AvailabilityCase{"InterstitialAfterItsTime", AdKind::interstitial, AdOutcome::declined, 3, 3.5f,
                         true}),
    [](const auto& param) { return std::string(param.param.name); });

struct ShownCase {
  const char* name;
  AdKind kind;
  AdOutcome outcome;
  // For a rewarded advertisement this is also whether the reward is earned; for an interstitial it
  // shows only in the closing event.
  bool watchedToEnd;
};

class StandInShownTest : public StandInAdsTest, public ::testing::WithParamInterface<ShownCase> {};

// Both kinds run through the same checks by turning their callbacks into one list of answers: its
// length tells how often the game was called back and its value what it was told.
TEST_P(StandInShownTest, ShowsForItsFramesRecordsItAndAnswersOnce) {
  const ShownCase& c = GetParam();
  const bool rewarded = c.kind == AdKind::rewarded;
  SimulatedAd& ad = rewarded ? sdk.Rewarded() : sdk.Interstitial();
  ad.SetOutcome(c.outcome);
  const std::string place = rewarded ? "ad_rewarded_hint" : "ad_interstitial_afterLevel";
  std::vector<bool> answers;
  if (rewarded)
    Vantor::showRewarded(place, [&](bool earned) { answers.push_back(earned); });
  else
    Vantor::showInterstitial(
        place, [&] { answers.push_back(true); }, false);
  EXPECT_TRUE(ad.IsShowing());
  EXPECT_FALSE(rewarded ? Vantor::isRewardedAvailable(place) : Vantor::isInterstitialAvailable(place, false))
      << "not twice at once";
  // After three of the four updates the callback must still be silent. The next four bring the
  // total to seven, so the advertisement ends on the way and the extra updates would reveal a
  // second answer.
  Frames(kFramesOnScreen - 1);
  EXPECT_TRUE(answers.empty());
  Frames(kFramesOnScreen);
  // The interstitial callback takes no argument, so it adds true however the advertisement ended:
  // InterstitialLeftEarly expects {true}, RewardedDeclined expects {false}.
  EXPECT_EQ(answers, std::vector<bool>{rewarded ? c.watchedToEnd : true});
  EXPECT_EQ(ad.ShownPlacements(), std::vector<std::string>{place});

  const char* kind = rewarded ? "rewarded" : "interstitial";
  // Compares the complete record, so an added, missing or renamed field fails here just as a
  // second event would.
  EXPECT_EQ(Events("ad_shown"),
            (std::vector<json>{{{"event", "ad_shown"}, {"kind", kind}, {"placement", place}}}));
  const std::vector<json> closed = Events("ad_closed");
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].value("placement", ""), place);
  // The two kinds record the ending under different field names. The fallback is the opposite of
  // the expected value, so an absent field fails the check instead of matching by accident.
  EXPECT_EQ(closed[0].value(rewarded ? "rewarded" : "watchedToEnd", !c.watchedToEnd), c.watchedToEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandInShownTest,
    ::testing::Values(ShownCase{"RewardedGranted", AdKind::rewarded, AdOutcome::granted, true},
                      ShownCase{"RewardedDeclined", AdKind::rewarded, AdOutcome::declined, false},
                      ShownCase{"InterstitialWatched", AdKind::interstitial, AdOutcome::granted, true},
                      ShownCase{"InterstitialLeftEarly", AdKind::interstitial, AdOutcome::declined, false}),
    [](const auto& param) { return std::string(param.param.name); });

// No update is run, so both answers must come from inside the show calls. The rewarded callback
// hears false, and the interstitial one is still called, since a game that waits for it to go on
// would otherwise hang.
TEST_F(StandInAdsTest, AnAdvertisementThatCannotBeShownAnswersAtOnceAndIsNotRecorded) {
  sdk.Rewarded().SetOutcome(AdOutcome::unavailable);
  sdk.Interstitial().SetOutcome(AdOutcome::unavailable);
  std::vector<bool> answers;
  Vantor::showRewarded("ad_rewarded_hint", [&](bool earned) { answers.push_back(earned); });
  Vantor::showInterstitial(
      "ad_interstitial_afterLevel", [&] { answers.push_back(true); }, false);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_TRUE(sdk.Rewarded().ShownPlacements().empty());
  EXPECT_TRUE(sdk.Interstitial().ShownPlacements().empty());
  EXPECT_TRUE(Events("ad_shown").empty());
}

TEST_F(StandInAdsTest, OnlyOneFullScreenAdvertisementIsUpAtATime) {
  // A null callback is accepted: the advertisement still runs and closes without anyone to tell.
  Vantor::showRewarded("ad_rewarded_hint", nullptr);
  EXPECT_FALSE(Vantor::isInterstitialAvailable("ad_interstitial_afterLevel", false))
      << "no interstitial over a rewarded advertisement";
  // Exactly the full length, which must be enough to take the rewarded advertisement down and free
  // the screen for the interstitial.
  Frames(kFramesOnScreen);
  ASSERT_TRUE(Vantor::isInterstitialAvailable("ad_interstitial_afterLevel", false));

  int interstitialClosed = 0;
  Vantor::showInterstitial(
      "ad_interstitial_afterLevel", [&] { ++interstitialClosed; }, false);
  // The rule is lopsided: an interstitial is refused while a rewarded advertisement is up, but a
  // rewarded one stays available while an interstitial is up.
  ASSERT_TRUE(Vantor::isRewardedAvailable("ad_rewarded_hint"));
  Vantor::showRewarded("ad_rewarded_hint", nullptr);
  // No update has run since the interstitial appeared, so its close callback must have been called
  // from within `showRewarded`. Without that call, whoever opened the interstitial would never
  // hear that it is gone.
  EXPECT_EQ(interstitialClosed, 1) << "the rewarded advertisement the player asked for replaces it";
  EXPECT_FALSE(sdk.Interstitial().IsShowing());
  EXPECT_TRUE(sdk.Rewarded().IsShowing());
}

TEST(VantorWithoutStandIn, ShowsNothingAndAnswersAtOnce) {
  // This test has no fixture, so it states the condition it depends on instead of trusting the
  // tests that ran before it.
  Vantor::Install(nullptr);
  EXPECT_FALSE(Vantor::isInterstitialAvailable("ad_interstitial_afterLevel", false));
  int closed = 0;
  Vantor::showInterstitial(
      "ad_interstitial_afterLevel", [&] { ++closed; }, false);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Vantor::showCustomRateAppPopup(0));
  Vantor::showBanner();
  Vantor::hideBanner();
}

class StandInRatingTest : public StandInAdsTest, public ::testing::WithParamInterface<bool> {
 protected:
  // GoogleTest sets the parameter before it constructs the test object, which is why `GetParam`
  // can be used as early as this constructor.
  StandInRatingTest() : StandInAdsTest({.customRateAppPopupAllowed = GetParam()}) {}
};

TEST_P(StandInRatingTest, AnswersAsItsSettingSaysAndRecordsTheRequest) {
  EXPECT_EQ(Vantor::showCustomRateAppPopup(0), GetParam());
  EXPECT_EQ(Events("custom_rate_app_popup"),
            (std::vector<json>{{{"event", "custom_rate_app_popup"}, {"rate", 0}, {"allowed", GetParam()}}}));
}

INSTANTIATE_TEST_SUITE_P(AllowedOrNot, StandInRatingTest, ::testing::Bool());

// Four requests make two changes: the second show and the second hide find the banner already in
// that state, so they neither notify nor record an event.
TEST_F(StandInAdsTest, TheBannerComesUpAndGoesDownOnRequestTellingOnlyOfChanges) {
  EXPECT_FALSE(sdk.IsBannerShown()) << "down at start";
  int changes = 0;
  const Subscription counted = sdk.OnBannerChanged.Subscribe([&] { ++changes; });
  Vantor::showBanner();
  EXPECT_TRUE(sdk.IsBannerShown());
  Vantor::showBanner();
  Vantor::hideBanner();
  EXPECT_FALSE(sdk.IsBannerShown());
  Vantor::hideBanner();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Events("banner_shown").size(), 1u);
  EXPECT_EQ(Events("banner_hidden").size(), 1u);
}

TEST(StandInBanner, CanBeUpFromTheStart) {
  const VantorStandIn sdk({.bannerShownAtStart = true});
  EXPECT_TRUE(sdk.IsBannerShown());
}

// An empty `opened` list stands for an address that is refused, and the test then expects a log
// entry.
struct SupportCase {
  const char* name;
  std::string supportPageUrl;
  std::string extra;
  std::vector<std::string> opened;  // by the external pages
};

class StandInSupportPageTest : public ::testing::TestWithParam<SupportCase> {};

// The page is recorded whether or not it opens, while the log is empty exactly when something was
// opened. With no address configured, the record is still one entry, an empty string.
TEST_P(StandInSupportPageTest, OpensTheSupportAddressWithTheExtraThroughTheExternalPages) {
  const SupportCase& c = GetParam();
  VantorStandIn sdk({.supportPageUrl = c.supportPageUrl});
  ExternalPages pages({.allowedHosts = {"support.example.org"}, .headless = true});
  sdk.SetExternalPages(&pages);
  ErrorLogCapture log;
  sdk.OpenSupportPage(c.extra);
  EXPECT_EQ(pages.OpenedUrls(), c.opened);
  // The extra is appended as it stands, with no separator added: ".../help" and "?topic=ads" give
  // ".../help?topic=ads". The question mark or slash has to come from one of the two parts.
  EXPECT_EQ(sdk.OpenedPages(), std::vector<std::string>{c.supportPageUrl + c.extra}) << "recorded either way";
  EXPECT_EQ(log.Lines().empty(), !c.opened.empty()) << "a refused page is logged";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandInSupportPageTest,
    ::testing::Values(
        SupportCase{"Plain", "https://support.example.org/help", "", {"https://support.example.org/help"}},
        SupportCase{"WithExtra",
                    "https://support.example.org/help",
                    "?topic=ads",
                    {"https://support.example.org/help?topic=ads"}},
        SupportCase{"HostNotAllowed", "https://elsewhere.example.net/", "", {}},
        SupportCase{"NoAddressConfigured", "", "", {}}),
    [](const auto& param) { return std::string(param.param.name); });

// With no external pages set, the call must still go through and leave its record.
TEST(StandInSupportPage, WithoutExternalPagesItIsOnlyRecorded) {
  VantorStandIn sdk({.supportPageUrl = "https://support.example.org/"});
  sdk.OpenSupportPage("faq");
  EXPECT_EQ(sdk.OpenedPages(), std::vector<std::string>{"https://support.example.org/faq"});
}

}  // namespace
}  // namespace pb
