/*
 * Turns a whole picture into one sprite drawing and hands it to the sprite rasteriser. FitViewBox
 * only describes the wanted image; RenderPicturePng derives a pixel grid from that description,
 * lists the shapes' paints and lets RenderSpritePng do the drawing and report cairo's errors.
 */
#include "tools/level-import/picture_render.h"

#include <algorithm>

#include "tools/level-import/sprite_raster.h"

namespace pb::level_import {

PictureImage FitViewBox(const SvgPicture& picture, int width, int height) {
  return {.region = picture.viewBox, .width = width, .height = height, .background = std::nullopt};
}

std::optional<std::string> RenderPicturePng(const SvgPicture& picture, const PictureImage& image,
                                            const std::filesystem::path& file) {
  const Box& region = image.region;
  if (image.width <= 0 || image.height <= 0 || region.Width() <= 0 || region.Height() <= 0) {
    return std::string("nothing to draw: the image or the picture's region is empty");
  }
  // One scale for both axes, so the picture keeps its shape; the region is centred in the image.
  const double pixelsPerUnit = std::min(image.width / region.Width(), image.height / region.Height());
  const Point regionCenter{(region.min.x + region.max.x) / 2, (region.min.y + region.max.y) / 2};
  // The origin is the picture point at the image's top left corner. A 100 x 50 region at (0, 0) in
  // a 200 x 200 image has the scale min(2, 4) = 2 and the origin (0, -25), which leaves margins of
  // 50 pixels above and below.
  const PixelGrid grid{.origin = {regionCenter.x - image.width / 2.0 / pixelsPerUnit,
                                  regionCenter.y - image.height / 2.0 / pixelsPerUnit},
                       .pixelsPerUnit = pixelsPerUnit};

  SpriteDrawing drawing{.parts = {}, .ink = SpriteInk::kOwnColors, .background = image.background};
  for (std::size_t index = 0; index < picture.shapes.size(); ++index) {
    const Style& style = picture.shapes[index].style;
    if (style.FillColor())
      drawing.parts.push_back({.shape = index, .subpath = std::nullopt, .stroke = false});
    if (style.StrokeColor())
      drawing.parts.push_back({.shape = index, .subpath = std::nullopt, .stroke = true});
  }
  return RenderSpritePng(picture.shapes, drawing, grid, {0, 0, image.width, image.height}, file);
}

}  // namespace pb::level_import
