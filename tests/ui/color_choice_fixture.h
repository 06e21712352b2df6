#pragma once
// The colour choice as the game builds it, on the real services, with a hand-made level whose paths
// carry only what the choice reads (kind and colour). Taps go through the pointer like a finger's.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "platform/ui/pointer_events.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/vantor_service.h"
#include "tests/support/advertisement_services.h"
#include "tests/support/interface_fixture.h"
#include "ui/builders/color_choice_builder.h"
#include "ui/choose_color_button.h"
#include "ui/choose_coloring_variant_button.h"
#include "ui/color_buttons_panel.h"
#include "ui/color_buttons_ui.h"
#include "ui/coloring_variants_ui.h"

namespace pb::testing {

struct PathSpec {
  bool border = false;
  Color color;
};

class ColorChoiceFixture : public InterfaceFixture {
 public:
  using Overrides = std::vector<std::pair<std::string, std::string>>;

  explicit ColorChoiceFixture(const Overrides& overrides = {},
                              SimulatedRewardedAdSettings rewarded = {.framesOnScreen = 5})
      : InterfaceFixture({.sdk = VantorStandInSettings{.overrides = overrides, .rewarded = rewarded},
                          .sdkFramesFirst = true}) {
    RegisterServices({.randomSeed = 7});
    RegisterAdvertisementServices(container);
    BuildServices();
    MakeRoot("ColorChoice", [this](GameObject& object) {
      panel = &BuildColorChoice(object, look);
      object.AddComponent<PointerEventSystem>();
    });
    Frame();
  }

  ColoringService& Coloring() { return container.Resolve<ColoringService>(); }
  GameStateService& State() { return container.Resolve<GameStateService>(); }
  VantorService& Ads() { return container.Resolve<VantorService>(); }

  // A level of the given paths handed to the classic service, as the loader does.
  LevelData& Level(const std::vector<PathSpec>& paths, std::vector<Color> additional = {},
                   bool hasAutoMode = false) {
    GameObject& object = engine.activeScene().CreateObject("Level" + std::to_string(++_levels));
    LevelData& data = object.AddComponent<LevelData>();
    for (const PathSpec& spec : paths) {
      auto& item = object.CreateChild("Path").AddComponent<BasePathItem>();
      item._isBorder = spec.border;
      item._color = spec.color;
      data.BasePathItems.push_back(&item);
      if (!spec.border) data.MainColors.push_back(spec.color);
    }
    data.AdditionalColors = std::move(additional);
    data.HasAutoMode = hasAutoMode;
    Classic().SetLevelData(&data);
    return data;
  }

  // Makes the path current and asks for its colour, then lets the panel come up.
  void OfferColorsFor(int pathIndex) {
    LevelData& data = *Classic().LevelData();
    data.SetCurrentPath(pathIndex);
    Classic().ShowColorButtons();
    Frames(30);
  }

  ColorButtonsUI& Row() const { return *panel->colorButtons; }
  const std::vector<ChooseColorButton*>& Buttons() const { return panel->colorButtons->_colorButtons; }
  ColoringVariantsUI& Variants() const { return *panel->_coloringVariantsUI; }

  ChooseColoringVariantButton& VariantButton(const BaseWindowController& group, ColoringVariants variant) {
    for (ChooseColoringVariantButton* button : Variants()._variantButtons)
      if (button->ColoringVariant == variant && button->gameObject().parent() == &group.gameObject())
        return *button;
    ADD_FAILURE() << "no such variant button";
    return *Variants()._variantButtons.front();
  }

  ColorButtonsPanel* panel = nullptr;

 private:
  int _levels = 0;
};

}  // namespace pb::testing
