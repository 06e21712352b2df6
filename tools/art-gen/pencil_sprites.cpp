/*
 * Renders the pictures of every pencil style and writes the two JSON lists that describe them.
 * RenderPencil works out where the pencil lies in each kind of picture, draws one PNG per layer
 * and fills the caller's PencilSprites with matching records. GeneratePencils runs it for each
 * style and enters the same records in both lists. Errors travel up as optional strings: an empty
 * one means success, and the first failure stops the run.
 */
#include "tools/art-gen/pencil_sprites.h"

#include <numbers>
#include <vector>

#include "tools/art-gen/canvas.h"
#include "tools/art-gen/pencil_painter.h"
#include "tools/art-gen/sprite_record.h"

namespace pb::art_gen {

namespace {

namespace fs = std::filesystem;

constexpr double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The shadow falls away from the lifted pencil: swung down towards the paper by this much.
constexpr double kShadowSwingDegrees = 22;
constexpr int kShadowBlur = 9;

struct Placement {
  double x = 0, y = 0;  // the drawing point, in pixels from the top-left
  double angle = 0;     // cairo's rotation of the pencil's axis
  double length = 1;    // pixels
  bool mirrored = false;
};

// The points are scaled first, then turned, then moved, so the pencil's origin lands exactly on x,
// y. Mirroring flips only the pencil's own x axis: at angle 0 the pencil then extends to the left
// with its point on the right, and its lit side stays on top.
void Place(cairo_t* cr, const Placement& at) {
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, at.angle);
  cairo_scale(cr, at.mirrored ? -at.length : at.length, at.length);
}

std::optional<std::string> Render(const PencilStyle& style, PencilLayer layer, int width, int height,
                                  const Placement& at, const fs::path& file) {
  const Canvas canvas(width, height);
  Place(canvas.cr(), at);
  PaintPencil(canvas.cr(), style, layer);
  return WritePng(canvas.surface(), file);
}

// Uses the gameplay canvas and placement, so the shadow shares its frame with the body, details
// and tip. The blur works on the finished pixels and therefore comes after the drawing.
std::optional<std::string> RenderShadow(const PencilStyle& style, const Placement& at, const fs::path& file) {
  const Canvas canvas(kGameplayCanvas, kGameplayCanvas);
  Place(canvas.cr(), at);
  PaintPencilShadow(canvas.cr(), style, Radians(kShadowSwingDegrees));
  BlurSurface(canvas.surface(), kShadowBlur);
  return WritePng(canvas.surface(), file);
}

nlohmann::json Entry(const PencilStyle& style, int openLevel, const PencilSprites& sprites) {
  return {{"ID", style.id},
          {"OpenLevel", openLevel},
          {"IconInGallery", ToJson(sprites.iconInGallery)},
          {"BackInProgress", ToJson(sprites.backInProgress)},
          {"FrontInProgress", ToJson(sprites.frontInProgress)},
          {"GameplayPencilColorBody", ToJson(sprites.colorBody)},
          {"GameplayPencilDetails", ToJson(sprites.details)},
          {"PencilTip", ToJson(sprites.tip)},
          {"Shadow", ToJson(sprites.shadow)}};
}

nlohmann::json PencilList(nlohmann::json pencils) {
  return {{"format", "pencilbox-pencils"}, {"version", 1}, {"Pencils", std::move(pencils)}};
}

}  // namespace

