/*
 * A colour button that hands its current colour to the colouring service when clicked. The click
 * handler reads _color at click time, so SetButtonColor can recolour the button for each new path
 * without subscribing again.
 */
#include "ui/choose_color_button.h"

#include "content/coloring_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "services/audio_service.h"

namespace pb {

void ChooseColorButton::Inject(Container& container) {
  // The base injection fills the base's private audio pointer; the second Construct keeps its own
  // copy for the colour sound.
  ButtonController::Inject(container);
  container.Construct(*this, &ChooseColorButton::Construct);
}

void ChooseColorButton::Construct(ColoringService& coloringService, ClassicLevelService& classic,
                                  AudioService& audioService) {
  _coloringService = &coloringService;
  classicLevelService = &classic;
  _colorSound = &audioService;
}

void ChooseColorButton::OnAwake() {
  ButtonController::OnAwake();
  // A swatch set beforehand wins over the image on the button's own object.
  if (swatch == nullptr) swatch = gameObject().GetComponent<UIImageElement>();
  _clicks += OnClicked.Subscribe([this] {
    if (_coloringService != nullptr) _coloringService->ChooseNewColor(_color);
  });
}

// Replaces the ordinary click sound instead of adding to it.
void ChooseColorButton::ClickSound() {
  if (_colorSound != nullptr) _colorSound->ColorButtonUISound();
}

void ChooseColorButton::SetButtonColor(pb::Color color, bool isTrueColor) {
  _color = color;
  if (swatch != nullptr) swatch->color = color;
  trueColorButton = isTrueColor;
}

}  // namespace pb
