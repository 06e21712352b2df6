/*
 * Builds the matrices that place objects and cameras, and multiplies them. The basic builders
 * start from the identity a fresh Mat4 holds and overwrite just the cells they need. Vectors are
 * columns, so the right-hand matrix of a product acts first; TRS and InverseRigid rely on that.
 */
#include "platform/render/matrix.h"

namespace pb {

Mat4 Mat4::Translation(Vec3 offset) {
  Mat4 result;
  result.at(0, 3) = offset.x;
  result.at(1, 3) = offset.y;
  result.at(2, 3) = offset.z;
  return result;
}

Mat4 Mat4::Rotation(Quaternion q) {
  // The columns are the rotated unit axes.
  Mat4 result;
  const Vec3 axes[3] = {Rotate(q, {1, 0, 0}), Rotate(q, {0, 1, 0}), Rotate(q, {0, 0, 1})};
  for (int column = 0; column < 3; ++column) {
    result.at(0, column) = axes[column].x;
    result.at(1, column) = axes[column].y;
    result.at(2, column) = axes[column].z;
  }
  return result;
}

Mat4 Mat4::Scaling(Vec3 scale) {
  Mat4 result;
  result.at(0, 0) = scale.x;
  result.at(1, 1) = scale.y;
  result.at(2, 2) = scale.z;
  return result;
}

Mat4 Mat4::TRS(Vec3 position, Quaternion rotation, Vec3 scale) {
  return Translation(position) * Rotation(rotation) * Scaling(scale);
}

// Depth example: near 1 and far 3 give factor 1 and offset -2, so z = 1 lands on -1 and z = 3 on
// 1. Near and far must differ, and neither half size may be 0.
Mat4 Mat4::Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
  Mat4 result;
  result.at(0, 0) = 1 / halfWidth;
  result.at(1, 1) = 1 / halfHeight;
  result.at(2, 2) = 2 / (farClip - nearClip);
  result.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
  return result;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 result;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
      result.at(row, column) = sum;
    }
  return result;
}

Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
  const float in[4] = {point.x, point.y, point.z, 1};
  float out[4] = {};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) out[row] += matrix.at(row, k) * in[k];
  // With w = 0 the point is returned undivided instead of dividing by zero.
  const float w = out[3] != 0 ? out[3] : 1;
  return {out[0] / w, out[1] / w, out[2] / w};
}

// The inverse of translation × rotation takes the inverses in reverse order: `position` is first
// moved to the origin, then the turn is undone.
Mat4 InverseRigid(Vec3 position, Quaternion rotation) {
  return Mat4::Rotation(Inverse(rotation)) * Mat4::Translation(position * -1.0f);
}

}  // namespace pb
