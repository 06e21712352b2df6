#pragma once
// The decorations painted over a pencil's body: stripes, dots, glitter, stars. They keep their own
// colours on the in-game pencil, over the tinted body.
#include <cairo.h>

#include "tools/art-gen/pencil_shapes.h"

namespace pb::art_gen {

// Paints the style's pattern clipped to the body's paint (nothing for plain pencils).
void PaintPattern(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g);

// The rainbow pencil's paint: colour bands along the body.
void PaintRainbowBody(cairo_t* cr, const PencilGeometry& g);

}  // namespace pb::art_gen
