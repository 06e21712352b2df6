#pragma once
// The colour choice of a classic colouring path: on the path's colour request it offers the colour
// buttons (the path's true colour among the level's other colours), first asking for the colouring
// variant in the free-plus-auto game mode; it hides as soon as a colour is chosen or the level is left.
#include <vector>

#include "platform/events.h"
#include "platform/math.h"
#include "ui/base_window_controller.h"

namespace pb {

class ClassicLevelService;
class ColorButtonsUI;
class ColoringService;
class ColoringVariantsUI;
class Container;
class RemoteConfigsService;

class ColorButtonsPanel : public BaseWindowController {
 public:
  // Authored.
  ColoringVariantsUI* _coloringVariantsUI = nullptr;
  ColorButtonsUI* colorButtons = nullptr;

  void Inject(Container& container) override;
  void Construct(ColoringService& coloringService, ClassicLevelService& classicLevelService,
                 RemoteConfigsService& remoteConfigsService);
  void OnCreate() override;

  void ChooseColoringVariant();
  void OnShowColorButtons();
  // The colours offered besides the true one, in the order of the last offer.
  const std::vector<pb::Color>& ColorsForButtons() const { return colorsForButtons; }

 private:
  void ShowPanel();

  ColoringService* _coloringService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  RemoteConfigsService* _remoteConfigsService = nullptr;
  std::vector<pb::Color> colorsForButtons;
  SubscriptionBag _subscriptions;
};

// The engine's approximate colour equality: the squared distance of the four components below 1e-10.
bool ApproximatelyEqual(pb::Color a, pb::Color b);

}  // namespace pb
