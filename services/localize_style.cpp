/*
 * Applies the device language's font and material to the label on the same object, then sets its
 * translated text. Inject supplies the style service through Construct before Start uses it;
 * without that service the styling is skipped but the text is still set.
 */
#include "services/localize_style.h"

#include <algorithm>

#include "platform/container.h"
#include "platform/error_log.h"
#include "platform/game_object.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/vantor.h"
#include "services/text_style_service.h"

namespace pb {

void LocalizeStyle::Inject(Container& container) { container.Construct(*this, &LocalizeStyle::Construct); }

void LocalizeStyle::Start() {
  TextLabel* label = gameObject().GetComponent<TextLabel>();
  if (label == nullptr) {
    LogError("text style on " + gameObject().name() + ": the object has no text label");
    return;
  }
  if (_textStyleService != nullptr) ApplyStyle(*label);
  // all_of is true for an empty range, so an empty key counts as blank just like one of spaces and
  // tabs.
  const bool blank = std::ranges::all_of(localizationId, [](char c) { return c == ' ' || c == '\t'; });
  if (!blank) label->SetText(Vantor::getLocalizedString(localizationId));
}

void LocalizeStyle::ApplyStyle(TextLabel& label) const {
  const LocalizationStyleConfig& style = _textStyleService->LocalizationStyleConfig();
  // A language without a style keeps the look the label was built with.
  if (style.IsEmpty()) return;
  label.SetFontAsset(style.fontAsset);
  // The font applies to both text types; the type decides just the material.
  if (textType == TextType::Header)
    label.SetLabelMaterial(style.headerMat);
  else if (textType == TextType::Description)
    label.SetLabelMaterial(style.descMat);
}

}  // namespace pb
