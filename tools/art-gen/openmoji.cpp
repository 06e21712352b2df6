/*
 * Renders one OpenMoji picture, found by its hexcode under color/svg, to a square PNG. Reading,
 * parsing and rendering can each fail, and each error names the SVG file concerned.
 */
#include "tools/art-gen/openmoji.h"

#include "platform/files.h"
#include "tools/level-import/picture_render.h"
#include "tools/level-import/svg_reader.h"

namespace pb::art_gen {

std::optional<std::string> RenderOpenMoji(const std::filesystem::path& openmoji, std::string_view hexcode,
                                          int size, double margin, const std::filesystem::path& file) {
  const auto svgFile = openmoji / "color" / "svg" / (std::string(hexcode) + ".svg");
  const std::optional<std::string> text = files::ReadWholeFile(svgFile);
  if (!text) return "cannot read " + svgFile.string();
  const level_import::SvgReadResult read = level_import::ReadSvg(*text);
  if (!read.picture) return svgFile.string() + ": " + read.error;
  level_import::PictureImage image = level_import::FitViewBox(*read.picture, size, size);
  // The margin is a fraction of the region's width, added on every side. At 0.1, a region 72 units
  // wide grows by 7.2 per side to 86.4, so the picture fills about 83% of the width.
  const double grow = margin * image.region.Width();
  image.region.min = image.region.min - level_import::Point{grow, grow};
  image.region.max = image.region.max + level_import::Point{grow, grow};
  if (auto error = level_import::RenderPicturePng(*read.picture, image, file)) {
    return svgFile.string() + ": " + *error;
  }
  return std::nullopt;
}

}  // namespace pb::art_gen
