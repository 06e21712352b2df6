/*
 * Writes the interface as text, one JSON object per line for each graphic the canvas walk visits.
 * DescribeDrawnInterface goes through the active canvases and passes each one's target height to
 * Describe, which needs it to turn positions upside down. With nothing visited the result is an
 * empty string.
 */
#include "app/interface_dump.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_graphic.h"

namespace pb {
namespace {

// Climbs the parents and puts each name in front, so the root comes first, as in
// "Root/Panel/Label". Siblings with the same name share a path.
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* above = object.parent(); above != nullptr; above = above->parent())
    path = above->name() + "/" + path;
  return path;
}

const char* KindOf(const UIGraphic& graphic) {
  if (dynamic_cast<const TextLabel*>(&graphic) != nullptr) return "label";
  if (dynamic_cast<const UIImageElement*>(&graphic) != nullptr) return "image";
  if (dynamic_cast<const RawImage*>(&graphic) != nullptr) return "raw";
  return "other";
}

nlohmann::json Describe(UIGraphic& graphic, const ElementContext& context, float screenHeight) {
  const RectTransform* layout = graphic.gameObject().GetComponent<RectTransform>();
  const Rect screen = layout != nullptr ? layout->ScreenRect() : Rect{};
  // y is measured down from the top edge: with a screen height of 1000 and a yMax of 900 it is
  // written as 100.
  nlohmann::json line = {
      {"path", PathOf(graphic.gameObject())},
      {"graphic", KindOf(graphic)},
      {"x", screen.x},
      {"y", screenHeight - screen.yMax()},
      {"width", screen.width},
      {"height", screen.height},
      {"alpha", graphic.color.a * context.groups.alpha},
      {"interactable", context.groups.interactable && context.groups.blocksRaycasts},
  };
  // A picture's own size tells which picture is shown (an authored icon or a saved screenshot).
  if (auto* raw = dynamic_cast<RawImage*>(&graphic); raw != nullptr && raw->texture) {
    line["textureWidth"] = raw->texture->width();
    line["textureHeight"] = raw->texture->height();
  }
  if (auto* label = dynamic_cast<TextLabel*>(&graphic); label != nullptr && layout != nullptr) {
    const Rect local = layout->rect();
    // Converts layout units to screen pixels: a local height of 50 shown 100 high gives 2, so font
    // size 20 is written as 40. A height of zero gives 0 and avoids the division.
    const float pixelsPerUnit = local.height > 0 ? screen.height / local.height : 0;
    // A wrapping label is measured against its own width, any other with 0.
    const Vec2 needed = label->Measure(label->wrapping() ? local.width : 0);
    line["text"] = label->text();
    line["fontPixels"] = label->fontSize() * pixelsPerUnit;
    line["textWidth"] = needed.x * pixelsPerUnit;
    line["textHeight"] = needed.y * pixelsPerUnit;
  }
  return line;
}

}  // namespace

std::string DescribeDrawnInterface(Engine& engine) {
  std::string lines;
  for (Canvas* canvas : ActiveCanvases(engine)) {
    const auto screenHeight = static_cast<float>(canvas->TargetSize().height);
    VisitCanvasElements(*canvas, [&](UIGraphic& graphic, const ElementContext& context) {
      lines += Describe(graphic, context, screenHeight).dump() + "\n";
    });
  }
  return lines;
}

}  // namespace pb
