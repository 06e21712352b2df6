#pragma once
// The colour choice as the game builds it, on the real services, with a hand-made level whose paths
// carry only what the choice reads (kind and colour). Taps go through the pointer like a finger's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/preferences_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/vantor_service.h"
#include "tests/support/advertisement_services.h"
#include "tests/support/core_services.h"
#include "ui/builders/color_choice_builder.h"
#include "ui/builders/ui_look.h"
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

class ColorChoiceFixture {
 public:
  using Overrides = std::vector<std::pair<std::string, std::string>>;

  explicit ColorChoiceFixture(const Overrides& overrides = {},
                              SimulatedRewardedAdSettings rewarded = {.framesOnScreen = 5})
      : sdk(VantorStandInSettings{.overrides = overrides, .rewarded = rewarded}) {
    Vantor::Install(&sdk);
    RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs}, {.randomSeed = 7});
    RegisterSilentAudio(container);
    RegisterAdvertisementServices(container);
    container.Build();
    GameObject& root =
        container.Instantiate(engine.activeScene(), nullptr, "ColorChoice", [this](GameObject& object) {
          panel = &BuildColorChoice(object, look);
          object.AddComponent<PointerEventSystem>();
        });
    root.GetComponent<Canvas>()->SetTargetSizeForTests({540, 960});
    Frame();
  }
  ColorChoiceFixture(const ColorChoiceFixture&) = delete;
  ColorChoiceFixture& operator=(const ColorChoiceFixture&) = delete;
  ~ColorChoiceFixture() {
    engine.DestroyAllObjects();
    Vantor::Install(nullptr);
  }

  ClassicLevelService& Classic() { return container.Resolve<ClassicLevelService>(); }
  ColoringService& Coloring() { return container.Resolve<ColoringService>(); }
  GameStateService& State() { return container.Resolve<GameStateService>(); }
  VantorService& Ads() { return container.Resolve<VantorService>(); }

  // One frame, with the SDK's own frame first, as the game runs it.
  void Frame() {
    sdk.Update();
    engine.Step(FrameTime::kFrameStep);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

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

  static bool Shown(const Component& item) {
    const GroupState groups = ResolveGroups(item.gameObject());
    return item.gameObject().activeInHierarchy() && groups.alpha >= 1 && groups.interactable;
  }

  // A finger's tap on the middle of the object, then one frame.
  void Tap(const GameObject& object) {
    const Rect rect = object.GetComponent<RectTransform>()->ScreenRect();
    const Vec2 point{rect.center().x, 960 - rect.center().y};
    engine.pointer().Push({PointerEvent::Kind::down, point});
    engine.pointer().Push({PointerEvent::Kind::up, point});
    Frame();
  }

  ChooseColoringVariantButton& VariantButton(const BaseWindowController& group, ColoringVariants variant) {
    for (ChooseColoringVariantButton* button : Variants()._variantButtons)
      if (button->ColoringVariant == variant && button->gameObject().parent() == &group.gameObject())
        return *button;
    ADD_FAILURE() << "no such variant button";
    return *Variants()._variantButtons.front();
  }

  VantorStandIn sdk;
  Engine engine;
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  Container container;
  UiLook look;
  ColorButtonsPanel* panel = nullptr;

 private:
  int _levels = 0;
};

}  // namespace pb::testing
