#pragma once
// A centred, plain text label for the stand-in's advertisement screens (the overlay's card, its close
// button, the banner strip).
#include "platform/math.h"
#include "platform/text/font_asset.h"

namespace pb {

class GameObject;
class TextLabel;
class TextResources;

// The part of its parent the label fills.
enum class LabelHalf { whole, upper, lower };

struct SimulatedAdLabelSpec {
  const char* name = "Label";
  float fontSize = 60;
  LabelHalf half = LabelHalf::whole;
  bool bold = false;
  Color colour{0, 0, 0, 1};
};

// A child of `parent`, inset from its edges, that takes no presses. `text` null: it keeps its text but
// draws nothing.
TextLabel& AddSimulatedAdLabel(GameObject& parent, const SimulatedAdLabelSpec& spec, TextResources* text,
                               const FontAsset& font);

}  // namespace pb
