// The match mode's final window as the game builds it, on the real services: the final-window choice
// picks it, a win brings up the banner, then the window with the score counting up and the final card,
// its buttons move on; it is wired with its card or its score window missing; its look fits portrait
// screens and its texts fit in every language.
#include "ui/match_final_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/match_service.h"
#include "platform/animation/animation.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/image.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/vantor_stand_in.h"
#include "tests/support/interface_fixture.h"
#include "tests/support/level_end_services.h"
#include "ui/builders/final_window_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/completed_window.h"
#include "ui/fake_user_service.h"
#include "ui/final_card_service.h"
#include "ui/final_card_window.h"
#include "ui/final_window_choose.h"
#include "ui/match_percent_window.h"
#include "ui/next_level_button_controller.h"
#include "ui/restart_button_controller.h"

namespace pb {
namespace {

// The colour the levels are made with. Painting the area in it gives a score of 100;
// `kWrongColor`, with red and blue exchanged, has to give less than 60.
constexpr Color kTrueColor{0.9f, 0.3f, 0.2f, 1};
constexpr Color kWrongColor{0.2f, 0.3f, 0.9f, 1};

// Each test class names just the fields it changes and takes the rest from the defaults.
// Designated initialisers must follow the order of declaration, so moving a field here can break
// the constructors below.
struct FixtureSettings {
  const char* finalWindowMode = "1";
  PixelSize screen{540, 960};
  std::string language = "en";
  bool withFonts = false;  // the built content's fonts and texts, to measure labels
  // What the builder's caller leaves out of the match window before it is wired.
  bool withCard = true;
  bool withScore = true;
};

// Classic levels of one colouring path each, loaded in memory. The level-end canvas is built as the game
// builds it, with the match window beside the plain one in the final-window choice.
class MatchFinalWindowTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  // The base is built before `_settings`, so its settings are read from the parameter and not from
  // the member.
  explicit MatchFinalWindowTest(const FixtureSettings& settings = {})
      : InterfaceFixture({.sdk = VantorStandInSettings{.overrides = {{"gameplay_finalWindowMode",
                                                                      settings.finalWindowMode}},
                                                       .stringsFile = ContentStrings(settings.withFonts),
                                                       .language = settings.language},
                          .sdkFramesFirst = true,
                          .screen = settings.screen,
                          .framesUntilLimit = 900}),
        _settings(settings) {
    LoadOnePathLevels({.color = kTrueColor});
    RegisterServices();
    testing::RegisterLevelEndServices(container);
    if (settings.withFonts) UseContentTexts(settings.language);
    BuildServices();

    MakeCanvas("FinalWindows", [this](GameObject& object) {
      object.AddComponent<PointerEventSystem>();
      choose = &BuildFinalWindows(object, look);
      // The banner, the card and the score are remembered before the window's own references may
      // be cleared below, so a test can still look at a part that the window no longer knows.
      banner = choose->defaultFinalWindow->_completedWindow;
      window = dynamic_cast<MatchFinalWindow*>(choose->finalWindowWithMatchCard);
      // An ASSERT returns without a value, which a constructor does not allow but this lambda
      // does. It leaves the lambda alone; the constructor goes on after it.
      ASSERT_NE(window, nullptr);
      card = window->_finalCardWindow;
      score = window->_matchPercentWindow;
      if (!_settings.withCard) window->_finalCardWindow = nullptr;
      if (!_settings.withScore) window->_matchPercentWindow = nullptr;
    });
    // The first frame starts the scene, so references cleared in the canvas callback are already
    // gone by then.
    Frame();
  }

  GameStateService& State() { return container.Resolve<GameStateService>(); }

  void StartLevel() {
    Classic().LoadLevelNow();
    FramesUntil([this] { return Classic().LevelData() != nullptr; });
    ASSERT_NE(Classic().LevelData(), nullptr) << "the level never started";
  }
  // Colours the level's only area in `color` and wins the level; the screenshot maker then hands the card
  // its photograph, as it does at every classic win.
  void WinLevel(Color color) {
    // The order matters: the colour has to be recorded before the path is completed, because
    // completing the level's only path wins the level at once.
    BasePathItem& area = *Classic().LevelData()->GetCurrentPath();
    area.OnFinished(color);
    Classic().CompletePath(area);
    ASSERT_TRUE(State().LevelWonState());
    container.Resolve<FinalCardService>().OnScreenShotCalled.Raise(Image{});
  }

  // Reads through the fixture's own pointer and not through the window's field, which is null in
  // the cases without a score.
  std::string PercentText() const { return score->percentText->text(); }
  float Fill() const { return score->fillImage->fillAmount; }

