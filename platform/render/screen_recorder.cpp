#include "platform/render/screen_recorder.h"

namespace pb::detail {

IntRect ChangedRect(const std::vector<ScreenRecorder::Piece>& before,
                    const std::vector<ScreenRecorder::Piece>& after, PixelSize screen) {
  const IntRect whole{0, 0, screen.width, screen.height};
  if (before.size() != after.size()) return whole;
  IntRect changed;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (before[i].identity != after[i].identity) return whole;
    if (before[i].fingerprint == after[i].fingerprint) continue;
    changed = Union(changed, Union(before[i].rect, after[i].rect));
  }
  return Intersection(changed, whole);
}

}  // namespace pb::detail
