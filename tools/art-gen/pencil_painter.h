#pragma once
// Paints a pencil of the collection with cairo, as a whole picture or as the separate parts the game
// layers on its in-game pencil.
#include <cairo.h>

#include "tools/art-gen/pencil_styles.h"

namespace pb::art_gen {

enum class PencilLayer {
  kFullColour,  // the whole pencil in its own colours
  kSilhouette,  // its outline filled with a muted grey
  kBody,        // the painted body in white and greys, for the game to tint
  kDetails,     // what keeps its own colours: wood, ferrule, eraser, patterns, highlights
  kTip,         // the lead, nib or wax point in white and greys, for the game to tint
};

// The pencil's own frame: the drawing point at the origin, the pencil along +x with length 1, its lit
// side towards -y. The caller's transform places it.
void PaintPencil(cairo_t* cr, const PencilStyle& style, PencilLayer layer);

// The pencil's outline filled with a translucent dark colour, swung by `swing` radians about the drawing
// point (the pencil is lifted off the paper, so its shadow falls away from it). Blur it afterwards.
void PaintPencilShadow(cairo_t* cr, const PencilStyle& style, double swing);

// How far the pencil reaches across its axis, in its own frame (the widest part: a marker's cap).
double PencilHalfWidth(const PencilStyle& style);

}  // namespace pb::art_gen
