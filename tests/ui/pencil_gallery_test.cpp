// The pencil gallery and its skins button as the game builds them, on the real services: the looks of the
// pencil cards at a given shown level, what tapping each kind of card does (with the stand-in's rewarded
// advertisement), what showing and hiding the window does, the new-pencil check before a classic level,
// and the skins button through a level's start and win.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_level_service.h"
#include "collection/pencil_service.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/vantor_service.h"
#include "tests/support/interface_fixture.h"
#include "tests/support/level_end_services.h"
#include "ui/builders/pencil_gallery_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/pencil_gallery_window.h"
#include "ui/pencil_item_ui.h"
#include "ui/skins_button.h"
#include "ui/ui_service.h"

namespace pb {
namespace {

using testing::CaseName;
using testing::TestPencil;

constexpr const char* kPlacement = "ad_rewarded_markerInGallery";
// Frames to let pass after the window is shown or hidden before a test asks whether it is Shown or
// Hidden.
constexpr int kTransitionFrames = 30;

// Earned at 0 (owned from the start), 1 (never marked new), 2 and 5, 9 and 12: at shown level 6 the
// pencils of 1, 2 and 5 wait to be taken, 9 fills up and 12 is locked.
PencilConfigs SixPencils() {
  // The order matters as well as the levels: CurrentPencilIndexKey stores a zero-based position in
  // this list, so 2 is "two", 4 is "nine" and 5 is "twelve".
  return {{TestPencil("first", 0), TestPencil("one", 1), TestPencil("two", 2), TestPencil("five", 5),
           TestPencil("nine", 9), TestPencil("twelve", 12)}};
}

// Enough pencils for the gallery to scroll: one every second level.
PencilConfigs ManyPencils() {
  PencilConfigs configs;
  // The id carries the index, so a test can go from a stored index to its card: index 16 is "p16",
  // earned at level 32.
  for (int i = 0; i < 30; ++i) configs.Pencils.push_back(TestPencil("p" + std::to_string(i), i * 2));
  return configs;
}

// What a test may change before the game is built. The defaults give the six pencils at shown
// level 6, with an advertisement that is granted.
struct GallerySetup {
  PencilConfigs pencils = SixPencils();
  // A test that gives its own list replaces this one whole, so it has to repeat LevelShow if it
  // needs a certain level.
  std::vector<std::pair<std::string, int>> stored{{"LevelShow", 6}};
  bool galleryEnabled = true;
  RewardedOutcome outcome = RewardedOutcome::granted;
  const char* language = nullptr;  // with the built content's texts and fonts, to measure labels
};

// The gallery window and the skins button on one 540 × 960 canvas that takes taps like a finger's, over
// classic levels of one path each loaded in memory. Stored values are there before the services start.
class PencilGalleryTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  // The SDK's options depend on each test's setup, so none are given here and Start passes them to
  // UseSdk.
  PencilGalleryTest() : InterfaceFixture({.sdk = std::nullopt, .sdkFramesFirst = true}) {}

  // Every test calls this first, since window and skins are null until it has run. The order
  // inside matters: the SDK and the stored values come first, then the services are registered and
  // built, and the interface comes last because its widgets work on those services.
  void Start(GallerySetup setup = {}) {
    const bool withFonts = setup.language != nullptr;
    // The gallery's switch reaches the game as a remote value in text form, "1" or "0". A granted
    // or declined advertisement stays up for five frames, which is why a test has to step frames
    // before it sees the answer.
    UseSdk({.overrides = {{"gameplay_pencilsGallery", setup.galleryEnabled ? "1" : "0"}},
            .rewarded = {.outcome = setup.outcome, .framesOnScreen = 5},
            .stringsFile = ContentStrings(withFonts),
            .language = withFonts ? setup.language : "en"});
    for (const auto& [key, value] : setup.stored) preferences.SetInt(key, value);
    LoadOnePathLevels({.color = std::nullopt});
    RegisterServices();
    // The setup was passed by value and its pencils are not read again below, so they can be moved
    // out.
    testing::RegisterLevelEndServices(container, {.pencils = std::move(setup.pencils)});
    container.Register<UIService>([](Container&) { return std::make_unique<UIService>(false); });
    if (withFonts) UseContentTexts(setup.language);
    BuildServices();

    // The skins button sits inside the safe area, while the gallery is built on the canvas itself
    // and so covers more than the safe area allows the button.
    GameObject& root = MakeCanvas("Interface", [this](GameObject& object) {
      object.AddComponent<PointerEventSystem>();
      GameObject& safe = MakeStretched(object, "SafeArea");
      safe.AddComponent<SafeArea>();
      skins = &BuildSkinsButton(safe, look, {0, 1}, {150, 150}, {100, -300});
      BuildPencilGallery(object, look);
    });
    window = root.GetComponentInChildren<PencilGalleryWindow>(true);
    ASSERT_NE(window, nullptr);
    Frame();
  }

