// The final card of the match mode on the real services: the reaction phrase and the likes of a score,
// the rising likes, the won level shrinking away before the card, the invented player on the card, and
// what a level's finish and the next start clear.
#include "ui/final_card_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/level_data.h"
#include "content/match_service.h"
#include "platform/animation/animation.h"
#include "platform/error_log.h"
#include "platform/particles/particle_system.h"
#include "platform/render/graphics_context.h"
#include "platform/render/texture.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/support/interface_fixture.h"
#include "ui/builders/final_card_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/fake_user_service.h"
#include "ui/final_card_service.h"

namespace pb {
namespace {

// The shipped avatars of the built content, and one whose file is missing.
std::vector<FakeUserData> Users() {
  // The order matters: the user is the level index modulo 3, so levels 0 and 3 show the first and
  // level 2 the one without a file. The tests also read their expected names from this list.
  return {{.Nickname = "DoodleFrog", .Avatar = {.image = "avatar_00.png"}},
          {.Nickname = "PixelPanda", .Avatar = {.image = "avatar_01.png"}},
          {.Nickname = "LostLlama", .Avatar = {.image = "no_such_avatar.png"}}};
}

class FinalCardTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  // Starts without the SDK; SetUp supplies it through UseSdk once the graphics context exists.
  FinalCardTest() : InterfaceFixture({.sdk = std::nullopt}) {}

