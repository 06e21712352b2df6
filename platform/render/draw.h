#pragma once
// One draw call: a renderer's request through its material's shader, with the standard uniforms, into
// the framebuffer that is bound. Counts into the device's statistics.
#include <cstdint>

#include "platform/render/geometry_types.h"
#include "platform/render/matrix.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_recorder.h"

namespace pb::detail {

class GpuDevice;

// Gives the whole pixels the draw can touch (its mesh's box on the target); empty when it drew nothing.
IntRect ExecuteDraw(GpuDevice& device, const DrawRequest& request, const Mat4& viewProjection,
                    PixelSize target);

// A draw through a built-in shader (texture or nothing, times "_Color" and the tint) with no alpha: drawn
// with alpha blending it leaves every pixel as it was, so cameras and the interface skip it.
bool InvisibleWhenBlended(GpuDevice& device, const DrawRequest& request);

// What a request is (its mesh and material), and a fingerprint of everything it draws with: the mesh's
// data, the material's values and the contents of its textures, the matrix, the tint.
std::uint64_t DrawIdentity(const DrawRequest& request);
std::uint64_t DrawFingerprint(const DrawRequest& request);
// The screen recorder's piece of a draw onto a screen of this size: its identity, fingerprint and the
// rectangle `rect`, with the material's screen-aligned texture (when it is the screen's size) apart.
ScreenRecorder::Piece ScreenPiece(const DrawRequest& request, IntRect rect, PixelSize screen);

// Pixels covered by the box (after the matrix, in clip space) on a target of this size.
std::int64_t ClippedScreenArea(const Mat4& modelViewProjection, BoundingBox local, PixelSize target);
// The whole pixels that box touches, rounded outwards and clipped to the target; empty when none.
IntRect ClippedScreenRect(const Mat4& modelViewProjection, BoundingBox local, PixelSize target);

}  // namespace pb::detail
