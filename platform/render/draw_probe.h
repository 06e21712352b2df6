#pragma once
// A hook around every draw call, for tools that measure each draw on its own (FragmentCounter's per-draw
// counts). Set on the GpuDevice; null, the normal case, costs a pointer test per draw.
#include "platform/render/geometry_types.h"
#include "platform/render/matrix.h"

namespace pb {
struct DrawRequest;
}

namespace pb::detail {

class DrawProbe {
 public:
  virtual ~DrawProbe() = default;
  virtual void BeforeDraw() = 0;
  // `mvp` is the matrix the draw used, `target` the size of the framebuffer it went into.
  virtual void AfterDraw(const DrawRequest& request, const Mat4& mvp, PixelSize target) = 0;
};

}  // namespace pb::detail