  void SetUp() override {
    std::string error;
    context = GraphicsContext::Create({.width = 64, .height = 64, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
    UseSdk({});
    LoadOnePathLevels({});
    // The fixed seed makes the random draws repeat from run to run, so tests that wait for every
    // value to come up do not pass or fail by luck.
    RegisterServices({.randomSeed = 7, .coloring = false, .mainLevel = true});
    container.Register<TextResources>(
        [](Container&) { return std::make_unique<TextResources>(PB_CONTENT_DIR); });
    // Takes the container's Random, so the likes are drawn from the seeded generator.
    container.Register<MatchService>([](Container& c) {
      return std::make_unique<MatchService>(c.Resolve<ClassicLevelService>(), c.Resolve<Random>());
    });
    container.Register<FinalCardService>([](Container&) { return std::make_unique<FinalCardService>(); });
    container.Register<FakeUserService>([](Container& c) {
      return std::make_unique<FakeUserService>(Users(), c.Resolve<ClassicLevelService>());
    });
    BuildServices();

    look = LoadUiLook(PB_CONTENT_DIR, "en", true);
    MakeCanvas("Cards", [this](GameObject& root) {
      card = &BuildFinalCard(root, look, {760, 900}, {0, -200});
    });
    // Called by hand before the first frame, ahead of the events that the tests raise.
    card->Init();
    Frame();
  }

  MatchService& Match() { return container.Resolve<MatchService>(); }

  void StartLevel() {
    Classic().LoadLevelNow();
    // Loading takes some frames, so they are run until the level data appears, 60 at most, so that
    // a failed load ends in a message and not an endless loop.
    for (int i = 0; i < 60 && Classic().LevelData() == nullptr; ++i) Frame();
    ASSERT_NE(Classic().LevelData(), nullptr) << "the level never started";
  }
  // The photograph of a won level arrives.
  void Photograph(int width = 8, int height = 8) {
    // A blank picture is enough: the tests recognise it by its size, not by its pixels.
    Image photo = Image::Blank(width, height, ImageFormat::rgb24);
    container.Resolve<FinalCardService>().OnScreenShotCalled.Raise(photo);
  }

  const std::string& Phrase() const { return card->resultText->text(); }
  const std::string& LikesShown() const { return card->likesNumText->text(); }
  // A card that is still fading is neither Shown nor Hidden, so a test can tell the transition
  // from both ends.
  bool Shown() const { return card->canvasGroup().alpha >= 1 && card->IsShownNow() == true; }
  bool Hidden() const { return card->canvasGroup().alpha == 0; }

  FinalCardWindow* card = nullptr;
};

// --- the phrase and the likes of a score ---

struct PhraseCase {
  const char* name;
  int percents;
  const char* firstPhrase;
};
void PrintTo(const PhraseCase& c, std::ostream* out) { *out << c.name; }

class FinalCardPhraseTest : public FinalCardTest, public ::testing::WithParamInterface<PhraseCase> {};

// Each case has a new card, so the list it chooses is still at its first phrase.
TEST_P(FinalCardPhraseTest, TheScoreChoosesTheList) {
  Match().OnMatchPercentUpdated.Raise(GetParam().percents);
  EXPECT_EQ(Phrase(), GetParam().firstPhrase);
}

INSTANTIATE_TEST_SUITE_P(Scores, FinalCardPhraseTest,
                         ::testing::Values(PhraseCase{"Full", 100, "So coool!"},
                                           PhraseCase{"PerfectFrom80", 80, "So coool!"},
                                           PhraseCase{"NeutralBelow80", 79, "Nice job"},
                                           PhraseCase{"NeutralFrom60", 60, "Nice job"},
                                           PhraseCase{"NegativeBelow60", 59, "Really?"},
                                           PhraseCase{"Floor", 40, "Really?"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FinalCardTest, EachListTakesItsPhrasesInTurnAndWrapsAround) {
  const struct {
    int percents;
    std::vector<std::string> phrases;
  } lists[] = {
      {95, {"So coool!", "Amazing!", "Fantastic!", "Brilliant!", "Geniusly!", "Marvelous!", "WOW!"}},
      {70, {"Nice job", "Thanks", "Like", "Exactly so", "OK", "I\u2019m grateful", "Very nice"}},
      {45, {"Really?", "So-so... ", "Alright...", "Enough...", "Seriously?", "OMG..."}},
  };
  // One card serves all three lists, so each must still be at its first phrase after the others
  // have been used.
  for (const auto& list : lists) {
    SCOPED_TRACE(list.percents);
    std::vector<std::string> shown;
    // Two more than the list holds: seven phrases are asked for nine times, and the last two must
    // be the first two again.
    for (std::size_t i = 0; i < list.phrases.size() + 2; ++i) {
      Match().OnMatchPercentUpdated.Raise(list.percents);
      shown.push_back(Phrase());
    }
    std::vector<std::string> expected = list.phrases;
    expected.push_back(list.phrases[0]);
    expected.push_back(list.phrases[1]);
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(FinalCardTest, InterleavedScoresLeaveTheOtherListsWhereTheyWere) {
  std::vector<std::string> shown;
  // By list, 90, 85 and 100 take the first three phrases of the highest, 70 and 65 the first two
  // of the middle one, and 50, 40 and 41 the first three of the lowest.
  for (int percents : {90, 70, 85, 50, 100, 65, 40, 41}) {
    Match().OnMatchPercentUpdated.Raise(percents);
    shown.push_back(Phrase());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"So coool!", "Nice job", "Amazing!", "Really?", "Fantastic!",
                                             "Thanks", "So-so... ", "Alright..."}));
}

TEST_F(FinalCardTest, LikesAreTheScorePlusTheShownLevelPlusTenToNineteen) {
  const struct {
    // The least is the score plus the shown level plus 10: 100 + 12 + 10 = 122, so the range ends
    // at 131.
    int percents;
    int levelShown;
    int least;
  } cases[] = {{100, 12, 122}, {45, 1, 56}, {60, 300, 370}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.least);
    Classic().SetLevelShowNumber(c.levelShown);
    std::set<int> drawn;
    // With ten equally likely values, 300 draws leave one out with a chance of far less than one
    // in a billion.
    for (int i = 0; i < 300; ++i) {
      Match().OnMatchPercentUpdated.Raise(c.percents);
      drawn.insert(card->Likes());
      ASSERT_EQ(LikesShown(), std::to_string(card->Likes()));
    }
    // The set is sorted, so its ends are the least and greatest draw; ten members between them
    // leave no gap.
    EXPECT_EQ(*drawn.begin(), c.least);
    EXPECT_EQ(*drawn.rbegin(), c.least + 9);
    EXPECT_EQ(drawn.size(), 10u) << "every count in the range comes up";
  }
}

// --- the rising likes ---

// The likes label through one rise: each new text and the frame it appeared in.
struct Rise {
  // The two lists run in parallel: frames[i] is the frame in which counts[i] was first seen.
  std::vector<int> counts;
  std::vector<long> frames;
};

TEST_F(FinalCardTest, TheLikesRiseToThreeFourOrFiveTimesThemselvesEveryTwentiethOfASecond) {
  Classic().SetLevelShowNumber(12);
  std::set<int> multipliers;
  // The multiplier is random, so one rise cannot show all three; thirty rounds bring up each of
  // them.
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    Match().OnMatchPercentUpdated.Raise(100);
    const int likes = card->Likes();
    ASSERT_GE(likes, 122);
    ASSERT_LE(likes, 131);
    Rise rise;
    card->StartLikesAnim();
    // The first step is already on the label when StartLikesAnim returns, so it is recorded before
    // any frame runs.
    rise.counts.push_back(std::stoi(LikesShown()));
    rise.frames.push_back(engine.time().frameCount);
    // Long enough for the longest rise: with multiplier 5 there are 48 labels three frames apart,
    // 141 frames from first to last.
    for (int frame = 0; frame < 200; ++frame) {
      Frame();
      // A step adds a sixtieth of the target, at least 366 / 60, about 6, so each step changes the
      // text and none is missed here.
      if (std::stoi(LikesShown()) != rise.counts.back()) {
        rise.counts.push_back(std::stoi(LikesShown()));
        rise.frames.push_back(engine.time().frameCount);
      }
    }
    // With 122 likes and multiplier 4 the target is 488. Steps 1 to 15 reach only 122 and are not
    // shown, so the label takes steps 16 to 60, 45 counts in all.
    const int target = rise.counts.back();
    ASSERT_EQ(target % likes, 0) << target << " is not a multiple of " << likes;
    const int multiplier = target / likes;
    ASSERT_TRUE(multiplier >= 3 && multiplier <= 5) << multiplier;
    multipliers.insert(multiplier);
    EXPECT_EQ(card->Likes(), likes) << "the card keeps the likes before the rise";

    // Sixty steps from nothing to the target: those above the start, then the target itself.
    EXPECT_EQ(rise.counts.size(), static_cast<std::size_t>(60 - 60 / multiplier));
    EXPECT_TRUE(std::is_sorted(rise.counts.begin(), rise.counts.end()));
    EXPECT_GT(rise.counts.front(), likes);
    EXPECT_LT(rise.counts[rise.counts.size() - 2], target) << "only the last step shows the target";
    for (std::size_t i = 1; i < rise.frames.size(); ++i)
      ASSERT_EQ(rise.frames[i] - rise.frames[i - 1], 3) << "step " << i << ": 0.05 s is three frames";
  }
  EXPECT_EQ(multipliers, (std::set<int>{3, 4, 5}));
}

TEST_F(FinalCardTest, TheRiseStartsTheBurstAndThePop) {
  Match().OnMatchPercentUpdated.Raise(100);
  card->StartLikesAnim();
  EXPECT_TRUE(card->likeAnim->IsPlaying(FinalCardWindow::kLikesClip));
  // The clip plays at once, but the particles are counted only after a frame has run.
  Frame();
  EXPECT_GT(card->_likesParticleSystem->particleCount(), 0);
}

// --- the level goes, the card comes ---

TEST_F(FinalCardTest, TheLevelShrinksToSixTenthsAndGoesBeforeTheCardShows) {
  StartLevel();
  Transform& root = Classic().LevelData()->gameObject().transform();
  GameObject& level = Classic().LevelData()->gameObject();
  // Moved off the centre so that the centring can be seen.
  root.localPosition = {1, 2, 0};
  Photograph();
  EXPECT_EQ(root.localPosition, (Vec3{0, 0, 0})) << "the level is centred at once";
  // Holds the scale before the photograph as its first entry. The first shrink step happens inside
  // Photograph, so the loop compares before it runs a frame.
  std::vector<float> scales{1};
  while (!card->InTransitionNow() && !Shown() && scales.size() < 30) {
    ASSERT_TRUE(Hidden()) << "the card waits for the level";
    ASSERT_TRUE(level.activeSelf());
    ASSERT_LT(root.localScale.x, scales.back()) << "the level shrinks every frame";
    // A little below 0.6 to allow for rounding on the way; the end value is checked exactly after
    // the loop.
    EXPECT_GE(root.localScale.x, 0.59f);
    EXPECT_EQ(root.localScale.x, root.localScale.y);
    scales.push_back(root.localScale.x);
    Frame();
  }
  EXPECT_EQ(root.localScale, (Vec3{0.6f, 0.6f, 0.6f})) << "exactly six tenths at the end";
  EXPECT_FALSE(level.activeSelf()) << "the level is gone when the card comes";
  // At most a tenth of the scale vector's length a frame: (1, 1, 1) to 0.6 takes seven frames.
  EXPECT_EQ(scales.size(), 8u);
  for (int i = 0; i < 60 && !Shown(); ++i) Frame();
  EXPECT_TRUE(Shown());
  ASSERT_NE(card->_rawImage->texture, nullptr);
  EXPECT_EQ(card->_rawImage->texture->width(), 8) << "the photograph of the won level";
}

TEST_F(FinalCardTest, ALevelAlreadySmallerIsSetToSixTenthsAndTheCardShowsAtOnce) {
  StartLevel();
  Transform& root = Classic().LevelData()->gameObject().transform();
  // Below the target from the start, so there is nothing to shrink: the scale goes up to 0.6
  // within the call, with no frame in between.
  root.localScale = {0.5f, 0.5f, 0.5f};
  Photograph();
  EXPECT_EQ(root.localScale, (Vec3{0.6f, 0.6f, 0.6f}));
  EXPECT_FALSE(Classic().LevelData()->gameObject().activeSelf());
  EXPECT_TRUE(card->InTransitionNow() || Shown()) << "the card comes up in the same frame";
}

TEST_F(FinalCardTest, AFinishedLevelHidesTheCardAndStopsItsRoutinesAndBurst) {
  StartLevel();
  Match().OnMatchPercentUpdated.Raise(100);
  Photograph();
  for (int i = 0; i < 60 && !Shown(); ++i) Frame();
  ASSERT_TRUE(Shown());
  card->StartLikesAnim();
  // Six frames are about two steps of a rise that has at least 40, so the finish comes in the
  // middle of it.
  Frames(6);
  ASSERT_GT(card->_likesParticleSystem->particleCount(), 0);
  // A copy, because the label's own text could still change.
  const std::string midRise = LikesShown();

  Classic().OnLevelFinished.Raise();
  EXPECT_EQ(card->_likesParticleSystem->particleCount(), 0);
  EXPECT_FALSE(card->_likesParticleSystem->isEmitting());
  // Even the shortest rise, 40 labels over 117 frames, would have ended by now, so an unchanged
  // text means that it stopped.
  Frames(120);
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(LikesShown(), midRise) << "the rise stopped";
  EXPECT_EQ(card->_likesParticleSystem->particleCount(), 0);
}

TEST_F(FinalCardTest, AFinishDuringTheShrinkKeepsTheCardAway) {
  StartLevel();
  Transform& root = Classic().LevelData()->gameObject().transform();
  Photograph();
  // Only about two of the seven shrink steps are done here, so the finish interrupts the routine.
  Frame();
  Classic().OnLevelFinished.Raise();
  // Copied after the finish, since root is a reference and would follow any later change.
  const Vec3 scale = root.localScale;
  Frames(30);
  EXPECT_EQ(root.localScale, scale) << "the shrink stopped";
  // The level is switched off only at the end of the shrink, which was never reached.
  EXPECT_TRUE(Classic().LevelData()->gameObject().activeSelf());
  EXPECT_TRUE(Hidden());
}

TEST_F(FinalCardTest, TheNextLevelStartReleasesThePhotograph) {
  StartLevel();
  Photograph(16, 16);
  // A weak pointer watches the texture without keeping it alive, so expired() tells when the last
  // owner has let go.
  const std::weak_ptr<Texture> photo = card->_rawImage->texture;
  ASSERT_FALSE(photo.expired());
  Classic().OnLevelFinished.Raise();
  EXPECT_FALSE(photo.expired()) << "shown while the card goes";
  Classic().OnLevelStarted.Raise();
  EXPECT_EQ(card->_rawImage->texture, nullptr);
  EXPECT_TRUE(photo.expired());
}

// --- the invented player ---

TEST_F(FinalCardTest, EachLevelPutsItsUsersNameAndAvatarOnTheCard) {
  ErrorLogCapture log;
  auto& users = container.Resolve<FakeUserService>();
  // Plain addresses, compared only for identity: the same address for levels 0 and 3 means that
  // the first user's texture was used again.
  std::vector<const Texture*> avatars;
  for (int level : {0, 1, 3}) {
    Classic().SetLevelIndex(level);
    // Publishes the user of the stored index without loading a level.
    users.SetNextUserData();
    SCOPED_TRACE(level);
    EXPECT_EQ(card->fakeUserName->text(), Users()[static_cast<std::size_t>(level % 3)].Nickname);
    ASSERT_TRUE(card->avatarImage->enabled());
    ASSERT_NE(card->avatarImage->texture, nullptr);
    EXPECT_GT(card->avatarImage->texture->width(), 1) << "the avatar's picture";
    avatars.push_back(card->avatarImage->texture.get());
  }
  EXPECT_NE(avatars[0], avatars[1]);
  EXPECT_EQ(avatars[0], avatars[2]) << "a user met again keeps the texture loaded the first time";
  // Nothing has been logged so far, so the single line counted below belongs to the missing
  // avatar.
  EXPECT_TRUE(log.Lines().empty());

  Classic().SetLevelIndex(2);
  users.SetNextUserData();
  // The second call meets the same missing file and must add no second line to the log.
  users.SetNextUserData();
  EXPECT_EQ(card->fakeUserName->text(), "LostLlama");
  EXPECT_FALSE(card->avatarImage->enabled()) << "no picture in the avatar's frame";
  ASSERT_EQ(log.Lines().size(), 1u) << "a missing avatar is told once";
  EXPECT_TRUE(log.Contains("fake user avatar"));
  EXPECT_TRUE(log.Contains("no_such_avatar.png"));
}

TEST_F(FinalCardTest, TheLevelStartPublishesTheUserOnTheCard) {
  // Here nothing calls SetNextUserData: the level's own start makes the service publish the user,
  // and the card takes it from there.
  StartLevel();
  EXPECT_EQ(card->fakeUserName->text(), "DoodleFrog");
  EXPECT_TRUE(card->avatarImage->enabled());
}

}  // namespace
}  // namespace pb
