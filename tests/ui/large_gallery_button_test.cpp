/*
 * Checks how the large-gallery button on the main button bar follows its remote switch, classic
 * play and the new-picture mark. Each test builds its own LargeGalleryFixture with the button bar
 * on, takes the button from the classic group and drives it through level starts; the
 * parameterised test adds a win and a tap. Preferences stored before the services start decide
 * which pictures count as new.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/ui/large_gallery_fixture.h"
#include "ui/large_levels_gallery_button.h"

namespace pb {
namespace {

using testing::LargeGalleryFixture;
using testing::LargeGallerySettings;

// Needs a scene built with `mainButtons = true`; the pointer stays null otherwise. The `true`
// argument includes inactive objects, so a switched-off button is found too.
LargeLevelsGalleryButton* GalleryButton(const LargeGalleryFixture& scene) {
  return scene.mainButtons->classicButtonsGroup->GetComponentInChildren<LargeLevelsGalleryButton>(true);
}

TEST(LargeGalleryButtonTest, SwitchedOffItIsGoneForTheRun) {
  // Giving `overrides` replaces the fixture's whole default list, so the pencils gallery has to be
  // switched on again here.
  LargeGalleryFixture scene(
      {.overrides = {{"gameplay_largeLevelsGallery", "0"}, {"gameplay_pencilsGallery", "1"}},
       .mainButtons = true});
  LargeLevelsGalleryButton* button = GalleryButton(scene);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->gameObject().activeSelf());
  scene.StartClassicLevel();
  EXPECT_FALSE(button->gameObject().activeSelf()) << "a level start does not bring it back";
}

// Whether a newly opened picture waits decides the mark each time the button shows.
struct MarkCase {
  const char* name;
  LargeGallerySettings::StoredInts stored;
  bool marked;
};
void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class LargeGalleryButtonMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(LargeGalleryButtonMarkTest, HidesAtAClassicWinShowsAtTheNextStartAndOpensTheGallery) {
  const MarkCase& c = GetParam();
  LargeGalleryFixture scene({.stored = c.stored, .mainButtons = true});
  LargeLevelsGalleryButton& button = *GalleryButton(scene);
  scene.StartClassicLevel();
  scene.Frames(30);
  EXPECT_TRUE(LargeGalleryFixture::Shown(button));
  EXPECT_EQ(button.newState->activeSelf(), c.marked);

  scene.WinClassicLevel();
  // The wait can run out of frames without the condition holding, so the same condition is checked
  // again after it.
  scene.FramesUntil([&] { return LargeGalleryFixture::Hidden(button); });
  EXPECT_TRUE(LargeGalleryFixture::Hidden(button));

  scene.Classic().NextLevelClicked();
  scene.FramesUntil([&] { return LargeGalleryFixture::Shown(button); });
  EXPECT_TRUE(LargeGalleryFixture::Shown(button));
  EXPECT_EQ(button.newState->activeSelf(), c.marked);

  scene.Tap(button.gameObject());
  EXPECT_FALSE(button.newState->activeSelf()) << "a click clears the mark";
  scene.FramesUntil([&] { return LargeGalleryFixture::Shown(*scene.gallery); });
  EXPECT_TRUE(LargeGalleryFixture::Shown(*scene.gallery));
}

// Level 4 opens castle (3) but not yet harbour (5). The sequence goes on to the next level, where
// harbour would open, so NothingNew stores both as seen.
INSTANTIATE_TEST_SUITE_P(NewPictures, LargeGalleryButtonMarkTest,
                         ::testing::Values(MarkCase{"ANewPictureWaits", {{"LevelShow", 4}}, true},
                                           MarkCase{"NothingNew",
                                                    {{"LevelShow", 4},
                                                     {"castleLargeLevelJustOpened", 1},
                                                     {"harbourLargeLevelJustOpened", 1}},
                                                    false},
                                           MarkCase{"OnlyPicturesOpenFromTheStart", {}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pb
