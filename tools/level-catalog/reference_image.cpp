/*
 * Reads an SVG, converts a world rectangle back into picture coordinates and has that part drawn
 * to a file, passing on the error of whichever step fails.
 */
#include "tools/level-catalog/reference_image.h"

#include "tools/level-import/picture_render.h"
#include "tools/level-import/picture_space.h"
#include "tools/level-import/svg_reader.h"

namespace pb::level_catalog {

std::optional<std::string> RenderClassicReference(std::string_view svgText, const WorldRegion& region,
                                                  int width, int height, level_import::Rgb background,
                                                  const std::filesystem::path& file) {
  const level_import::SvgReadResult read = level_import::ReadSvg(svgText);
  if (!read.picture) return read.error;
  // The importer's own placement: the world is the picture scaled and flipped, without rotation.
  const level_import::Affine toWorld = level_import::MakePictureSpace(read.picture->viewBox, false).toWorld;
  // Inverts the placement, which needs only a, d, e and f without rotation. With a = 0.1 and e =
  // -3.6, world x 0 is picture x 36.
  auto toPicture = [&](double x, double y) {
    return level_import::Point{(x - toWorld.e) / toWorld.a, (y - toWorld.f) / toWorld.d};
  };
  level_import::Box box;
  // World y points up and picture y down, so the region's top gives the box's smallest y.
  box.min = toPicture(region.left, region.top);
  box.max = toPicture(region.right, region.bottom);
  return level_import::RenderPicturePng(*read.picture, {box, width, height, background}, file);
}

}  // namespace pb::level_catalog