  PencilService& Pencils() { return container.Resolve<PencilService>(); }
  VantorService& Ads() { return container.Resolve<VantorService>(); }
  UIService& Ui() { return container.Resolve<UIService>(); }

  // Opens the gallery through the UI service, and waits until the window has finished appearing so
  // that taps and looks are tested on a settled window.
  void OpenGallery() {
    Ui().CallPencilSkinsWindow();
    Frames(kTransitionFrames);
  }
  void CloseGallery() {
    window->Hide();
    Frames(kTransitionFrames);
  }

  // Loading takes some frames, so the level's data is polled. The limit of 600 frames turns a
  // level that never loads into a failure instead of an endless loop.
  void StartLevel() {
    Classic().LoadLevelNow();
    for (int i = 0; i < 600 && Classic().LevelData() == nullptr; ++i) Frame();
    ASSERT_NE(Classic().LevelData(), nullptr) << "the level never started";
  }
  // The levels loaded by Start have one path each, so completing the current path wins the level.
  // A level must have been started, as its data is dereferenced here.
  void WinLevel() { Classic().CompletePath(*Classic().LevelData()->GetCurrentPath()); }

  // Finds a card by its pencil's id, not by its position. An unknown id records a failure and
  // returns the first card, because a reference has to be returned; the test then goes on with the
  // wrong card but is already marked as failed.
  PencilItemUI& Item(const std::string& id) {
    for (PencilItemUI* item : window->Items())
      if (item->pencilData.ID == id) return *item;
    ADD_FAILURE() << "no item for " << id;
    return *window->Items().front();
  }

  // The one look object that is active; "several" or "none" otherwise.
  static std::string LookOf(const PencilItemUI& item) {
    // The names on the left are the words the tests compare with; "chosen" stands for activeState
    // and "opened" for openedInactiveState.
    const std::pair<const char*, GameObject*> looks[] = {{"opened", item.openedInactiveState},
                                                         {"inProgress", item.inProgressState},
                                                         {"locked", item.lockState},
                                                         {"chosen", item.activeState},
                                                         {"reward", item.rewardState}};
    std::string found = "none";
    for (const auto& [name, object] : looks) {
      if (!object->activeSelf()) continue;
      // A second active look ends the search at once. Neither "several" nor "none" equals a real
      // look's name, so a card that forgot to switch off its old look fails every comparison with
      // one.
      if (found != "none") return "several";
      found = name;
    }
    return found;
  }
  static bool MarkShown(const PencilItemUI& item) { return item.newState->activeSelf(); }
  // This and ShowsDefaultLook are not opposites: each asks for the item's flag and both object
  // groups to agree, so a card that switched only halfway fails both. The first object of each
  // group stands for its group.
  static bool ShowsLoadingLook(const PencilItemUI& item) {
    return item.IsLoading() && item.loadingStateObjects.front()->activeSelf() &&
           !item.onStateObjects.front()->activeSelf();
  }
  static bool ShowsDefaultLook(const PencilItemUI& item) {
    return !item.IsLoading() && !item.loadingStateObjects.front()->activeSelf() &&
           item.onStateObjects.front()->activeSelf();
  }
  // The stored 1 means that the gallery has already shown this pencil to the player, so no mark is
  // due any more. A missing value counts as 0, not seen yet.
  bool JustOpenedStored(const std::string& id) const {
    return preferences.GetInt(id + "PencilJustOpened", 0) == 1;
  }

