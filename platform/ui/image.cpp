/*
 * Builds the mesh of an image element. BuildMesh chooses a pie for the radial fill, a single quad
 * when there are no borders or no texture, and nine slices otherwise; a horizontal fill becomes an
 * x limit at which the quads are cut. Positions and texture coordinates are cut by the same share,
 * so a partial fill reveals the picture instead of squeezing it.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/texture.h"

namespace pb {
namespace {

// The sprite's rectangle as texture coordinates (0..1).
Rect SpriteUv(const Texture* texture, IntRect spriteRect) {
  // The fallback to the full range also keeps the divisions below away from zero.
  if (texture == nullptr || spriteRect.width <= 0 || spriteRect.height <= 0 || texture->width() <= 0 ||
      texture->height() <= 0)
    return {0, 0, 1, 1};
  // A sprite at x = 64, 32 wide, in a texture 256 wide starts at 0.25 and spans 0.125.
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {static_cast<float>(spriteRect.x) / w, static_cast<float>(spriteRect.y) / h,
          static_cast<float>(spriteRect.width) / w, static_cast<float>(spriteRect.height) / h};
}

// Adds the quad cut off at x = limit (uv cut in proportion); nothing when it lies wholly right of it.
void AddQuadUpTo(UIMeshBuilder& builder, Rect position, Rect uv, float limit) {
  // Empty quads are skipped, which also protects the division by the width.
  if (position.width <= 0 || position.height <= 0 || position.xMin() >= limit) return;
  if (position.xMax() > limit) {
    // A quad from 0 to 100 with the limit at 25 keeps a share of 0.25 of both width and uv.
    const float share = (limit - position.xMin()) / position.width;
    position.width *= share;
    uv.width *= share;
  }
  builder.AddQuad(position, uv);
}

// A pie over the rectangle, clockwise from the top centre, `fill` of a full turn.
void AddRadial(UIMeshBuilder& builder, const Rect& position, const Rect& uv, float fill) {
  const Vec2 centre = position.center();
  const float halfWidth = position.width / 2, halfHeight = position.height / 2;
  if (halfWidth <= 0 || halfHeight <= 0 || fill <= 0) return;
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  const float end = fill * kTurn;
  // Angles (clockwise from the top) at which the rectangle's corners sit, plus the sweep's ends.
  std::vector<float> angles{0, end};
  // The outline needs a vertex at each corner the sweep passes, or a triangle would cut straight
  // across it. On a square, a fill of 0.25 gives the angles 0, π/4 and π/2, hence two triangles.
  for (const Vec2 corner : {Vec2{halfWidth, halfHeight}, Vec2{halfWidth, -halfHeight},
                            Vec2{-halfWidth, -halfHeight}, Vec2{-halfWidth, halfHeight}}) {
    // x and y are swapped against the usual atan2 order, so 0 points up and angles grow clockwise.
    // The left corners come out negative and get a full turn added: a square's top left goes from
    // -π/4 to 7π/4.
    float angle = std::atan2(corner.x, corner.y);
    if (angle < 0) angle += kTurn;
    if (angle > 0 && angle < end) angles.push_back(angle);
  }
  // The end angle was put in before the corners, and the fan needs its points in sweep order.
  std::sort(angles.begin(), angles.end());
  auto uvAt = [&](Vec2 point) {
    return Vec2{uv.x + (point.x - position.x) / position.width * uv.width,
                uv.y + (point.y - position.y) / position.height * uv.height};
  };
  auto edgePoint = [&](float angle) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    // The ray stops at whichever side it meets first; a direction parallel to a pair of sides gets
    // a huge reach, so the other pair decides.
    const float reach = std::min(std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : 1e30f,
                                 std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : 1e30f);
    return Vec2{centre.x + dx * reach, centre.y + dy * reach};
  };
  const std::uint32_t middle = builder.AddVertex(centre, uvAt(centre));
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const Vec2 point = edgePoint(angles[i]);
    const std::uint32_t vertex = builder.AddVertex(point, uvAt(point));
    if (i > 0) builder.AddTriangle(middle, previous, vertex);
    previous = vertex;
  }
}

// Nine quads: corners at their border size, edges and centre stretched; borders larger than the
// rectangle shrink in proportion.
void AddSliced(UIMeshBuilder& builder, const Rect& position, const Rect& uv, const SliceBorders& border,
               float borderScale, Vec2 texturePixels, float fillLimit) {
  // borderScale changes only the drawn size of the borders; the texture coordinates below use the
  // unscaled border pixels.
  float left = border.left * borderScale, right = border.right * borderScale;
  float bottom = border.bottom * borderScale, top = border.top * borderScale;
  if (left + right > position.width && left + right > 0) {
    // Left and right borders of 20 each in a width of 30 shrink by 0.75 to 15 each. The middle
    // column is then empty, and AddQuadUpTo skips it.
    const float shrink = position.width / (left + right);
    left *= shrink;
    right *= shrink;
  }
  if (bottom + top > position.height && bottom + top > 0) {
    const float shrink = position.height / (bottom + top);
    bottom *= shrink;
    top *= shrink;
  }
  const std::array<float, 4> xs{position.xMin(), position.xMin() + left, position.xMax() - right,
                                position.xMax()};
  const std::array<float, 4> ys{position.yMin(), position.yMin() + bottom, position.yMax() - top,
                                position.yMax()};
  const std::array<float, 4> us{uv.xMin(), uv.xMin() + border.left / texturePixels.x,
                                uv.xMax() - border.right / texturePixels.x, uv.xMax()};
  const std::array<float, 4> vs{uv.yMin(), uv.yMin() + border.bottom / texturePixels.y,
                                uv.yMax() - border.top / texturePixels.y, uv.yMax()};
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
      AddQuadUpTo(builder, Rect::MinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}),
                  Rect::MinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), fillLimit);
}

}  // namespace

// The fill is clamped here as in BuildMesh, so going from 1.2 to 1.5 does not count as a change.
UIImageElement::Key UIImageElement::CurrentKey() const {
  return {texture.get(), spriteRect, border, borderScale, fillMethod, std::clamp(fillAmount, 0.0f, 1.0f)};
}

// Stores the new key while comparing, so each change is reported once and a second call returns
// false.
bool UIImageElement::GeometryKeyChanged() {
  const Key key = CurrentKey();
  const bool changed = key != _builtKey;
  _builtKey = key;
  return changed;
}

void UIImageElement::BuildMesh(UIMeshBuilder& builder, const Rect& localRect) {
  const Rect uv = SpriteUv(texture.get(), spriteRect);
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  // The radial fill ignores the borders and stretches the whole sprite over the rectangle.
  if (fillMethod == ImageFill::radial) {
    AddRadial(builder, localRect, uv, fill);
    return;
  }
  // A rectangle from x = -50, 200 wide, filled to 0.25 is cut at x = 0. Without a horizontal fill
  // the limit is the right edge, which cuts nothing.
  const float limit =
      fillMethod == ImageFill::horizontal ? localRect.xMin() + localRect.width * fill : localRect.xMax();
  if (fillMethod == ImageFill::horizontal && fill <= 0) return;
  if (border.IsZero() || texture == nullptr) {
    AddQuadUpTo(builder, localRect, uv, limit);
    return;
  }
  AddSliced(builder, localRect, uv, border, borderScale,
            {static_cast<float>(texture->width()), static_cast<float>(texture->height())}, limit);
}

}  // namespace pb
