/*
 * Checks, by sampling single pixels, that strokes and filled outlines are drawn where their path
 * coordinates say. Covers converts a point in path units to a pixel through the sprite's centre
 * and pixels per unit, so the tests can state expectations in the coordinates of the shapes
 * themselves. Input that encloses or traces nothing must give an empty image.
 */
#include "content/path_sprites.h"

#include <gtest/gtest.h>

#include "platform/bezier_path.h"

namespace pb {
namespace {

// Whether the sprite is opaque white at a point given in path units.
bool Covers(const PathSprite& sprite, Vec2 at) {
  const Image& image = sprite.image;
  // The image is centred on sprite.center: 160 pixels at 50 per unit would reach 1.6 units to each
  // side.
  const float left = sprite.center.x - static_cast<float>(image.width) / sprite.pixelsPerUnit / 2;
  const float top = sprite.center.y + static_cast<float>(image.height) / sprite.pixelsPerUnit / 2;
  const int x = static_cast<int>((at.x - left) * sprite.pixelsPerUnit);
  // Rows count downwards while path y grows upwards, hence top minus y.
  const int y = static_cast<int>((top - at.y) * sprite.pixelsPerUnit);
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
  return image.Pixel(x, y) == (Rgba8{255, 255, 255, 255});
}

TEST(PathSprites, AStrokeCoversItsLineAndNothingBeside) {
  const BezierPath line({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  const PathSprite sprite = StrokeSprite(line, 0.2f, 50);
  ASSERT_FALSE(sprite.image.empty());
  EXPECT_NEAR(sprite.center.x, 1.5f, 0.05f);
  EXPECT_NEAR(sprite.center.y, 0, 0.05f);
  for (float x : {0.1f, 1.5f, 2.9f}) {
    EXPECT_TRUE(Covers(sprite, {x, 0})) << x;
    EXPECT_TRUE(Covers(sprite, {x, 0.08f})) << x;
    // Half of the 0.2 width is 0.1, so 0.08 is one pixel inside the edge and 0.14 two pixels
    // outside.
    EXPECT_FALSE(Covers(sprite, {x, 0.14f})) << x;
    EXPECT_FALSE(Covers(sprite, {x, -0.14f})) << x;
  }
}

TEST(PathSprites, AnAreaCoversItsInsideIncludingAConcaveOutline) {
  // A U: the notch between the arms stays clear.
  const std::vector<Vec2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  const PathSprite sprite = AreaSprite(u, 40);
  ASSERT_FALSE(sprite.image.empty());
  for (Vec2 inside : {Vec2{0.5f, 0.5f}, Vec2{0.5f, 2.5f}, Vec2{2.5f, 2.5f}, Vec2{1.5f, 0.5f}})
    EXPECT_TRUE(Covers(sprite, inside)) << inside.x << "," << inside.y;
  for (Vec2 outside : {Vec2{1.5f, 2}, Vec2{3.5f, 1}, Vec2{-0.5f, 1}})
    EXPECT_FALSE(Covers(sprite, outside)) << outside.x << "," << outside.y;
}

TEST(PathSprites, NothingToDrawGivesAnEmptyPicture) {
  EXPECT_TRUE(AreaSprite({{0, 0}, {1, 1}}, 40).image.empty());
  EXPECT_TRUE(StrokeSprite(BezierPath(), 0.1f, 40).image.empty());
}

}  // namespace
}  // namespace pb
