/*
 * Checks the bar of main buttons: which of its two layouts the remote value `gameplay_mainUIView`
 * switches on, and when the bar and its big icons come and go. Each test builds its own scene and
 * passes the remote values at construction, because the layout is chosen from them. It then drives
 * the scene through level starts, mode changes and taps, and runs frames until the window
 * concerned has faded. Those waits give no verdict themselves, so the same state is checked again
 * after each of them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/ui/large_gallery_fixture.h"
#include "ui/big_icons_window.h"
#include "ui/large_levels_gallery_button.h"
#include "ui/skins_button.h"

namespace pb {
namespace {

using testing::LargeGalleryFixture;
using testing::LargeGallerySettings;

struct LayoutCase {
  const char* name;
  const char* mainUIView;
  bool bigIcons;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class MainButtonBarLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MainButtonBarLayoutTest, CarriesBothGalleryButtonsInTheConfiguredLayout) {
  const LayoutCase& c = GetParam();
  LargeGalleryFixture scene({.overrides = {{"gameplay_largeLevelsGallery", "1"},
                                           {"gameplay_pencilsGallery", "1"},
                                           {"gameplay_mainUIView", c.mainUIView}},
                             .mainButtons = true});
  MainButtonsWindow& bar = *scene.mainButtons;
  EXPECT_EQ(bar.classicButtonsGroup->activeSelf(), !c.bigIcons);
  EXPECT_EQ(bar._bigIconsWindow->gameObject().activeSelf(), c.bigIcons);
  // The buttons are looked up under the active layout, so one that sits only in the switched-off
  // group does not satisfy the checks.
  GameObject& shown = c.bigIcons ? bar._bigIconsWindow->gameObject() : *bar.classicButtonsGroup;
  ASSERT_NE(shown.GetComponentInChildren<LargeLevelsGalleryButton>(false), nullptr);
  ASSERT_NE(shown.GetComponentInChildren<SkinsButton>(false), nullptr);

  // Its large-gallery button opens the gallery.
  scene.StartClassicLevel();
  scene.Frames(30);
  scene.Tap(shown.GetComponentInChildren<LargeLevelsGalleryButton>(false)->gameObject());
  scene.FramesUntil([&] { return LargeGalleryFixture::Shown(*scene.gallery); });
  EXPECT_TRUE(LargeGalleryFixture::Shown(*scene.gallery));
}

// The third case gives a value that names no layout: "2" must fall back to the classic group and
// leave the big icons off.
INSTANTIATE_TEST_SUITE_P(Views, MainButtonBarLayoutTest,
                         ::testing::Values(LayoutCase{"Classic", "0", false},
                                           LayoutCase{"BigIcons", "1", true},
                                           LayoutCase{"UnknownMeansClassic", "2", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MainButtonBarTest, BigIconsComeAtALevelStartAndGoWhenThePlayerStartsDrawing) {
  LargeGalleryFixture scene({.overrides = {{"gameplay_largeLevelsGallery", "1"},
                                           {"gameplay_pencilsGallery", "1"},
                                           {"gameplay_mainUIView", "1"}},
                             .mainButtons = true});
  BigIconsWindow& bigIcons = *scene.mainButtons->_bigIconsWindow;
  // The configured layout makes the big icons' object active, yet the window stays hidden until a
  // level starts.
  EXPECT_TRUE(LargeGalleryFixture::Hidden(bigIcons));
  scene.StartClassicLevel();
  scene.FramesUntil([&] { return LargeGalleryFixture::Shown(bigIcons); });
  EXPECT_TRUE(LargeGalleryFixture::Shown(bigIcons));

  scene.Classic().PlayingLevelStarted();
  scene.FramesUntil([&] { return LargeGalleryFixture::Hidden(bigIcons); });
  EXPECT_TRUE(LargeGalleryFixture::Hidden(bigIcons));
}

TEST(MainButtonBarTest, TheBarLeavesWithTheClassicModeAndComesBackWithIt) {
  // No remote values are set: the bar has to follow the mode by itself, and no level is started in
  // between.
  LargeGalleryFixture scene({.mainButtons = true});
  MainButtonsWindow& bar = *scene.mainButtons;
  scene.State().ChangeLevelMode(LevelMode::large);
  scene.FramesUntil([&] { return LargeGalleryFixture::Hidden(bar); });
  EXPECT_TRUE(LargeGalleryFixture::Hidden(bar));
  scene.State().ChangeLevelMode(LevelMode::classic);
  scene.FramesUntil([&] { return LargeGalleryFixture::Shown(bar); });
  EXPECT_TRUE(LargeGalleryFixture::Shown(bar));
}

}  // namespace
}  // namespace pb