  static Rect ScreenRectOf(const GameObject& object) {
    return object.GetComponent<RectTransform>()->ScreenRect();
  }

  FinalWindowChoose* choose = nullptr;
  CompletedWindow* banner = nullptr;
  MatchFinalWindow* window = nullptr;
  FinalCardWindow* card = nullptr;
  MatchPercentWindow* score = nullptr;

 private:
  FixtureSettings _settings;
};

// --- the choice ---

struct ChoiceCase {
  const char* name;
  const char* finalWindowMode;
  bool matchChosen;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class MatchWindowChoiceTest : public MatchFinalWindowTest, public ::testing::WithParamInterface<ChoiceCase> {
 protected:
  // The parameter is already set when the base is being constructed, and GetParam is static, so it
  // can choose the window mode before anything is built.
  MatchWindowChoiceTest() : MatchFinalWindowTest({.finalWindowMode = GetParam().finalWindowMode}) {}
};

TEST_P(MatchWindowChoiceTest, OnlyTheMatchModeUsesAndWiresTheMatchWindow) {
  const bool matchChosen = GetParam().matchChosen;
  EXPECT_EQ(choose->ChosenWindow() == window, matchChosen);
  EXPECT_EQ(window->gameObject().activeSelf(), matchChosen);
  EXPECT_EQ(choose->defaultFinalWindow->gameObject().activeSelf(), !matchChosen);

  StartLevel();
  WinLevel(kTrueColor);
  // Enough frames for the banner's time alone, the window's show and the whole count, so a score
  // still at "0%" means that the window was never wired and not that the count is late.
  Frames(4 * 60);
  EXPECT_EQ(PercentText(), matchChosen ? "100%" : "0%") << "only the wired window counts the score";
  EXPECT_EQ(Shown(*window), matchChosen);
  EXPECT_EQ(Shown(*choose->defaultFinalWindow), !matchChosen);
}

// "3" is a mode of its own, neither "0" nor "1", and must still bring the plain window: the match
// window belongs to "1" alone.
INSTANTIATE_TEST_SUITE_P(Modes, MatchWindowChoiceTest,
                         ::testing::Values(ChoiceCase{"Match", "1", true}, ChoiceCase{"Classic", "0", false},
                                           ChoiceCase{"MatchPlusPencilProgress", "3", false}),
                         testing::CaseName<ChoiceCase>);

// --- a level's end in the match mode ---

TEST_F(MatchFinalWindowTest, APerfectWinShowsTheBannerThenTheCountedScoreWithTheCardAndMovesOnOnNext) {
  StartLevel();
  EXPECT_TRUE(Hidden(*window));
  EXPECT_TRUE(Hidden(*card));

  WinLevel(kTrueColor);
  // Checked before any frame after the win, so the banner has to be opaque at once and may not
  // fade in.
  EXPECT_EQ(banner->canvasGroup().alpha, 1) << "the banner pops up with the win";
  // One frame short of a second at 60 frames a second. The window must not have come up by then.
  Frames(59);
  EXPECT_TRUE(Hidden(*window)) << "the banner stays alone for a second";
  FramesUntil([&] { return Shown(*window); });
  ASSERT_TRUE(Shown(*window));
  EXPECT_NE(PercentText(), "100%") << "the score is still counting when the window comes up";

  // Waits for the bar and then reads the text, so the two must reach the end together. The clip is
  // checked on the same frame: it has to start as soon as the count is complete.
  FramesUntil([&] { return Fill() == 1; });
  EXPECT_EQ(PercentText(), "100%");
  EXPECT_TRUE(score->idealFinAnim->IsPlaying(MatchPercentWindow::kIdealFinClip));
  EXPECT_TRUE(Shown(*card)) << "the level shrank away and the card replaced it";
  // Taken before the likes start to rise. The text is compared with this first number about three
  // seconds later.
  const int likes = card->Likes();
  // The perfect score's clip: the number pops and a glow comes and goes; then all is at rest.
  const Transform& number = score->percentText->gameObject().transform();
  const std::vector<UIImageElement*> glow =
      score->gameObject().FindChild("Glow")->GetComponentsInChildren<UIImageElement>(true);
  ASSERT_FALSE(glow.empty());
  // Both start from the state of rest, scale 1 and alpha 0, so they only grow if the clip really
  // moves something. Sampling each frame finds the peak wherever it falls, and the two checks at
  // the end make sure that the rest state is reached again.
  float widest = 1, brightest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    widest = std::max(widest, number.localScale.x);
    brightest = std::max(brightest, glow.front()->color.a);
  }
  EXPECT_GT(widest, 1.2f);
  EXPECT_GT(brightest, 0.1f);
  EXPECT_FLOAT_EQ(number.localScale.x, 1);
  EXPECT_EQ(glow.front()->color.a, 0);
  Frames(2 * 60);
  EXPECT_NE(card->likesNumText->text(), std::to_string(likes)) << "a perfect score makes the likes rise";

