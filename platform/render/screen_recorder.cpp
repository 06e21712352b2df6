#include "platform/render/screen_recorder.h"

#include "platform/render/texture.h"

namespace pb::detail {
namespace {

// Where the piece's screen-aligned texture changed since the last frame, with a pixel more on each side:
// the draw's lookup at its pixel's place may round to a neighbouring texel.
IntRect AlignedChange(const ScreenRecorder::Piece& before, const ScreenRecorder::Piece& after) {
  if (after.aligned == nullptr || before.alignedRevision == after.alignedRevision) return {};
  const IntRect texels = after.aligned->ChangedSince(before.alignedRevision);
  if (texels.empty()) return {};
  return Intersection(after.rect, {texels.x - 1, texels.y - 1, texels.width + 2, texels.height + 2});
}

}  // namespace

IntRect ChangedRect(const std::vector<ScreenRecorder::Piece>& before,
                    const std::vector<ScreenRecorder::Piece>& after, PixelSize screen) {
  const IntRect whole{0, 0, screen.width, screen.height};
  if (before.size() != after.size()) return whole;
  IntRect changed;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (before[i].identity != after[i].identity) return whole;
    if (before[i].fingerprint == after[i].fingerprint) {
      changed = Union(changed, AlignedChange(before[i], after[i]));
      continue;
    }
    changed = Union(changed, Union(before[i].rect, after[i].rect));
  }
  return Intersection(changed, whole);
}

}  // namespace pb::detail
