#pragma once
// A screen-space canvas: the root of an interface hierarchy. Its elements are laid out in canvas units on
// a reference resolution and drawn after the cameras of the frame, in hierarchy order (children over
// their parent, later siblings over earlier ones).
//
// Scale rule: one canvas unit is ScaleFactor() = min(width / reference.x, height / reference.y) target
// pixels, so the whole reference rectangle always fits on the screen; the canvas spans the whole target,
// so on a screen taller (or wider) than the reference the canvas gains extra units in that direction.
// With the reference 1080 × 1920, every portrait screen from 360 × 640 to 1080 × 2400 keeps a full
// 1080 × 1920 area visible; anchor elements to the edges to use the extra height.
//
// The object with the canvas needs a RectTransform too (its own anchors are ignored: it covers the
// target). A child with a SafeArea component covers the target less the top and bottom insets.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/geometry_types.h"
#include "platform/ui/ui_rect.h"

namespace pb {

class Engine;
class Material;
class RenderTexture;

class Canvas final : public Component {
 public:
  Canvas();
  ~Canvas() override;

  Vec2 referenceResolution{1080, 1920};
  // Target pixels kept clear at the top and bottom of the screen (notch, home bar); 0 on desktops.
  float topInset = 0;
  float bottomInset = 0;
  // Canvases draw in increasing order; the pointer reaches higher ones first. Equal: hierarchy order.
  int sortingOrder = 0;
  // Null: the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  // The target's size: the target texture, the size set by SetTargetSizeForTests, or the screen
  // (540 × 960 without a graphics context).
  PixelSize TargetSize() const;
  // Lets layout and input tests run at a given screen size without a graphics context.
  void SetTargetSizeForTests(PixelSize size) { _sizeOverride = size; }

  float ScaleFactor() const;
  // The target's size in canvas units.
  Vec2 CanvasSize() const;
  // The target less the insets, in target pixels.
  Rect SafeScreenRect() const;

  // Draws the canvas's elements into its target now (needs a graphics context). Draws nothing when the
  // canvas is not active and enabled.
  void Render();
  // Draw calls of the last Render().
  int lastDrawCalls() const { return _lastDrawCalls; }

 private:
  PixelSize _sizeOverride{};
  std::shared_ptr<Material> _defaultMaterial;
  int _lastDrawCalls = 0;
};

// An element that covers its canvas's safe area (the canvas less its insets), whatever its anchors.
// Put it directly under the canvas object.
class SafeArea final : public Component {};

// Active, enabled canvases of the engine's scenes in drawing order (sorting order, then hierarchy order:
// persistent scene first).
std::vector<Canvas*> ActiveCanvases(Engine& engine);
// Draws the active canvases that target the screen; the RenderSystem calls it after the cameras.
void RenderScreenCanvases(Engine& engine);

}  // namespace pb
