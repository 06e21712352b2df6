#pragma once
// One switch of the settings interfaces: a rounded row button with an on and an off icon and a label.
#include <string>

#include "platform/math.h"

namespace pb {

class ButtonController;
class GameObject;
struct UiLook;

struct SwitchRowSpec {
  std::string name;
  std::string textKey;  // the label's localisation key; empty: an icon-only button
  std::string iconOn;
  std::string iconOff;
  Vec2 size{780, 170};
  Vec2 anchor{0.5f, 1};
  Vec2 position{};
};

ButtonController& BuildSwitchRow(GameObject& parent, const UiLook& look, const SwitchRowSpec& spec);

}  // namespace pb
