// The gameplay components made through the container as the game scene makes them, on the real level,
// colouring and configuration services: the decorations' colour, the border markers per level mode, the
// wrong-line template, and the win banner and confetti on the level services' wins.
#include "app/gameplay_components.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/border_ends_controller.h"
#include "content/coloring_service.h"
#include "content/line_ends_controller.h"
#include "content/spreading_controller.h"
#include "content/win_effect_controller.h"
#include "content/win_spreading_controller.h"
#include "content/wrong_line_controller.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/animation/animation.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/text_resources.h"
#include "tests/support/interface_fixture.h"
#include "tests/support/vector_assertions.h"

namespace pb {
namespace {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// The services the gameplay components take, with a main camera framed away from the origin.
class GameplayFixture : public testing::InterfaceFixture {
 public:
  // The overrides are name and value pairs that reach the configuration service through the base
  // fixture. They have to be given at construction because the services are built in this
  // constructor.
  explicit GameplayFixture(const Overrides& overrides = {})
      : InterfaceFixture({.sdk = VantorStandInSettings{.overrides = overrides}}) {
    // A fixed seed keeps the runs repeatable.
    testing::RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs},
                                  {.randomSeed = 3, .gameState = false, .settings = false});
    container.Register<TextResources>(
        [](Container&) { return std::make_unique<TextResources>(PB_CONTENT_DIR); });
    // All registrations come before this call, and the gameplay object is instantiated from the
    // container after it.
    container.Build();
    GameObject& view = engine.activeScene().CreateObject("Main Camera");
    // Off the origin on purpose: an effect that ignored the camera would stay at x = 0 and fail
    // the checks that expect 3.
    view.transform().localPosition = {3, -2, -10};
    camera = &view.AddComponent<Camera>();
    camera->isMain = true;
    camera->orthographicSize = 18;
    // Going through the container is what gives the component its services. Added to a plain
    // object, as in the test without services, it has no win effects.
    gameplay = container
                   .Instantiate(engine.activeScene(), nullptr, "GameplayComponents",
                                [](GameObject& object) { object.AddComponent<GameplayComponents>(); })
                   .GetComponent<GameplayComponents>();
  }

  LargeLevelsService& Large() { return container.Resolve<LargeLevelsService>(); }
  ColoringService& Coloring() { return container.Resolve<ColoringService>(); }
  // The pointer is null when the component has no services, so this shortcut is valid for a
  // component made through the container, as here.
  WinSpreadingController& Banner() { return *gameplay->WinSpreading(); }

  // Both pointers refer to objects owned by the engine's scene.
  Camera* camera = nullptr;
  GameplayComponents* gameplay = nullptr;
};

class GameplayComponentsTest : public ::testing::Test {
 protected:
  GameplayFixture game;
};

// The part must carry a sprite renderer; the pointer is not checked.
Color ColorOf(const Transform& part) { return part.gameObject().GetComponent<SpriteRenderer>()->color; }

// The first check covers the colour taken at building, the rest the colour sent on by a later
// choice. No frame is stepped between the choice and the checks, so the parts must be recoloured
// within the call.
TEST_F(GameplayComponentsTest, TheCapsAndTheSpreadingsTakeTheDrawingColour) {
  LineEndsController& ends = game.gameplay->LineEnds();
  EXPECT_EQ(ColorOf(ends.StartEnd), game.Coloring().CurrentColor()) << "the colour current when built";

  const Color blue{0.2f, 0.4f, 0.8f, 1};
  game.Coloring().ChooseNewColor(blue);
  EXPECT_EQ(ColorOf(ends.StartEnd), blue);
  EXPECT_EQ(ColorOf(ends.MovingEnd), blue);
  EXPECT_EQ(ColorOf(ends.StartEndChild), blue);
  // A darker shade of the same hue scales the channels alike, so blue over green must stay 0.8 /
  // 0.4 = 2 while the sum of the channels drops.
  const Color dot = ColorOf(ends.MovingEndChild);
  EXPECT_LT(dot.r + dot.g + dot.b, blue.r + blue.g + blue.b) << "the pause dot is darker";
  EXPECT_NEAR(dot.b / dot.g, blue.b / blue.g, 1e-4f) << "of the same hue";
  for (SpreadingController* spreading :
       {&game.gameplay->SpreadingControllerDefault(), &game.gameplay->SpreadingControllerFree()}) {
    const Color puff = spreading->gameObject().GetComponent<ParticleSystem>()->startColor;
    // Alpha is set to 1 on the copy before comparing, because the puffs keep a transparency of
    // their own and take just the hue from the chosen colour.
    EXPECT_EQ(puff.WithAlpha(1), blue);
    EXPECT_LT(puff.a, 1) << "soft puffs";
  }
}

TEST_F(GameplayComponentsTest, TheDraggedPencilsSpreadingIsTheSmallerOne) {
  EXPECT_LT(game.gameplay->SpreadingControllerFree().baseSizeMultiplier,
            game.gameplay->SpreadingControllerDefault().baseSizeMultiplier);
}

