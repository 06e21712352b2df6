#pragma once
// Draws the interface's draw requests into a target in the given order, in target pixels (x right, y up
// from the lower-left), with alpha blending and an optional scissor rectangle per draw.
#include <vector>

#include "platform/render/geometry_types.h"
#include "platform/render/renderer.h"

namespace pb {
class RenderTexture;
}

namespace pb::detail {

struct UIDrawCommand {
  DrawRequest request;  // model: own units to target pixels
  bool clipped = false;
  IntRect scissor{};  // target pixels, used when clipped
};

// Target null: the screen. Returns the draw calls made. Needs a graphics context.
int ExecuteUIDraws(RenderTexture* target, PixelSize targetSize, const std::vector<UIDrawCommand>& commands);

}  // namespace pb::detail
