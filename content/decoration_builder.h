#pragma once
// Builds the decorations the pencil switches while it draws, each on the given object (the wrong line
// under it): pictures from the decoration art, sorting orders between the picture and the pencil.
#include "content/decoration_art.h"

namespace pb {

class BorderEndsController;
class ColoringService;
class GameObject;
class LineEndsController;
class SpreadingController;
class WrongLineController;

// How strong a colour spreading looks: the path-following pencil's is fuller than the dragged one's.
struct SpreadingLook {
  float baseSizeMultiplier = 1;
  float opacity = 0.55f;
  float emissionRate = 40;  // puffs per second
  // The dab that colours the area where the dragged pencil passes, in world units; 0: none.
  float brushWorldSize = 0;
};

// Both caps hidden; the colouring service (may be null) tints them.
LineEndsController& BuildLineEnds(GameObject& object, const DecorationArt& art, ColoringService* coloring);
// Both markers and their hide animations hidden.
BorderEndsController& BuildBorderEnds(GameObject& object, const DecorationArt& art);
SpreadingController& BuildSpreading(GameObject& object, const DecorationArt& art, const SpreadingLook& look,
                                    ColoringService* coloring);
// A new child "WrongLine" of `parent`, hidden until shown.
WrongLineController& BuildWrongLine(GameObject& parent, const DecorationArt& art);

// Sorting orders: above every picture of a level, beneath the pencil.
namespace decoration_order {
inline constexpr int kWrongLine = 19000;  // with the picture's lines, below its details
inline constexpr int kSpreading = 25000;
inline constexpr int kCaps = 25100;
inline constexpr int kMarkers = 25200;
}  // namespace decoration_order

}  // namespace pb
