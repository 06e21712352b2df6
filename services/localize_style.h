#pragma once
// Styles the text label on its object in the device language's style when the scene starts, and gives
// it its localised text when it carries a localisation key.
#include <string>

#include "platform/component.h"

namespace pb {

class Container;
class TextLabel;
class TextStyleService;

enum class TextType { Header = 0, Description = 1 };

class LocalizeStyle : public Component {
 public:
  LocalizeStyle(TextType type, std::string id) : textType(type), localizationId(std::move(id)) {}

  TextType textType;
  // Empty or blank: the label keeps its own text.
  std::string localizationId;

  void Inject(Container& container) override;
  void Construct(TextStyleService& textStyleService) { _textStyleService = &textStyleService; }
  void Start() override;

 private:
  void ApplyStyle(TextLabel& label) const;

  TextStyleService* _textStyleService = nullptr;
};

}  // namespace pb