  // Both are filled by Start and point into the interface it builds; the fixture does not own
  // them.
  PencilGalleryWindow* window = nullptr;
  SkinsButton* skins = nullptr;
};

// What one card should show right after it is created, before the gallery has been opened.
struct LookCase {
  std::string id;
  std::string look;
  bool markAtCreation;  // the mark a look computed without the player seeing it
  bool receivesInput;
  // Empty here, as in openLevel, means that the value is not checked for this card.
  std::optional<float> fill;             // the progress picture's fill in the in-progress look
  std::optional<std::string> openLevel;  // the number on a locked card
};

// At shown level 6 with the first pencil current and the pencil of 9 at 40 %.
TEST_F(PencilGalleryTest, EachCardShowsTheLookOfItsPencilsState) {
  // The stored progress is a percentage and the picture's fill a fraction, so 40 is expected as
  // 0.4 on the card of "nine".
  Start({.stored = {{"LevelShow", 6}, {"PencilInProgressPercentsKey", 40}}});
  const LookCase cases[] = {
      {"first", "chosen", false, true, {}, {}},
      {"one", "reward", false, true, {}, {}},  // earned at 1: never new
      {"two", "reward", true, true, {}, {}},
      {"five", "reward", true, true, {}, {}},
      {"nine", "inProgress", false, false, 0.4f, {}},
      {"twelve", "locked", false, false, {}, "12"},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.id);
    PencilItemUI& item = Item(c.id);
    EXPECT_EQ(LookOf(item), c.look);
    EXPECT_EQ(MarkShown(item), c.markAtCreation);
    EXPECT_EQ(item.ReceivesInput(), c.receivesInput);
    // Being for reward has no column of its own: it must be true for exactly the cards with the
    // reward look.
    EXPECT_EQ(item.IsForReward(), c.look == "reward");
    if (c.fill) {
      EXPECT_FLOAT_EQ(item.progressImage->fillAmount, *c.fill);
    }
    if (c.openLevel) {
      EXPECT_EQ(item.openLevelText->text(), *c.openLevel);
    }
    // Creating the items consumes no mark.
    EXPECT_FALSE(JustOpenedStored(c.id));
  }
  EXPECT_EQ(window->CurrentActiveItem(), &Item("first"));
}

// Opening stores the pencil as seen at once, yet the mark stays up for that showing; the next
// opening reads the stored value and leaves the mark off.
TEST_F(PencilGalleryTest, AMarkShowsOnOneShowingOnly) {
  Start();
  OpenGallery();
  EXPECT_TRUE(MarkShown(Item("two")));
  EXPECT_TRUE(MarkShown(Item("five")));
  EXPECT_TRUE(JustOpenedStored("two"));
  EXPECT_TRUE(JustOpenedStored("five"));
  EXPECT_FALSE(JustOpenedStored("twelve"));  // a locked card keeps its mark for later

  CloseGallery();
  OpenGallery();
  EXPECT_FALSE(MarkShown(Item("two")));
  EXPECT_FALSE(MarkShown(Item("five")));
  // Only the mark is used up. The pencil has still not been taken, so its card keeps asking for
  // the advertisement.
  EXPECT_EQ(LookOf(Item("two")), "reward");
}

TEST_F(PencilGalleryTest, AnUnlockedPencilShowsNoMarkEvenWhenNeverSeen) {
  // PencilIDtwo set to 1 makes the second pencil owned, which outranks the reward look that its
  // level would give it at shown level 6.
  Start({.stored = {{"LevelShow", 6}, {"PencilIDtwo", 1}}});
  EXPECT_EQ(LookOf(Item("two")), "opened");
  EXPECT_FALSE(MarkShown(Item("two")));
  OpenGallery();
  EXPECT_EQ(LookOf(Item("two")), "opened");
  EXPECT_FALSE(MarkShown(Item("two")));
  // Showing the card counts as seeing it even though there was no mark to drop.
  EXPECT_TRUE(JustOpenedStored("two"));
}

// The index and the id have to name the same pencil of SixPencils: the index goes into the store,
// the id finds the card.
struct CurrentCase {
  const char* name;
  int currentIndex;
  const char* id;
};