  // Subscribed after the first level has started, so the count begins at 0 and the next level
  // alone can bring it to 1.
  int starts = 0;
  auto started = Classic().OnLevelStarted.Subscribe([&] { ++starts; });
  Tap(window->_nextLevelButton->gameObject());
  FramesUntil([&] { return starts == 1 && Hidden(*window) && Hidden(*card); });
  EXPECT_EQ(starts, 1) << "the next level starts";
  EXPECT_TRUE(Hidden(*window));
  EXPECT_TRUE(Hidden(*banner));
  EXPECT_TRUE(Hidden(*card));
  EXPECT_EQ(Classic().LevelShowNumber(), 2);

  // A careless next level: a low score, counted from nothing, without the perfect score's extras.
  WinLevel(kWrongColor);
  // StartLevel is not needed for this win, since the next button has already started the level. No
  // frame runs between the win and this check, so the "100%" of the last level must be gone before
  // the new window can show it.
  EXPECT_EQ(PercentText(), "0%") << "the last score goes at once";
  EXPECT_EQ(Fill(), 0);
  Frames(4 * 60);
  // The expected score is taken from the service, so the test does not depend on how a colour is
  // rated. The limit of 60 only makes sure that this really is a low score.
  const int low = container.Resolve<MatchService>().MatchPercent();
  ASSERT_LT(low, 60);
  EXPECT_EQ(PercentText(), std::to_string(low) + "%");
  // For a low score the bar stops short of the number beside it: with 30%, for example, it has to
  // be filled to less than 0.30.
  EXPECT_LT(Fill() * 100, static_cast<float>(low));
  EXPECT_FALSE(score->idealFinAnim->IsPlaying());
  // The text still equals the card's own number four seconds after the win. After a perfect score
  // it had moved away from it by then.
  EXPECT_EQ(card->likesNumText->text(), std::to_string(card->Likes()));
  EXPECT_TRUE(Shown(*window));
}

// --- wiring with a part missing ---

struct PartsCase {
  const char* name;
  bool withCard;
  bool withScore;
};
void PrintTo(const PartsCase& c, std::ostream* out) { *out << c.name; }

class MatchWindowPartsTest : public MatchFinalWindowTest, public ::testing::WithParamInterface<PartsCase> {
 protected:
  MatchWindowPartsTest()
      : MatchFinalWindowTest({.withCard = GetParam().withCard, .withScore = GetParam().withScore}) {}
};

TEST_P(MatchWindowPartsTest, WiresTheCardAndTheScoreWindowItHasAndStillComesUp) {
  const PartsCase& c = GetParam();
  StartLevel();
  WinLevel(kTrueColor);
  FramesUntil([&] { return Shown(*window); });
  EXPECT_TRUE(Shown(*window)) << "the window itself is wired either way";
  Frames(3 * 60);
  // Without its reference the score window still exists but is never told to count, so it keeps
  // the "0%" it was built with.
  EXPECT_EQ(PercentText(), c.withScore ? "100%" : "0%");
  // Depends on the card alone: in the case without the score window the phrase must be there as
  // well, so it may not be passed on through that window.
  EXPECT_EQ(card->resultText->text().empty(), !c.withCard) << "the card takes the score's phrase when wired";
  EXPECT_EQ(Shown(*card), c.withCard) << "and shows with the photograph";
}

INSTANTIATE_TEST_SUITE_P(Parts, MatchWindowPartsTest,
                         ::testing::Values(PartsCase{"Both", true, true},
                                           PartsCase{"WithoutTheCard", false, true},
                                           PartsCase{"WithoutTheScore", true, false},
                                           PartsCase{"WithNeither", false, false}),
                         testing::CaseName<PartsCase>);

// --- the look ---

class MatchWindowLayoutTest : public MatchFinalWindowTest, public ::testing::WithParamInterface<PixelSize> {
 protected:
  MatchWindowLayoutTest() : MatchFinalWindowTest({.screen = GetParam()}) {}
};

TEST_P(MatchWindowLayoutTest, TheBannerScoreCardAndButtonsStandApartOnScreen) {
  const PixelSize screen = GetParam();
  const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  struct Part {
    const char* name;
    const GameObject& object;
  };
  // The order is part of the test. The loop over neighbours below runs for i = 0, 1 and 2 and so
  // compares banner with score, score with card and card with next. Next and restart, the last
  // two, are not compared in height, so they may stand side by side. A new part has to be inserted
  // at its place from the top.
  const std::vector<Part> parts = {{"banner", banner->gameObject()},
                                   {"score", score->gameObject()},
                                   {"card", card->gameObject()},
                                   {"next", window->_nextLevelButton->gameObject()},
                                   {"restart", window->_restartButton->gameObject()}};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(parts[i].name);
    const Rect rect = ScreenRectOf(parts[i].object);
    // An empty rectangle overlaps nothing, so without this check a part of no size would pass the
    // tests below.
    EXPECT_GT(rect.width * rect.height, 0);
    // The intersection equals the part only if the part lies wholly inside. A part reaching past
    // an edge would come back cut and differ.
    EXPECT_EQ(whole.Intersect(rect), rect) << "on the screen";
    // Starting at i + 1 takes each pair once, ten pairs for the five parts.
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      const Rect overlap = rect.Intersect(ScreenRectOf(parts[j].object));
      EXPECT_EQ(overlap.width * overlap.height, 0) << "overlaps " << parts[j].name;
    }
  }
  // From the top: the banner, the score, the card, the buttons.
  for (std::size_t i = 0; i + 2 < parts.size(); ++i)
    EXPECT_GT(ScreenRectOf(parts[i].object).yMin(), ScreenRectOf(parts[i + 1].object).yMax() - 1)
        << parts[i].name << " above " << parts[i + 1].name;

  // The score's own parts stay on its panel.
  const Rect panel = ScreenRectOf(score->gameObject());
  for (const UIImageElement* image : {score->exerciseIcon, score->fillImage}) {
    SCOPED_TRACE(image->gameObject().name());
    const Rect rect = ScreenRectOf(image->gameObject());
    EXPECT_EQ(panel.Intersect(rect), rect);
  }
  const Rect percent = ScreenRectOf(score->percentText->gameObject());
  EXPECT_EQ(panel.Intersect(percent), percent);
  const Rect bar = ScreenRectOf(score->fillImage->gameObject());
  // y grows upwards, so the number's lower edge is compared with the bar's upper edge. They may
  // overlap by less than one pixel: with the bar's top at 200, a number starting at 199.5 passes
  // and one at 199 fails.
  EXPECT_GT(percent.yMin(), bar.yMax() - 1) << "the number stands over the bar";
  EXPECT_GT(bar.width, panel.width / 2) << "a bar to see the count on";
}

