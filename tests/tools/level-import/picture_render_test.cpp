#include "tools/level-import/picture_render.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/render/png.h"
#include "tests/support/temp_folder.h"
#include "tools/level-import/svg_reader.h"

namespace pb::level_import {
namespace {

// A wide picture: a red square on the left, a blue-stroked square on the right painted over by a
// green one in document order.
constexpr std::string_view kPicture = R"(<svg viewBox="0 0 40 20" xmlns="http://www.w3.org/2000/svg">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
  <rect x="24" y="2" width="14" height="16" fill="none" stroke="#0000ff" stroke-width="2"/>
  <rect x="26" y="6" width="8" height="8" fill="#00ff00"/>
</svg>)";

struct Rgba {
  int r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

Rgba PixelAt(const Image& image, int x, int y) {
  const auto* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

Image Render(const PictureImage& frame) {
  const SvgReadResult read = ReadSvg(kPicture);
  EXPECT_TRUE(read.picture) << read.error;
  const pb::testing::TempFolder folder;
  const auto file = folder / "picture.png";
  EXPECT_EQ(RenderPicturePng(*read.picture, frame, file), std::nullopt);
  std::string error;
  const auto bytes = files::ReadWholeFile(file);
  const std::optional<Image> image = DecodePng(bytes.value_or(""), error);
  EXPECT_TRUE(image) << error;
  return image.value_or(Image{});
}

TEST(PictureRender, PaintsFillsAndStrokesInDocumentOrderInTheirOwnColours) {
  const SvgReadResult read = ReadSvg(kPicture);
  ASSERT_TRUE(read.picture);
  const Image image = Render(FitViewBox(*read.picture, 80, 40));
  ASSERT_EQ(image.width, 80);
  ASSERT_EQ(image.height, 40);
  EXPECT_EQ(PixelAt(image, 20, 20), (Rgba{255, 0, 0, 255}));  // the red square
  EXPECT_EQ(PixelAt(image, 60, 20), (Rgba{0, 255, 0, 255}));  // the green square over the stroke's hole
  EXPECT_EQ(PixelAt(image, 48, 20), (Rgba{0, 0, 255, 255}));  // the blue stroke
  EXPECT_EQ(PixelAt(image, 43, 20).a, 0);                     // the gap between them
}

TEST(PictureRender, KeepsThePictureShapeInAnImageOfAnotherAspect) {
  const SvgReadResult read = ReadSvg(kPicture);
  ASSERT_TRUE(read.picture);
  PictureImage frame = FitViewBox(*read.picture, 40, 40);
  frame.background = Rgb{255, 255, 255};
  const Image image = Render(frame);
  // The 40 x 20 picture fills the width and sits in the middle of the height.
  EXPECT_EQ(PixelAt(image, 5, 5), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(image, 5, 20), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(image, 5, 34), (Rgba{255, 255, 255, 255}));
}

TEST(PictureRender, RefusesAnEmptyImage) {
  const SvgReadResult read = ReadSvg(kPicture);
  ASSERT_TRUE(read.picture);
  EXPECT_NE(RenderPicturePng(*read.picture, FitViewBox(*read.picture, 0, 10), "unused.png"), std::nullopt);
}

}  // namespace
}  // namespace pb::level_import