class CurrentPencilLookTest : public PencilGalleryTest, public ::testing::WithParamInterface<CurrentCase> {};

// The current pencil wins over every other look, even one that would take no input.
TEST_P(CurrentPencilLookTest, TheCurrentPencilAlwaysShowsTheChosenLook) {
  const CurrentCase& c = GetParam();
  Start({.stored = {{"LevelShow", 6}, {"CurrentPencilIndexKey", c.currentIndex}}});
  // The looks are computed when the cards are created and again when the window is shown, so both
  // results are checked.
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "created");
    if (shown) OpenGallery();
    PencilItemUI& item = Item(c.id);
    EXPECT_EQ(LookOf(item), "chosen");
    EXPECT_TRUE(item.ReceivesInput());
    EXPECT_TRUE(item.IsUnlocked());
    EXPECT_FALSE(item.IsForReward());
    EXPECT_FALSE(MarkShown(item));
    EXPECT_EQ(window->CurrentActiveItem(), &item);
    // The first pencil is owned from the start, so without being current it falls back to the
    // opened look, not to a reward.
    EXPECT_EQ(LookOf(Item("first")), "opened");
  }
  EXPECT_TRUE(JustOpenedStored(c.id));
}

// The three looks that being current has to override: at shown level 6 these pencils would
// otherwise be filling, locked or waiting to be taken.
INSTANTIATE_TEST_SUITE_P(PencilGallery, CurrentPencilLookTest,
                         ::testing::Values(CurrentCase{"InProgress", 4, "nine"},
                                           CurrentCase{"Locked", 5, "twelve"},
                                           CurrentCase{"Rewarded", 2, "two"}),
                         CaseName<CurrentCase>);

struct RewardCase {
  const char* name;
  RewardedOutcome outcome;
  bool granted;
};

class RewardedTapTest : public PencilGalleryTest, public ::testing::WithParamInterface<RewardCase> {};

// Both outcomes go the same way up to the advertisement: loading look, one placement shown,
// default look again. Only the answer decides whether the pencil is unlocked, made current and the
// window closed.
TEST_P(RewardedTapTest, ARewardedCardAsksForAnAdvertisementAndChoosesItsPencilOnlyWhenEarned) {
  const RewardCase& c = GetParam();
  Start({.outcome = c.outcome});
  OpenGallery();
  PencilItemUI& item = Item("five");
  Tap(item.gameObject());
  EXPECT_TRUE(ShowsLoadingLook(item));
  // The advertisement is on screen for five frames, so 20 leaves room for the answer without
  // hanging if it never comes. The frames after the loop let the window finish closing when the
  // pencil was granted.
  for (int i = 0; i < 20 && item.IsLoading(); ++i) Frame();
  Frames(kTransitionFrames);

  EXPECT_EQ(sdk->Rewarded().ShownPlacements(), std::vector<std::string>{kPlacement});
  EXPECT_TRUE(ShowsDefaultLook(item));
  if (c.granted) {
    EXPECT_EQ(Pencils().CurrentPencil().ID, "five");
    EXPECT_TRUE(Pencils().IsPencilUnlocked("five"));
    EXPECT_EQ(LookOf(item), "chosen");
    EXPECT_TRUE(Hidden(*window));
  } else {
    // A declined advertisement leaves the collection, the card and the open window as they were
    // before the tap.
    EXPECT_EQ(Pencils().CurrentPencil().ID, "first");
    EXPECT_FALSE(Pencils().IsPencilUnlocked("five"));
    EXPECT_EQ(LookOf(item), "reward");
    EXPECT_TRUE(Shown(*window));
  }
}

INSTANTIATE_TEST_SUITE_P(PencilGallery, RewardedTapTest,
                         ::testing::Values(RewardCase{"Granted", RewardedOutcome::granted, true},
                                           RewardCase{"Declined", RewardedOutcome::declined, false}),
                         CaseName<RewardCase>);