std::optional<std::string> RenderPencil(const PencilStyle& style, const fs::path& folder,
                                        PencilSprites& sprites) {
  // Shared by the body, details, tip and shadow. Its origin is also their pivot, so the four
  // pictures line up when they are laid over each other; changing it for one of them would break
  // that.
  const Placement gameplay{.x = kGameplayPivotX,
                           .y = kGameplayPivotY,
                           .angle = -Radians(kGameplayLeanDegrees),
                           .length = kGameplayPencilLength,
                           .mirrored = false};
  // The gallery icon lies diagonally, centred; the progress pictures lie flat, point to the right, so a
  // fill from the left grows from the eraser to the point.
  const double iconLength = kIconSize * 1.02;
  // Half the length projected on each axis at 45 degrees. For an icon size of 100 the length is
  // 102 and the offset about 36, so the drawing point is at (14, 86) and the back end at (86, 14).
  const double iconOffset = iconLength / 2 * std::numbers::sqrt2 / 2;
  const Placement icon{.x = kIconSize / 2.0 - iconOffset,
                       .y = kIconSize / 2.0 + iconOffset,
                       .angle = -Radians(45),
                       .length = iconLength,
                       .mirrored = false};
  // The point reaches a little before the drawing point (at most 0.03 of the length).
  const double progressLength = (kProgressWidth - 16) / 1.03;
  const Placement progress{.x = kProgressWidth - 8 - 0.03 * progressLength,
                           .y = kProgressHeight / 2.0,
                           .angle = 0,
                           .length = progressLength,
                           .mirrored = true};

  // One row per picture. at and record are references: record points into the caller's sprites, so
  // the loop can fill it although the array is const, and the placements above have to outlive the
  // array.
  struct Picture {
    const char* suffix;
    PencilLayer layer;
    int width, height;
    const Placement& at;
    SpriteRecord& record;
    double pivotX, pivotY, pixelsPerUnit;
  };
  // Interface pictures have their pivot in the centre, gameplay pictures at the drawing point.
  const Picture pictures[] = {
      {"icon", PencilLayer::kFullColour, kIconSize, kIconSize, icon, sprites.iconInGallery, kIconSize / 2.0,
       kIconSize / 2.0, kInterfacePixelsPerUnit},
      {"progress_back", PencilLayer::kSilhouette, kProgressWidth, kProgressHeight, progress,
       sprites.backInProgress, kProgressWidth / 2.0, kProgressHeight / 2.0, kInterfacePixelsPerUnit},
      {"progress_front", PencilLayer::kFullColour, kProgressWidth, kProgressHeight, progress,
       sprites.frontInProgress, kProgressWidth / 2.0, kProgressHeight / 2.0, kInterfacePixelsPerUnit},
      {"body", PencilLayer::kBody, kGameplayCanvas, kGameplayCanvas, gameplay, sprites.colorBody,
       kGameplayPivotX, kGameplayPivotY, kGameplayPixelsPerUnit},
      {"details", PencilLayer::kDetails, kGameplayCanvas, kGameplayCanvas, gameplay, sprites.details,
       kGameplayPivotX, kGameplayPivotY, kGameplayPixelsPerUnit},
      {"tip", PencilLayer::kTip, kGameplayCanvas, kGameplayCanvas, gameplay, sprites.tip, kGameplayPivotX,
       kGameplayPivotY, kGameplayPixelsPerUnit},
  };
  for (const Picture& picture : pictures) {
    const std::string name = style.id + "_" + picture.suffix + ".png";
    if (auto error = Render(style, picture.layer, picture.width, picture.height, picture.at, folder / name)) {
      return error;
    }
    // A record is set only once its file is written. After an error the sprites are partly filled
    // and the pictures written so far remain, so the caller must not use them.
    picture.record =
        SpriteAt(name, picture.pivotX, picture.pivotY, picture.width, picture.height, picture.pixelsPerUnit);
  }
  const std::string shadow = style.id + "_shadow.png";
  if (auto error = RenderShadow(style, gameplay, folder / shadow)) return error;
  sprites.shadow = SpriteAt(shadow, kGameplayPivotX, kGameplayPivotY, kGameplayCanvas, kGameplayCanvas,
                            kGameplayPixelsPerUnit);
  return std::nullopt;
}

std::optional<std::string> GeneratePencils(const fs::path& folder) {
  if (auto error = MakeEmptyFolder(folder)) return error;
  nlohmann::json release = nlohmann::json::array();
  nlohmann::json debug = nlohmann::json::array();
  // Counts up by one per style in the order of PencilStyles(), so the debug list opens the first
  // pencil at level 0, the second at 1 and so on, whatever openLevel says.
  int debugLevel = 0;
  for (const PencilStyle& style : PencilStyles()) {
    PencilSprites sprites;
    if (auto error = RenderPencil(style, folder, sprites)) return error;
    release.push_back(Entry(style, style.openLevel, sprites));
    // A debug build reaches every pencil within a few levels.
    debug.push_back(Entry(style, debugLevel++, sprites));
  }
  // Both lists are written after the last picture, so a failed picture ends the run before either
  // list is written.
  if (auto error = WriteJsonFile(folder / "debug_pencils.json", PencilList(std::move(debug)))) return error;
  return WriteJsonFile(folder / "pencils.json", PencilList(std::move(release)));
}

}  // namespace pb::art_gen
