#include <gtest/gtest.h>

#include "content/coloring_service.h"
#include "platform/render/material.h"
#include "platform/scene.h"
#include "tests/app/game_scene_fixture.h"
#include "ui/choose_color_button.h"
#include "ui/color_buttons_panel.h"

namespace pb {
namespace {

// The cross level's first colouring path is #E04040.
constexpr Color kBarColor{0xE0 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 1};

TEST_F(GameSceneTest, TheColourButtonsComeForAColouringPathAndTheTappedTrueColourTintsTheDrawing) {
  Launch();
  PlayUntil("OnShowColorButtons");
  auto* panel = app->engine().activeScene().FindComponent<ColorButtonsPanel>();
  ASSERT_NE(panel, nullptr);
  // The bot finds the true colour's button on screen and taps it through the pointer.
  PlayUntil("OnColoringStageStarted:1");
  auto& coloring = app->container().Resolve<ColoringService>();
  EXPECT_EQ(coloring.CurrentColor(), kBarColor);
  int trueButtons = 0;
  for (const auto& root : app->engine().activeScene().roots())
    for (ChooseColorButton* button : root->GetComponentsInChildren<ChooseColorButton>(true))
      if (button->trueColorButton) {
        ++trueButtons;
        EXPECT_EQ(button->ButtonColor(), kBarColor);
      }
  EXPECT_EQ(trueButtons, 1);
  if (app->HasGraphics()) {
    ASSERT_TRUE(coloring.ColoringMaterial);
    EXPECT_EQ(coloring.ColoringMaterial->GetColor("_CurrentColor"), kBarColor);
  }
  // The chosen colour sends the panel away.
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_EQ(panel->IsShownNow(), std::optional<bool>(false));
}

}  // namespace
}  // namespace pb