TEST_F(PencilGalleryTest, ARewardedCardWaitsWhileAnotherRequestLoads) {
  Start({.outcome = RewardedOutcome::unavailable});  // the other request keeps waiting for its advertisement
  OpenGallery();
  // The request must be accepted for the test to mean anything: it is what keeps the service busy
  // when the card is tapped.
  ASSERT_TRUE(Ads().RequestReward("ad_rewarded_autoColoring", [](bool) {}));
  Tap(Item("five").gameObject());
  EXPECT_FALSE(Item("five").IsLoading());
  EXPECT_EQ(LookOf(Item("five")), "reward");
  EXPECT_TRUE(Shown(*window));
}

// An owned pencil needs no advertisement, so the tap sets it as current directly and the list of
// shown placements stays empty.
TEST_F(PencilGalleryTest, TappingAnOwnedPencilChoosesItAndClosesTheGallery) {
  Start({.stored = {{"LevelShow", 6}, {"PencilIDtwo", 1}}});
  OpenGallery();
  Tap(Item("two").gameObject());
  Frames(kTransitionFrames);
  EXPECT_EQ(Pencils().CurrentPencil().ID, "two");
  EXPECT_EQ(LookOf(Item("two")), "chosen");
  EXPECT_TRUE(Hidden(*window));
  EXPECT_TRUE(sdk->Rewarded().ShownPlacements().empty());
}

TEST_F(PencilGalleryTest, LockedAndFillingCardsIgnoreTaps) {
  Start();
  OpenGallery();
  for (const char* id : {"nine", "twelve"}) {
    SCOPED_TRACE(id);
    // Each card is compared with its own look from before the tap, as the two differ: "nine" is
    // filling and "twelve" is locked.
    const std::string lookBefore = LookOf(Item(id));
    Tap(Item(id).gameObject());
    Frames(kTransitionFrames);
    EXPECT_EQ(LookOf(Item(id)), lookBefore);
    EXPECT_EQ(Pencils().CurrentPencil().ID, "first");
    EXPECT_FALSE(Pencils().IsPencilUnlocked(id));
    EXPECT_TRUE(Shown(*window));
  }
  EXPECT_TRUE(sdk->Rewarded().ShownPlacements().empty());
}

// With no advertisement available the request stays open, which gives the test time to close the
// window in the middle of it.
TEST_F(PencilGalleryTest, HidingTheGalleryCancelsARequestThatIsStillLoading) {
  Start({.outcome = RewardedOutcome::unavailable});
  OpenGallery();
  PencilItemUI& item = Item("two");
  Tap(item.gameObject());
  ASSERT_TRUE(ShowsLoadingLook(item));
  ASSERT_TRUE(Ads().IsRewardLoading());

  // Closes with a tap on the window's own button, the way a player would, instead of calling Hide
  // as CloseGallery does.
  Tap(window->CloseButtons.front()->gameObject());
  Frames(kTransitionFrames);
  EXPECT_TRUE(Hidden(*window));
  EXPECT_FALSE(Ads().IsRewardLoading());
  EXPECT_TRUE(ShowsDefaultLook(item));
  EXPECT_EQ(LookOf(item), "reward");

  // The cancelled request never answers, even once an advertisement could have come.
  sdk->Rewarded().SetOutcome(RewardedOutcome::granted);
  // The service's waiting time is in seconds and the game steps 60 frames a second; the 30 extra
  // frames carry the test past the end of that wait. An answer that still arrived would have
  // changed the current pencil or shown a placement.
  Frames(static_cast<int>(VantorService::timeForWaitingAds * 60) + 30);
  EXPECT_EQ(Pencils().CurrentPencil().ID, "first");
  EXPECT_TRUE(sdk->Rewarded().ShownPlacements().empty());
}

// The first opening leaves the cards with looks from level 6. The changes are then made while the
// window is hidden, so the new looks can only come from the second opening.
TEST_F(PencilGalleryTest, ShowingRecomputesTheLooksFromTheCollectionAsItIsNow) {
  Start();
  OpenGallery();
  CloseGallery();
  Pencils().SetPencilById("five");  // elsewhere, e.g. after a level
  // 13 lies above the 12 at which the last pencil is earned, so its card goes from locked to
  // reward. Its mark is still due, because a locked card does not use it up when shown.
  Classic().SetLevelShowNumber(13);
  OpenGallery();
  EXPECT_EQ(LookOf(Item("five")), "chosen");
  EXPECT_EQ(LookOf(Item("first")), "opened");
  EXPECT_EQ(LookOf(Item("twelve")), "reward");
  EXPECT_TRUE(MarkShown(Item("twelve")));
  EXPECT_EQ(window->CurrentActiveItem(), &Item("five"));
}

