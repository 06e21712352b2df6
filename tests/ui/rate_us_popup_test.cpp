// The rating pop-up in a scene on the real services: made hidden when the third shown level starts, shown
// when the SDK lets it, rated with a finger, and gone once it has faded out.
#include "ui/rate_us_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/classic_level_service.h"
#include "platform/external_pages.h"
#include "platform/render/graphics_context.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "services/build_settings.h"
#include "services/rate_us_service.h"
#include "tests/support/empty_levels.h"
#include "tests/support/interface_fixture.h"
#include "ui/builders/rate_us_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/qiro/star_item.h"
#include "ui/qiro/stars_bar.h"
#include "ui/rate_us_button_controller.h"

namespace pb::testing {
namespace {

class RateUsPopupTest : public ::testing::Test, public InterfaceFixture {
 protected:
  // Starts without an SDK; SetUp() puts one in with UseSdk() once the graphics context exists.
  RateUsPopupTest() : InterfaceFixture({.sdk = std::nullopt}) {}

  // The order counts: the context comes first, all registrations come before BuildServices(), and
  // the subscription comes after it because Service() resolves from the built container.
  void SetUp() override {
    std::string error;
    context =
        GraphicsContext::Create({.width = kScreen.width, .height = kScreen.height, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
    UseSdk({});
    LoadLevelsAsEmpty(assets);
    sequence.listOfLevels = {"level0", "level1", "level2"};
    RegisterServices({.randomSeed = 5, .coloring = false, .gameState = false});
    // The tests read what was opened back through OpenedUrls(). The allowed hosts come from the
    // build settings, as does the store link, so the two are checked against each other.
    container.Register<ExternalPages>([](Container&) {
      return std::make_unique<ExternalPages>(ExternalPagesSettings{
          .allowedHosts = CompiledBuildSettings().ExternalPageHosts(), .headless = true});
    });
    // Shared, so the registered factory keeps the look alive after SetUp() has returned.
    const auto popUpLook = std::make_shared<const UiLook>(LoadUiLook(PB_CONTENT_DIR, "en", true));
    container.Register<RateUsService>([popUpLook](Container& c) {
      return std::make_unique<RateUsService>(c, c.Resolve<ClassicLevelService>(),
                                             RateUsPopUpTemplate(popUpLook));
    });
    BuildServices();
    engine.activeScene().CreateObject("EventSystem").AddComponent<PointerEventSystem>();
    // The SDK lets the game's own pop-up show whenever it is asked (declining is tested by not raising).
    _sdkAllows = Service().OnRateUsPopUpTime.Subscribe([this] {
      // Counted before the answer, so a declined offer counts as well.
      ++offers;
      // Read at the moment of the offer, so a test can still change it after SetUp(). The answer
      // is raised inside the offer's own event, with no frame between.
      if (sdkAllows) Service().OnCustomRateUsPopUpCalled.Raise();
    });
    Frame();
  }

  RateUsService& Service() { return container.Resolve<RateUsService>(); }
  const std::vector<std::string>& OpenedPages() { return container.Resolve<ExternalPages>().OpenedUrls(); }

  void Seconds(float seconds) {
    // The added half rounds to the nearest frame. At 60 frames a second 3.8 s is 228 frames, and a
    // float product slightly below that would otherwise be cut to 227.
    for (int frame = 0; frame < static_cast<int>(seconds * FrameTime::kFramesPerSecond + 0.5f); ++frame)
      Frame();
  }

  // The third shown level starts: the pop-up is made, hidden, and the scene starts it.
  void StartThirdLevel() {
    Classic().SetLevelShowNumber(3);
    Classic().LevelStarted();
    Frame();
    popUp = engine.activeScene().FindComponent<RateUsPopup>(true);
    ASSERT_NE(popUp, nullptr);
    // Done only now because the pop-up brings its canvas with it. The loop looks at the root
    // objects themselves, not at their children, and the frame after it lets the new size take
    // effect before anything is tapped.
    for (const auto& root : engine.activeScene().roots())
      if (Canvas* canvas = root->GetComponent<Canvas>()) canvas->SetTargetSizeForTests(kScreen);
    Frame();
  }
  // The level is won and the pop-up is fully up (its entrance over).
  void WinAndShow() {
    Classic().OnLevelWon.Raise();
    // The delay before the window comes, plus half a second for its entrance; Shown() needs full
    // opacity.
    Seconds(RateUsPopup::kShowDelaySeconds + 0.5f);
    ASSERT_TRUE(Shown(*popUp));
  }

  // Stars are numbered from 1 as the player counts them, the list from 0: TapStar(2) taps element
  // 1.
  void TapStar(int stars) { Tap(popUp->m_stars->m_stars[static_cast<std::size_t>(stars - 1)]->gameObject()); }
  void TapRate() { Tap(popUp->m_rateButton->gameObject()); }

  // Opaque and taking every press, whether or not its object is active.
  static bool Shown(const BaseUiItem& item) {
    const GroupState groups = ResolveGroups(item.gameObject());
    return groups.alpha >= 1 && groups.interactable && groups.blocksRaycasts;
  }
  // Not the opposite of Shown(): halfway through a fade the alpha is above 0 but below 1, so an
  // item is visible and not yet shown.
  static bool Visible(const BaseUiItem& item) { return ResolveGroups(item.gameObject()).alpha > 0; }
  // The pop-up has faded out and its object is gone.
  bool PopUpGone() {
    // One second leaves time for the fade, after which the object itself must be gone and not just
    // transparent.
    Seconds(1);
    return engine.activeScene().FindComponent<RateUsPopup>(true) == nullptr;
  }

  // Owned by the scene. Once PopUpGone() has returned true it points to a destroyed object and
  // must not be used.
  RateUsPopup* popUp = nullptr;
  bool sdkAllows = true;
  int offers = 0;

 private:
  Subscription _sdkAllows;
};

TEST_F(RateUsPopupTest, WaitsHiddenUntilTheSdkLetsItShowAtTheWin) {
  StartThirdLevel();
  const GroupState waiting = ResolveGroups(popUp->gameObject());
  EXPECT_EQ(waiting.alpha, 0);
  EXPECT_FALSE(waiting.blocksRaycasts) << "the level is played under it";

  Classic().OnLevelWon.Raise();
  // Checked with no frame in between: the offer is made within the win event itself.
  EXPECT_EQ(offers, 1);
  // The game beneath is blocked at once, the window comes after a second.
  Frame();
  // After one frame the two properties differ: the pop-up already takes the presses while its
  // alpha is still 0.
  EXPECT_TRUE(ResolveGroups(popUp->gameObject()).blocksRaycasts);
  EXPECT_FALSE(Visible(*popUp));
  Seconds(RateUsPopup::kShowDelaySeconds + 0.5f);
  EXPECT_TRUE(Shown(*popUp));
}

TEST_F(RateUsPopupTest, WhenTheSdkDeclinesItNeverShowsAndIsNotOfferedAgain) {
  sdkAllows = false;
  StartThirdLevel();
  Classic().OnLevelWon.Raise();
  // Well past the show delay and the four seconds of the close button, so a pop-up that was merely
  // late would be caught.
  Seconds(6);
  EXPECT_FALSE(Visible(*popUp));
  EXPECT_FALSE(ResolveGroups(popUp->gameObject()).blocksRaycasts);
  // Starts and wins the third level again and then the fourth; with the first win that makes three
  // wins but still one offer.
  for (const int level : {3, 4}) {
    Classic().SetLevelShowNumber(level);
    Classic().LevelStarted();
    Classic().OnLevelWon.Raise();
  }
  EXPECT_EQ(offers, 1);
}

TEST_F(RateUsPopupTest, TheCloseButtonComesOnlyAfterFourSeconds) {
  StartThirdLevel();
  Classic().OnLevelWon.Raise();
  ASSERT_NE(popUp->m_closeButton, nullptr);
  // Counted from the win, not from when the window appears: at 3.8 s the window is up and the
  // button is not, and one second later, at about 4.8 s, both are.
  Seconds(3.8f);
  EXPECT_FALSE(Visible(*popUp->m_closeButton));
  // A tap where it will be does not close the pop-up.
  Tap(popUp->m_closeButton->gameObject());
  EXPECT_TRUE(Shown(*popUp));
  Seconds(1);
  EXPECT_TRUE(Shown(*popUp->m_closeButton));

  Tap(popUp->m_closeButton->gameObject());
  EXPECT_TRUE(PopUpGone());
  EXPECT_TRUE(OpenedPages().empty());
}

TEST_F(RateUsPopupTest, TheRateButtonIsGreyAndDeafUntilAStarIsChosen) {
  StartThirdLevel();
  WinAndShow();
  RateUsButtonController& rate = *popUp->m_rateButton;
  ASSERT_NE(rate.offSprite, nullptr);
  // The two sprites must differ, or the comparisons below would hold whether or not the button
  // changed.
  ASSERT_NE(rate.onSprite, rate.offSprite);
  EXPECT_EQ(rate.image().texture, rate.offSprite);
  TapRate();
  EXPECT_TRUE(Shown(*popUp)) << "a tap before any star submits nothing";
  EXPECT_TRUE(OpenedPages().empty());

  TapStar(2);
  EXPECT_EQ(popUp->m_stars->Rating(), 2);
  EXPECT_EQ(rate.image().texture, rate.onSprite);
  EXPECT_TRUE(rate.image().raycastTarget);
}

struct RatingCase {
  std::string name;
  int stars;
  bool opensStore;
};

// Takes the scene from RateUsPopupTest and only adds the number of stars and the expected outcome.
class RateUsPopupRatingTest : public RateUsPopupTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RateUsPopupRatingTest, SubmitOpensTheStorePageOnlyForFourOrFiveStarsAndAlwaysCloses) {
  StartThirdLevel();
  WinAndShow();
  // A change of mind: the last star tapped counts.
  TapStar(GetParam().stars == 5 ? 1 : 5);
  // For one or three stars the earlier tap was on five, which would open the store, so an empty
  // list of pages proves that the later tap replaced it. For five stars the earlier tap was on
  // one.
  TapStar(GetParam().stars);
  TapRate();
  if (GetParam().opensStore)
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{CompiledBuildSettings().StorePageUrl()});
  else
    EXPECT_TRUE(OpenedPages().empty());
  EXPECT_TRUE(PopUpGone());
}

// Three and four stars lie on either side of the limit; one and five are the ends of the row.
INSTANTIATE_TEST_SUITE_P(Ratings, RateUsPopupRatingTest,
                         ::testing::Values(RatingCase{"OneStar", 1, false},
                                           RatingCase{"ThreeStars", 3, false},
                                           RatingCase{"FourStars", 4, true},
                                           RatingCase{"FiveStars", 5, true}),
                         [](const auto& param) { return param.param.name; });

TEST(RateUsPopupLinkTest, TheStorePageIsTheAppDetailsPageOfThisGame) {
  const BuildSettings settings = CompiledBuildSettings();
  // A pop-up made on its own, with no scene or services, is enough, so the link depends on the
  // build settings alone.
  EXPECT_EQ(RateUsPopup{}.GooglePlayLink(),
            "https://" + settings.storeHost + "/store/apps/details?id=" + settings.applicationId);
  // The link must pass the same list of hosts that SetUp() gives to ExternalPages.
  EXPECT_TRUE(IsAllowedExternalUrl(RateUsPopup{}.GooglePlayLink(), settings.ExternalPageHosts()));
}

}  // namespace
}  // namespace pb::testing
