/*
 * Shows one rating star and passes its button's click on as Clicked. A click alone does not change
 * the star; its owner does that through SetActive.
 */
#include "ui/qiro/star_item.h"

#include <cassert>

#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace pb::Qiro_UI::Elements {

void StarItem::OnEnable() {
  image = gameObject().GetComponent<UIImageElement>();
  button = gameObject().GetComponent<Button>();
  assert(image != nullptr && button != nullptr && "a StarItem needs an image and a button on its object");
  if (button != nullptr) _click = button->OnClick().Subscribe([this] { Clicked.Raise(); });
  // Comes after the image lookup, because SetActive draws through that pointer.
  SetActive(m_defaultState);
}

void StarItem::SetActive(bool value) {
  active = value;
  if (image != nullptr) image->texture = active ? m_fullSprite : m_emptySprite;
}

}  // namespace pb::Qiro_UI::Elements