// The index picks the current pencil, and through ManyPencils also its id.
struct ScrollCase {
  const char* name;
  int currentIndex;
};

class GalleryScrollTest : public PencilGalleryTest, public ::testing::WithParamInterface<ScrollCase> {};

// Whole pixels: the scroll moves by whole screen pixels and the card's middle is at most half a pixel off.
TEST_P(GalleryScrollTest, ShowingScrollsTheCurrentPencilToTheMiddleOfTheScreen) {
  Start({.pencils = ManyPencils(),
         .stored = {{"LevelShow", 2}, {"CurrentPencilIndexKey", GetParam().currentIndex}}});
  OpenGallery();
  const PencilItemUI& current = Item("p" + std::to_string(GetParam().currentIndex));
  ASSERT_EQ(window->CurrentActiveItem(), &current);
  const Rect rect = current.gameObject().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(rect.center().y, kScreen.height / 2, 1.0f);
}

// Of 30 cards, 16 and 22 are far enough from both ends to be brought to the middle; the first and
// the last cannot be and have their own test.
INSTANTIATE_TEST_SUITE_P(PencilGallery, GalleryScrollTest,
                         ::testing::Values(ScrollCase{"Middle", 16}, ScrollCase{"NearTheEnd", 22}),
                         CaseName<ScrollCase>);

TEST_F(PencilGalleryTest, ShowingNeverScrollsPastTheEndsOfTheList) {
  // 29 is the last of the 30 pencils. Centring it would need a scroll beyond the list's end, so
  // the position has to stop at exactly 0, the bottom; the first pencil stops at 1, the top.
  Start({.pencils = ManyPencils(), .stored = {{"LevelShow", 2}, {"CurrentPencilIndexKey", 29}}});
  OpenGallery();
  EXPECT_FLOAT_EQ(window->scrollView->verticalNormalizedPosition(), 0);
  CloseGallery();
  Pencils().SetPencilByIndex(0);
  OpenGallery();
  EXPECT_FLOAT_EQ(window->scrollView->verticalNormalizedPosition(), 1);
}

struct NewPencilCase {
  const char* name;
  std::vector<std::pair<std::string, int>> stored;
  bool expected;
};

class NewPencilCheckTest : public PencilGalleryTest, public ::testing::WithParamInterface<NewPencilCase> {};

// With the usual three pencils, earned at 0, 4 and 8: the check runs before each classic level starts.
TEST_P(NewPencilCheckTest, BeforeEachLevelTheGalleryTellsWhetherAnUnseenEarnedPencilWaits) {
  const NewPencilCase& c = GetParam();
  Start({.pencils = {{TestPencil("first", 0), TestPencil("second", 4), TestPencil("third", 8)}},
         .stored = c.stored});
  // The flag is set to the wrong answer first. A check that did not run, or that wrote only one of
  // the two answers, would leave it there and fail.
  Ui().NewPencilsAvailable(!c.expected);
  StartLevel();
  EXPECT_EQ(Ui().IsNewPencilsAvailable(), c.expected);
}

// The second pencil is earned at 4 and counts only when the shown level is higher: 5 gives true, 4
// gives false. At 5 it must also be neither unlocked nor seen. The first pencil, earned at 0,
// never counts as new.
INSTANTIATE_TEST_SUITE_P(
    PencilGallery, NewPencilCheckTest,
    ::testing::Values(NewPencilCase{"EarnedBelowTheShownLevel", {{"LevelShow", 5}}, true},
                      NewPencilCase{"AtItsOwnLevelNotYet", {{"LevelShow", 4}}, false},
                      NewPencilCase{"AlreadyUnlocked", {{"LevelShow", 5}, {"PencilIDsecond", 1}}, false},
                      NewPencilCase{"AlreadySeen", {{"LevelShow", 5}, {"secondPencilJustOpened", 1}}, false},
                      NewPencilCase{"FirstPencilOnly", {{"LevelShow", 1}}, false}),
    CaseName<NewPencilCase>);

