/*
 * Steps the current pencil back and forth and keeps one picture matched to it. A click only asks
 * the pencil service to move; the picture is redrawn when the service raises OnPencilUpdated, so a
 * change made elsewhere takes the same path. Inject has to run before OnCreate, which saves the
 * picture's authored look before the first ShowIcon can overwrite it.
 */
#include "ui/debug_pencil_slider.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "collection/pencil_service.h"
#include "pencil/pencil_sprites.h"
#include "platform/container.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pb {

void DebugPencilSlider::Inject(Container& container) {
  container.Construct(*this, &DebugPencilSlider::Construct);
  // May stay null: ShowIcon checks it and falls back to the authored look.
  _sprites = container.TryResolve<PencilSprites>();
}

void DebugPencilSlider::Construct(PencilService& pencilService) { _pencilService = &pencilService; }

void DebugPencilSlider::OnCreate() {
  assert(pencilIcon != nullptr && leftButton != nullptr && rightButton != nullptr &&
         "the pencil stepper needs its picture and both buttons");
  assert(_pencilService != nullptr && "the pencil stepper is created through the container");
  _placeholderTexture = pencilIcon->texture;
  _placeholderRect = pencilIcon->spriteRect;
  _placeholderColor = pencilIcon->color;
  _iconBox = pencilIcon->rectTransform().sizeDelta;
  ShowIcon(_pencilService->CurrentPencil());
  _subscriptions += leftButton->OnClick().Subscribe([this] { _pencilService->SetPreviousPencil(); });
  _subscriptions += rightButton->OnClick().Subscribe([this] { _pencilService->SetNextPencil(); });
  _subscriptions +=
      _pencilService->OnPencilUpdated.Subscribe([this](const PencilData& pencil) { ShowIcon(pencil); });
}

void DebugPencilSlider::ShowIcon(const PencilData& pencil) {
  const std::optional<Sprite> icon = _sprites != nullptr ? _sprites->Get(pencil.IconInGallery) : std::nullopt;
  RectTransform& box = pencilIcon->rectTransform();
  if (!icon || !icon->texture) {
    pencilIcon->texture = _placeholderTexture;
    pencilIcon->spriteRect = _placeholderRect;
    pencilIcon->color = _placeholderColor;
    box.sizeDelta = _iconBox;
    return;
  }
  pencilIcon->texture = icon->texture;
  pencilIcon->spriteRect = icon->rect;
  pencilIcon->color = Color::White();  // the picture in its own colours
  const PixelSize size = icon->texture->size();
  // A sprite rect without a width or height takes that side from the whole texture.
  const float width = static_cast<float>(icon->rect.width > 0 ? icon->rect.width : size.width);
  const float height = static_cast<float>(icon->rect.height > 0 ? icon->rect.height : size.height);
  // The smaller ratio makes both sides fit: a 200 by 100 picture in a 100 by 100 box gets scale
  // 0.5 and is shown at 100 by 50. The floor of 1 prevents a division by zero.
  const float scale = std::min(_iconBox.x / std::max(width, 1.0f), _iconBox.y / std::max(height, 1.0f));
  box.sizeDelta = {width * scale, height * scale};
}

}  // namespace pb
