#pragma once
// An orthographic camera. It looks down +z of its transform (a 2D game camera sits at z = -10 and sees
// z = 0), with x to the right and y up. It draws into its target texture, or the screen when it has none.
//
// Cameras with renderEveryFrame are drawn by the RenderSystem at the end of every frame in `depth` order;
// the others only when Render() is called.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/geometry_types.h"
#include "platform/render/matrix.h"

namespace pb {

class Engine;
class RenderTexture;

enum class CameraClear { none, solidColor };

// The culling-mask bit of a layer index (0..31).
constexpr std::uint32_t LayerBit(int layer) { return std::uint32_t{1} << layer; }

class Camera final : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, in world units
  float nearClip = 0.3f;
  float farClip = 1000;
  std::uint32_t cullingMask = ~std::uint32_t{0};  // bit per layer index
  CameraClear clearFlags = CameraClear::solidColor;
  Color backgroundColor = Color::Black();
  float depth = 0;  // every-frame cameras draw in increasing depth
  bool renderEveryFrame = true;
  bool isMain = false;                           // see Main()
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

  // The target's size: the target texture, or the screen (540 × 960 when no graphics context exists).
  PixelSize TargetSize() const;
  float aspect() const;
  // The whole target: (0, 0, width, height).
  IntRect PixelRect() const;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjectionMatrix() const;

  // Pixels of the target from its lower-left corner (like GL); z is kept as given.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The inverse for x and y; the world z is the screen point's z.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

  // Draws now into the target: clear, then the renderers it sees (needs a graphics context).
  void Render();
  // Render(), unless it would draw just what its last render drew: the same renderers with the same
  // meshes, materials (and their values), matrices and tints, the same camera and target. The contents of
  // the textures they sample are not compared. True when it drew.
  bool RenderIfChanged();
  // For a camera with a target texture: redraws only the part of the target its draws changed since its
  // last RenderChangedPart: the old and new boxes of the draws that changed, and of a strip mesh whose
  // material's reveal value alone changed (Material::revealProperty), the box of its triangles between the
  // old and the new value; the boxes of all draws, old and new, when the view or the list of draws
  // changed; all of it when the target or its clear changed, or on the first render. It clears
  // and draws within that rectangle only, and gives it; empty when nothing changed. The contents of the
  // textures the draws sample count, as for the screen. Without a target: Render(), all of it.
  IntRect RenderChangedPart();
  // Makes the next RenderIfChanged or RenderChangedPart draw all of the target, e.g. after something else
  // has drawn into it.
  void ForgetLastRender() {
    _lastFingerprint = 0;
    _lastOwnFingerprint = 0;
  }
  // The target's pixels that the last render's draws can have touched (their boxes); empty when none.
  IntRect lastDrawnRect() const { return _lastDrawnRect; }

  // The first active, enabled camera with isMain set, persistent scene first; null when there is none.
  static Camera* Main(Engine& engine);

 private:
  struct QueuedDraw;
  std::vector<QueuedDraw> QueueDraws() const;
  std::uint64_t OwnFingerprint() const;  // the camera's matrices, clear and target
  std::uint64_t FingerprintOf(const std::vector<QueuedDraw>& queue) const;
  // Draws, or, on the screen while the frame's screen draws are held back, records the draws.
  void Draw(const std::vector<QueuedDraw>& queue);
  // Into a target, `within` limits the clear and the draws (empty: all of it).
  void DrawNow(const std::vector<QueuedDraw>& queue, IntRect within = {});

  // What RenderChangedPart compares of each draw.
  struct DrawPiece {
    std::uint64_t identity = 0;
    std::uint64_t fingerprint = 0;  // without the reveal value, for a revealed strip
    IntRect rect;
    int reveal = -1;  // the reveal property, or -1
    float revealValue = 0;
  };
  void CollectPieces(const std::vector<QueuedDraw>& queue, std::vector<DrawPiece>& into) const;
  IntRect ChangedPart(const std::vector<QueuedDraw>& queue, const std::vector<DrawPiece>& pieces) const;
  // The boxes of every draw of this render and the last.
  IntRect AllPieces(const std::vector<DrawPiece>& pieces) const;

  std::uint64_t _lastFingerprint = 0;  // 0: none
  IntRect _lastDrawnRect;
  // Of RenderChangedPart's last render: its target and clear (0: none), its view.
  std::uint64_t _lastOwnFingerprint = 0;
  std::uint64_t _lastViewFingerprint = 0;
  std::vector<DrawPiece> _lastPieces, _pieces;
};

}  // namespace pb
