#pragma once
// The screen's draws of one frame, held back instead of drawn. Each draw leaves a piece: what it is (its
// mesh and material), a fingerprint of everything it draws with, and the screen rectangle it can touch.
// The RenderSystem compares the pieces with the last frame's and redraws only the rectangle of those that
// changed, or nothing when none did (the presented image stays). Draws into textures are never held back.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/geometry_types.h"

namespace pb {
class Texture;
}

namespace pb::detail {

class ScreenRecorder {
 public:
  struct Piece {
    std::uint64_t identity = 0;
    std::uint64_t fingerprint = 0;
    IntRect rect;
    // A texture the draw reads at the screen's own pixels (Material::screenAlignedTexture), left out of
    // the fingerprint: where it changed, and only there, the piece changed.
    const Texture* aligned = nullptr;
    std::uint64_t alignedRevision = 0;
  };

  void AddPiece(Piece piece) { _pieces.push_back(piece); }
  // `draw` runs in Replay, in the order given; what it uses must stay valid until then (within the frame).
  void Defer(std::function<void()> draw) { _draws.push_back(std::move(draw)); }
  void Replay() {
    for (const auto& draw : _draws) draw();
  }
  const std::vector<Piece>& pieces() const { return _pieces; }

 private:
  std::vector<Piece> _pieces;
  std::vector<std::function<void()>> _draws;
};

// The screen's pixels that differ between two frames of pieces: the rectangles, old and new, of the pieces
// that changed, and of a piece whose screen-aligned texture alone changed, the part of it where that
// texture changed; the whole screen when the pieces are not the same ones in the same order. The textures
// of `after` must be alive; those of `before` are only compared.
IntRect ChangedRect(const std::vector<ScreenRecorder::Piece>& before,
                    const std::vector<ScreenRecorder::Piece>& after, PixelSize screen);

}  // namespace pb::detail
