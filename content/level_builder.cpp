/*
 * Builds the scene objects of a loaded level under the given root. BuildLevel copies the
 * level-wide values into a LevelData component, then hands each path record with its index to
 * BuildPath, which fills a BasePathItem and asks AddPathSprite for its picture. The index travels
 * down as the drawing order. Pictures come from level.images, which must be filled beforehand; a
 * path whose picture is not there gets a drawn one, and without a graphics context no sprites are
 * made at all.
 */
#include "content/level_builder.h"

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "content/path_sprites.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace pb {

namespace {

// Sprites drawn by the game for paths without a picture of their own: fine enough for a phone screen.
constexpr float kDrawnSpritePixelsPerUnit = 64;

// Areas lie beneath the lines that outline them, and details on top; each kind in drawing order.
constexpr int kAreaLayer = 0, kLineLayer = 10000, kDetailLayer = 20000;

// A sprite renderer on a child placed at the picture's centre; nothing without graphics.
SpriteRenderer* AddSprite(GameObject& parent, const std::string& name, const Image& image, Vec2 center,
                          float pixelsPerUnit, int sortingOrder) {
  // Callers must accept null: BuildPath stores it in _spriteRenderer as it is, so a level can also
  // be built without graphics.
  if (!graphics::HasContext() || image.empty()) return nullptr;
  GameObject& holder = parent.CreateChild(name);
  holder.transform().localPosition = {center.x, center.y, 0};
  auto& renderer = holder.AddComponent<SpriteRenderer>();
  renderer.SetSprite(Sprite{.texture = Texture::FromImage(image), .pixelsPerUnit = pixelsPerUnit});
  renderer.sortingOrder = sortingOrder;
  return &renderer;
}

SpriteRenderer* AddPathSprite(GameObject& item, const LevelFile& level, const PathRecord& record,
                              const BasePathItem& path, int order) {
  // The file format allows at most 2000 paths, fewer than the 10000 between bands, so the bands
  // cannot overlap. A border at index 3 gets 10003 and an area at index 7 gets 7, so the line is
  // drawn above the area although it comes earlier.
  const int sortingOrder = (record.isBorder ? kLineLayer : kAreaLayer) + order;
  if (record.sprite) {
    const auto image = level.images.find(record.sprite->image);
    // A record that names a picture absent from level.images falls through to the drawn sprite
    // below.
    if (image != level.images.end())
      return AddSprite(item, "Sprite", *image->second, record.sprite->position, record.sprite->pixelsPerUnit,
                       sortingOrder);
  }
  // An area needs at least three corners to enclose anything. Borders, and colouring paths without
  // an outline, are drawn as a stroke along path._path, so that must be set before this function
  // is called.
  const PathSprite drawn = !record.isBorder && record.outline.size() >= 3
                               ? AreaSprite(record.outline, kDrawnSpritePixelsPerUnit)
                               : StrokeSprite(path._path, record.lineWidth, kDrawnSpritePixelsPerUnit);
  return AddSprite(item, "Sprite", drawn.image, drawn.center, drawn.pixelsPerUnit, sortingOrder);
}

void BuildPath(GameObject& root, const LevelFile& level, const PathRecord& record, int order) {
  GameObject& item = root.CreateChild(record.name);
  auto& path = item.AddComponent<BasePathItem>();
  path._speed = record.speed;
  path._isBorder = record.isBorder;
  path._color = record.color;
  path._pencilTransitionSpeed = record.pencilTransitionSpeed;
  path._cameraTransitionData = record.camera;
  path._dontSetCameraToDefault = record.dontSetCameraToDefault;
  path.StartPencilTransitionData = record.startPencil;
  path.AdditionalSpreadingPower = record.additionalSpreadingPower;
  path.LevelTransform = record.levelTransform;
  path._lineWidth = record.lineWidth;
  // Has to come before AddPathSprite, which may stroke this curve.
  path._path = BezierPath(record.points);
  path.AreaOutline = Polygon(record.outline);
  path.OverridenPolygonCollider = Polygon(record.fenceOutline);
  for (const CurveKey& key : record.progressCurve) path.ProgressCurve.push_back({key.time, key.value});
  // The mesh gets a child of its own because the Coloring layer is meant for it alone; the sprite
  // sits on a separate child of the item.
  path._pathObject = &item.CreateChild("Path");
  path._pathObject->SetLayer(layers::Coloring);
  path._mesh = &path._pathObject->AddComponent<MeshRenderer>();
  path._spriteRenderer = AddPathSprite(item, level, record, path, order);
  if (record.toEnableOnFinish.empty()) return;
  // Beside the item, not under it: starting a path shows everything under it, and the details wait
  // for the path to finish.
  GameObject& details = root.CreateChild(record.name + " details");
  for (std::size_t i = 0; i < record.toEnableOnFinish.size(); ++i) {
    const SpriteRecord& authored = record.toEnableOnFinish[i];
    // One detail is made per record even if its picture is absent, so ToEnableOnFinish keeps the
    // length and order of the record's list.
    GameObject& detail = details.CreateChild("Detail " + std::to_string(i));
    detail.transform().localPosition = {authored.position.x, authored.position.y, 0};
    // The sprite is centred on its parent because the detail already carries the authored
    // position; passing the position again would shift it twice.
    if (const auto image = level.images.find(authored.image); image != level.images.end())
      AddSprite(detail, "Sprite", *image->second, {}, authored.pixelsPerUnit, kDetailLayer + order);
    detail.SetActive(false);
    path.ToEnableOnFinish.push_back(&detail);
  }
}

}  // namespace

void BuildLevel(GameObject& root, const LevelFile& level) {
  auto& data = root.AddComponent<LevelData>();
  data.HasAutoMode = level.hasAutoMode;
  data.LargeLevel = level.largeLevel;
  data.LevelSpeed = level.levelSpeed;
  data.LevelExerciseData.ExerciseText = level.exercise.text;
  // Without graphics or without the picture ExerciseImage stays null, which the exercise panel
  // answers with its default picture.
  if (const auto image = level.images.find(level.exercise.image);
      graphics::HasContext() && image != level.images.end())
    data.LevelExerciseData.ExerciseImage = Texture::FromImage(*image->second);
  data.MainColors = level.mainColors;
  data.AdditionalColors = level.additionalColors;
  data.DefaultLevelTransform = level.defaultFraming;
  // The position in the file is the drawing order within each band, so reordering paths changes
  // which of two overlapping areas lies on top.
  for (std::size_t i = 0; i < level.paths.size(); ++i)
    BuildPath(root, level, level.paths[i], static_cast<int>(i));
}

}  // namespace pb
