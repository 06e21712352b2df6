#pragma once
// Light across a pencil: flat shapes get a darkening that follows the pencil's round or faceted surface,
// lit from the -y side of the pencil's frame.
#include <cairo.h>

#include <functional>
#include <vector>

#include "tools/art-gen/pencil_styles.h"

namespace pb::art_gen {

// Darkness (black's opacity) at a fraction of the way across, from the lit edge (0) to the far one (1).
struct ShadeStop {
  double at = 0;
  double darkness = 0;
};
using Shading = std::vector<ShadeStop>;

Shading CylinderShading();
Shading HexShading();       // three flat faces: lit, middle, turned away
Shading MetallicShading();  // strong contrast, for metal and gold

using PathBuilder = std::function<void(cairo_t*)>;

// Fills the path in the colour, darkened by the shading over y from -halfWidth to +halfWidth.
void FillShaded(cairo_t* cr, const PathBuilder& path, Colour colour, double halfWidth,
                const Shading& shading);

// Paints the drawing into a group, then darkens whatever it painted by the shading, and paints the
// group: patterns and labels keep the surface's light.
void PaintShaded(cairo_t* cr, const PathBuilder& drawing, double halfWidth, const Shading& shading);

void SetColour(cairo_t* cr, Colour colour, double alpha = 1);

}  // namespace pb::art_gen