INSTANTIATE_TEST_SUITE_P(Screens, MatchWindowLayoutTest,
                         ::testing::Values(PixelSize{1080, 1920}, PixelSize{1080, 2400}, PixelSize{360, 640},
                                           PixelSize{1440, 2560}),
                         [](const ::testing::TestParamInfo<PixelSize>& param) {
                           // A test name may hold letters, digits and underscores, so the size is
                           // joined with an "x", as in 1080x1920.
                           return std::to_string(param.param.width) + "x" +
                                  std::to_string(param.param.height);
                         });

class MatchWindowTextsTest : public MatchFinalWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The real fonts and texts are loaded here, because the measured sizes mean nothing without
  // them.
  MatchWindowTextsTest()
      : MatchFinalWindowTest({.screen = {1080, 1920}, .language = GetParam(), .withFonts = true}) {}
};

TEST_P(MatchWindowTextsTest, TheScoresTextsFitTheirPlaces) {
  Frame();                              // the labels take their texts
  score->percentText->SetText("100%");  // the widest score
  const std::vector<TextLabel*> labels = score->gameObject().GetComponentsInChildren<TextLabel>(true);
  // A label added to the score window fails here, so whoever adds it has to decide whether it
  // belongs to this check.
  ASSERT_EQ(labels.size(), 2u) << "the label and the percent";
  for (TextLabel* label : labels) {
    SCOPED_TRACE(label->gameObject().name() + " \"" + label->text() + "\"");
    EXPECT_FALSE(label->text().empty());
    EXPECT_NE(label->text(), "match") << "the key instead of its text";
    // Compares the size the text asks for in its present font with the size of the label's own
    // rectangle, in both directions, so a long translation fails as soon as it needs more than its
    // place offers.
    const Vec2 needed = label->PreferredSize();
    const Vec2 room = label->rectTransform().size();
    EXPECT_LE(needed.x, room.x);
    EXPECT_LE(needed.y, room.y);
  }
}

// The interface is built anew for each language, so a failure names the one whose text does not
// fit.
INSTANTIATE_TEST_SUITE_P(Languages, MatchWindowTextsTest,
                         ::testing::Values("en", "ru", "de", "fr", "es", "it", "pt", "ja", "zh", "ko"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace pb