TEST_F(GameplayComponentsTest, TheBorderMarkersBelongToTheClassicModeOnly) {
  GameObject& markers = game.gameplay->BorderEnds().gameObject();
  // The classic mode comes twice in a row to show that the call sets the state and does not toggle
  // it. Going back to large then shows that the markers can be switched off again.
  for (const auto& [mode, active] :
       {std::pair{LevelMode::large, false}, std::pair{LevelMode::classic, true},
        std::pair{LevelMode::classic, true}, std::pair{LevelMode::large, false}}) {
    game.gameplay->ChangeBehaviour(mode);
    EXPECT_EQ(markers.activeSelf(), active) << static_cast<int>(mode);
  }
}

// The template is a callable that takes the parent object. Each call must create a separate child,
// so that two paths can show their wrong lines independently.
TEST_F(GameplayComponentsTest, TheWrongLineTemplateMakesANewLineUnderEachParent) {
  GameObject& first = game.engine.activeScene().CreateObject("first path");
  GameObject& second = game.engine.activeScene().CreateObject("second path");
  WrongLineController& a = game.gameplay->WrongLine()(first);
  WrongLineController& b = game.gameplay->WrongLine()(second);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.gameObject().parent(), &first);
  EXPECT_EQ(b.gameObject().parent(), &second);
  EXPECT_FALSE(a.MaskEnabled());
  // The test never calls Init, so a fresh line must already have a path of its own.
  EXPECT_GT(a.PathLength(), 10) << "long enough to leave the screen";
}

// The component is added directly, with no container. The calls without an expectation are there
// to show that the decorations run without a colouring or level service.
TEST(GameplayComponentsWithoutServices, TheDecorationsWorkButThereAreNoWinEffects) {
  Engine engine;
  auto& gameplay = engine.activeScene().CreateObject("GameplayComponents").AddComponent<GameplayComponents>();
  EXPECT_EQ(gameplay.WinSpreading(), nullptr);
  EXPECT_EQ(gameplay.WinEffect(), nullptr);
  gameplay.LineEnds().SetMovingEnd({1, 1, 0}, {}, 0.1f);
  gameplay.BorderEnds().ShowStartPoint({1, 1, 0});
  gameplay.SpreadingControllerDefault().StartNewSpreading(0.1f, 0);
  EXPECT_NE(&gameplay.WrongLine()(gameplay.gameObject()), nullptr);
}

struct VariantCase {
  int finalWindowMode;
  bool longVariant;
};

void PrintTo(const VariantCase& c, std::ostream* out) { *out << "final window mode " << c.finalWindowMode; }

// The fixture is created inside the test and not as a base class, because its constructor needs
// the case's mode.
class BannerVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(BannerVariantTest, TheFinalWindowModeChoosesTheBannersVariant) {
  // Configuration values travel as text, hence the conversion.
  GameplayFixture game({{"gameplay_finalWindowMode", std::to_string(GetParam().finalWindowMode)}});
  const WinSpreadingParts& parts = game.Banner().parts();
  const bool useLong = GetParam().longVariant;
  // Checked before Play: the variant is already settled when the banner is built, and exactly one
  // spreading and one word are active.
  EXPECT_EQ(parts.longSpreading->activeSelf(), useLong);
  EXPECT_EQ(parts.LongCompletedWordAnim->gameObject().activeSelf(), useLong);
  EXPECT_EQ(parts.shortSpreading->activeSelf(), !useLong);
  EXPECT_EQ(parts.ShortCompletedWordAnim->gameObject().activeSelf(), !useLong);

  game.Banner().Play();
  Animation& word = useLong ? *parts.LongCompletedWordAnim : *parts.ShortCompletedWordAnim;
  EXPECT_EQ(&game.Banner().currentCompletedAnimation(), &word);
  EXPECT_TRUE(word.IsPlaying(useLong ? parts.longShowCompletedClip : parts.shortShowCompletedClip));
  int spreading = 0;
  for (Animation* sparkle : parts.localSpreading) {
    // A sparkle belongs to the variant whose object is its parent. Those of the other variant must
    // stay still, so the expected value differs from sparkle to sparkle.
    const bool ofVariant =
        sparkle->gameObject().parent() == (useLong ? parts.longSpreading : parts.shortSpreading);
    EXPECT_EQ(sparkle->IsPlaying(parts.spreadingClip), ofVariant) << sparkle->gameObject().name();
    spreading += ofVariant ? 1 : 0;
  }
  // Without this the loop would also pass if no sparkle belonged to the chosen variant.
  EXPECT_GT(spreading, 0);
}

// Mode 0 gives the short banner; 1, 2 and 3 give the long one.
INSTANTIATE_TEST_SUITE_P(WinSpreading, BannerVariantTest,
                         ::testing::Values(VariantCase{0, false}, VariantCase{1, true}, VariantCase{2, true},
                                           VariantCase{3, true}));

