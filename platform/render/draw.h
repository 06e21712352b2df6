#pragma once
// One draw call: a renderer's request through its material's shader, with the standard uniforms, into
// the framebuffer that is bound. Counts into the device's statistics.
#include <cstdint>

#include "platform/render/geometry_types.h"
#include "platform/render/matrix.h"
#include "platform/render/renderer.h"

namespace pb::detail {

class GpuDevice;

void ExecuteDraw(GpuDevice& device, const DrawRequest& request, const Mat4& viewProjection, PixelSize target);

// Pixels covered by the box (after the matrix, in clip space) on a target of this size.
std::int64_t ClippedScreenArea(const Mat4& modelViewProjection, BoundingBox local, PixelSize target);

}  // namespace pb::detail
