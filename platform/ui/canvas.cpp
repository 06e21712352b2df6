/*
 * Finds canvases and draws their elements. ActiveCanvases gathers them from both scenes in drawing
 * order, and Render walks one canvas, turns its elements' draws into commands and submits them
 * together. The walk passes its context by value, so the alpha, flags and clip met on an object
 * reach its descendants but not its siblings. Scale, canvas size and safe rectangle all start from
 * TargetSize.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/ui_draw_pass.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/rect_clip.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace pb {
namespace {

// Rounds outwards so that partly covered pixels are kept: x from 10.4 to 20.2 gives a start of 10
// and a width of 11.
IntRect ScissorOf(const Rect& clip) {
  const int x0 = static_cast<int>(std::floor(clip.xMin())), y0 = static_cast<int>(std::floor(clip.yMin()));
  const int x1 = static_cast<int>(std::ceil(clip.xMax())), y1 = static_cast<int>(std::ceil(clip.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void VisitObject(GameObject& object, ElementContext context,
                 const std::function<void(UIGraphic&, const ElementContext&)>& visit) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  context.groups = ApplyGroups(context.groups, object);
  // Goes by index and reads the size anew each time, so a component added during a visit does not
  // invalidate the loop.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    auto* graphic = dynamic_cast<UIGraphic*>(object.components()[i].get());
    if (graphic != nullptr && graphic->IsActiveAndEnabled()) visit(*graphic, context);
  }
  // Applied after the object's own graphics were visited, so a RectClip cuts what lies below its
  // object, not graphics on the object itself. Nested clips intersect and can only narrow.
  if (const auto* clip = object.GetComponent<RectClip>(); clip != nullptr && clip->enabled()) {
    if (const auto* element = object.GetComponent<RectTransform>()) {
      const Rect own = element->ScreenRect();
      context.clip = context.clip ? context.clip->Intersect(own) : own;
    }
  }
  for (std::size_t i = 0; i < object.children().size(); ++i)
    VisitObject(*object.children()[i], context, visit);
}

// A disabled canvas does not end the search, so an enabled one beneath it is still found.
void CollectCanvases(GameObject& object, std::vector<Canvas*>& found) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
    found.push_back(canvas);
    return;  // a canvas's elements belong to it; canvases are not nested
  }
  for (std::size_t i = 0; i < object.children().size(); ++i) CollectCanvases(*object.children()[i], found);
}

}  // namespace

void VisitCanvasElements(const Canvas& canvas,
                         const std::function<void(UIGraphic&, const ElementContext&)>& visit) {
  GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  ElementContext context;
  // Starts at the parent because VisitObject applies the root's own groups; starting at the root
  // would count them twice, turning an alpha of 0.5 into 0.25.
  if (root.parent() != nullptr) context.groups = ResolveGroups(*root.parent());
  VisitObject(root, context, visit);
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

PixelSize Canvas::TargetSize() const {
  if (targetTexture) return targetTexture->size();
  if (_sizeOverride.width > 0 && _sizeOverride.height > 0) return _sizeOverride;
  return graphics::ScreenSize();
}

float Canvas::ScaleFactor() const {
  const PixelSize size = TargetSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  return std::min(static_cast<float>(size.width) / referenceResolution.x,
                  static_cast<float>(size.height) / referenceResolution.y);
}

// With the default reference, a 540 × 1200 target has the scale min(0.5, 0.625) = 0.5 and so spans
// 1080 × 2400 units. An empty target gives a zero size rather than a division by zero.
Vec2 Canvas::CanvasSize() const {
  const PixelSize size = TargetSize();
  const float scale = ScaleFactor();
  if (scale <= 0) return {0, 0};
  return {static_cast<float>(size.width) / scale, static_cast<float>(size.height) / scale};
}

Rect Canvas::SafeScreenRect() const {
  const PixelSize size = TargetSize();
  const float height = static_cast<float>(size.height);
  const float bottom = std::clamp(bottomInset, 0.0f, height);
  // The bottom inset is served first and the top gets what remains: at height 1000, insets of 700
  // below and 600 above become 700 and 300, leaving height 0 but never a negative one.
  const float top = std::clamp(topInset, 0.0f, height - bottom);
  return {0, bottom, static_cast<float>(size.width), height - bottom - top};
}

void Canvas::Render() {
  // Reset before the early return, so a canvas that is not drawn does not report the count of an
  // earlier frame.
  _lastDrawCalls = 0;
  if (!IsActiveAndEnabled() || !graphics::HasContext()) return;
  if (!_defaultMaterial) _defaultMaterial = graphics::CreateDefaultSpriteMaterial();
  std::vector<detail::UIDrawCommand> commands;
  std::vector<UIDraw> draws;
  VisitCanvasElements(*this, [&](UIGraphic& graphic, const ElementContext& context) {
    // Invisible or fully clipped elements are dropped before CollectDraws, so they cost no
    // geometry work.
    if (context.groups.alpha <= 0) return;
    if (context.clip && (context.clip->width <= 0 || context.clip->height <= 0)) return;
    draws.clear();
    graphic.CollectDraws(draws);
    if (draws.empty()) return;
    const Mat4 model = graphic.rectTransform().LocalToScreenMatrix();
    for (const UIDraw& draw : draws) {
      if (draw.mesh == nullptr) continue;
      detail::UIDrawCommand command;
      command.request.mesh = draw.mesh;
      command.request.model = model;
      // Commands run after the whole walk, so the mesh and material a graphic hands out must stay
      // valid and unchanged until then.
      command.request.material = draw.material ? draw.material : _defaultMaterial.get();
      command.request.mainTexture = draw.texture;
      // Group alpha scales the element's own: 0.8 under a group state of 0.5 is drawn at 0.4.
      command.request.tint = draw.color.WithAlpha(draw.color.a * context.groups.alpha);
      if (context.clip) {
        command.clipped = true;
        command.scissor = ScissorOf(*context.clip);
      }
      commands.push_back(command);
    }
  });
  _lastDrawCalls = detail::ExecuteUIDraws(targetTexture.get(), TargetSize(), commands);
}

std::vector<Canvas*> ActiveCanvases(Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
    for (std::size_t i = 0; i < scene->roots().size(); ++i) CollectCanvases(*scene->roots()[i], canvases);
  // The sort must be stable: equal sorting orders keep the order in which the canvases were
  // gathered.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

void RenderScreenCanvases(Engine& engine) {
  for (Canvas* canvas : ActiveCanvases(engine))
    if (!canvas->targetTexture) canvas->Render();
}

}  // namespace pb
