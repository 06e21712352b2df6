#pragma once
// A word drawn into a picture the way the interface paints its headers: the face colour over an outline
// and a drop shadow, on a transparent background. For text shown in the world rather than on a canvas.
#include <string_view>

#include "platform/render/image.h"
#include "platform/text/font_asset.h"
#include "platform/text/font_chain.h"

namespace pb {

// One line of UTF-8 text at `pixelSize`; the material's sizes are pixels at a 48 px font, as for labels.
// RGBA32; empty for an empty chain and for text that draws nothing.
Image RenderWordImage(const FontChain& chain, std::string_view utf8, float pixelSize,
                      const LabelMaterial& material);

}  // namespace pb