// Hide acts on a banner that is shown and does nothing otherwise. The test calls it in three
// states: before any win, while shown, and after it was hidden.
TEST_F(GameplayComponentsTest, TheBannerHidesOnlyAfterItWasShown) {
  const WinSpreadingParts& parts = game.Banner().parts();
  game.Banner().Hide();
  EXPECT_FALSE(parts.mainAnim->IsPlaying()) << "nothing to hide before a win";
  EXPECT_FALSE(game.Banner().currentCompletedAnimation().IsPlaying());

  game.Banner().Play();
  EXPECT_TRUE(game.Banner().shown());
  EXPECT_TRUE(parts.mainAnim->IsPlaying(parts.showClip));
  game.Frames(120);
  game.Banner().Hide();
  // The flag drops at once, while the hide clips are still to play.
  EXPECT_FALSE(game.Banner().shown());
  EXPECT_TRUE(parts.mainAnim->IsPlaying(parts.hideClip));
  EXPECT_TRUE(game.Banner().currentCompletedAnimation().IsPlaying(parts.hideCompletedClip));

  // The frames let the hide clip run out, so anything playing after the next call would have been
  // started by it.
  game.Frames(120);
  game.Banner().Hide();  // hidden already
  EXPECT_FALSE(parts.mainAnim->IsPlaying());
}

TEST_F(GameplayComponentsTest, TheRibbonSpansTheScreenAtTheCamerasZoom) {
  game.Frames(2);
  const Transform& ribbon = game.Banner().parts().mainAnim->gameObject().transform();
  const float aspect = game.camera->aspect();
  // The width is the aspect times the camera size over 12 times 2.4. At size 18 that is 3.6 times
  // the aspect, at size 6 it is 1.2 times. The height is not stretched.
  EXPECT_NEAR(ribbon.localScale.x, aspect * (18.0f / 12) * 2.4f, 1e-4f);
  EXPECT_FLOAT_EQ(ribbon.localScale.y, 1);
  EXPECT_NEAR(game.Banner().gameObject().transform().Position().x, 3, 1e-4f) << "on the view";

  game.camera->orthographicSize = 6;
  // One frame after a zoom must be enough, so the width has to be worked out again while the game
  // runs and not just at creation.
  game.Frames(1);
  EXPECT_NEAR(ribbon.localScale.x, aspect * 0.5f * 2.4f, 1e-4f);
}

// Each level service's win shows the banner, and letting the won level go hides it again.
TEST_F(GameplayComponentsTest, EitherModesWinShowsTheBannerUntilTheLevelIsLetGo) {
  // The casts give both services one common type, which the braced list needs. Raising the events
  // directly spares the test from playing a level through.
  for (ILevelService* service :
       {static_cast<ILevelService*>(&game.Classic()), static_cast<ILevelService*>(&game.Large())}) {
    service->OnLevelWon.Raise();
    // No frame passes between the events and the checks, so the banner must react inside the
    // event. The second service then has to show it again right after it was hidden.
    EXPECT_TRUE(game.Banner().shown());
    service->OnResetDataBetweenLevels.Raise();
    EXPECT_FALSE(game.Banner().shown());
  }
}

TEST_F(GameplayComponentsTest, EachWinThrowsConfettiOverTheView) {
  auto confetti = game.gameplay->WinEffect()->gameObject().GetComponentsInChildren<ParticleSystem>(false);
  ASSERT_GE(confetti.size(), 2u) << "pieces of several colours";
  // Sums the live pieces of all the systems, so zero means that none of them has any left.
  auto pieces = [&confetti] {
    int count = 0;
    for (const ParticleSystem* system : confetti) count += system->particleCount();
    return count;
  };
  game.Frames(10);
  EXPECT_EQ(pieces(), 0) << "nothing before a win";

  for (ILevelService* service :
       {static_cast<ILevelService*>(&game.Classic()), static_cast<ILevelService*>(&game.Large())}) {
    service->OnLevelWon.Raise();
    game.Frames(1);
    // Each colour must take part in the burst, which the sum alone would not show.
    for (const ParticleSystem* system : confetti) EXPECT_GT(system->particleCount(), 0);
    const Transform& burst = game.gameplay->WinEffect()->gameObject().transform();
    EXPECT_NEAR(burst.Position().x, 3, 1e-4f) << "on the view";
    // The burst is scaled by the camera size over 12, so size 18 gives 1.5 and size 12 gives 1.
    // The change of size below checks that the scale follows while the pieces are still in the
    // air.
    EXPECT_NEAR(burst.localScale.x, 18.0f / 12, 1e-4f) << "as large as the view";
    game.camera->orthographicSize = 12;  // the camera glides back to its default framing meanwhile
    game.Frames(1);
    EXPECT_NEAR(burst.localScale.x, 1, 1e-4f);
    // Back to the first size, so that the second service's win meets the same expected scale.
    game.camera->orthographicSize = 18;
    // Long enough for every piece to die out. A system that went on emitting would still have
    // some, and the next win would not start from an empty view.
    game.Frames(60 * 5);
    EXPECT_EQ(pieces(), 0) << "a burst, not a shower";
  }
}

}  // namespace
}  // namespace pb