// Checked again after a level's start, since that is the moment when the button would otherwise be
// shown.
TEST_F(PencilGalleryTest, SkinsButtonIsGoneWhenTheGalleryIsSwitchedOff) {
  Start({.galleryEnabled = false});
  EXPECT_FALSE(skins->gameObject().activeSelf());
  StartLevel();
  EXPECT_FALSE(skins->gameObject().activeSelf());
}

TEST_F(PencilGalleryTest, SkinsButtonOpensTheGalleryAndDropsItsMark) {
  Start();
  StartLevel();  // level 6: earned pencils wait unseen
  // Without a waiting pencil the mark would be off from the beginning, and its absence after the
  // tap would prove nothing.
  ASSERT_TRUE(Ui().IsNewPencilsAvailable());
  EXPECT_TRUE(skins->newState->activeSelf());
  Tap(skins->gameObject());
  Frames(kTransitionFrames);
  EXPECT_TRUE(Shown(*window));
  EXPECT_FALSE(skins->newState->activeSelf());
}

// Follows the button over two levels. At level 4 the second pencil is not new yet; the win raises
// the shown level to 5, so the check before the next level finds it and the button returns with
// its mark.
TEST_F(PencilGalleryTest, SkinsButtonHidesAtAClassicWinAndComesBackWithTheNextLevelsMark) {
  Start({.pencils = {{TestPencil("first", 0), TestPencil("second", 4), TestPencil("third", 8)}},
         .stored = {{"LevelShow", 4}}});
  StartLevel();
  Frames(kTransitionFrames);
  EXPECT_TRUE(Shown(*skins));
  EXPECT_FALSE(skins->newState->activeSelf());  // the second pencil is earned by this level's win

  WinLevel();
  Frames(kTransitionFrames);
  EXPECT_TRUE(Hidden(*skins));

  Classic().NextLevelClicked();
  // The button comes back only once the next level has loaded, which takes some frames, so the
  // test waits for it up to a limit.
  for (int i = 0; i < 600 && !Shown(*skins); ++i) Frame();
  EXPECT_EQ(Classic().LevelShowNumber(), 5);
  EXPECT_TRUE(Shown(*skins));
  EXPECT_TRUE(skins->newState->activeSelf());
}

// --- the built look ---

class GalleryTextsTest : public PencilGalleryTest, public ::testing::WithParamInterface<const char*> {};

// Every card's look at once: chosen, opened, rewarded, filling and locked, each with its texts.
TEST_P(GalleryTextsTest, EveryTextFitsItsPlace) {
  // Owning "one" adds the opened look, which the default setup lacks. Passing a language makes
  // Start use the built content's texts and fonts; without them the measured sizes would not be
  // those of the game.
  Start({.stored = {{"LevelShow", 6}, {"PencilIDone", 1}}, .language = GetParam()});
  OpenGallery();
  // Counts the labels that were measured, so that the test cannot pass by finding none with a
  // text.
  int shown = 0;
  for (TextLabel* label : window->gameObject().GetComponentsInChildren<TextLabel>(true)) {
    if (label->text().empty()) continue;  // the number of a card that is not locked
    ++shown;
    SCOPED_TRACE(label->gameObject().name() + " \"" + label->text() + "\"");
    // A text missing from the language's table would show its key, which may well fit, so the keys
    // are ruled out before measuring.
    for (const char* key : {"pencils", "unlock", "loading"})
      EXPECT_NE(label->text(), key) << "a key, not its text";
    // The size the text asks for is compared with the label's own rectangle in both directions, so
    // a text that is too long and one that wraps into too many lines both fail.
    const Vec2 needed = label->PreferredSize();
    const Vec2 room = label->rectTransform().size();
    EXPECT_LE(needed.x, room.x);
    EXPECT_LE(needed.y, room.y);
  }
  EXPECT_GT(shown, 0);
}

// One language each in Latin, Cyrillic and Japanese script, as the widths and line heights differ
// between them.
INSTANTIATE_TEST_SUITE_P(Languages, GalleryTextsTest, ::testing::Values("en", "ru", "ja"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace pb
