#pragma once
// 4 × 4 matrices for placing meshes and cameras, column-major like GL.
#include <array>

#include "platform/math.h"

namespace pb {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity

  float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 offset);
  static Mat4 Rotation(Quaternion rotation);
  static Mat4 Scaling(Vec3 scale);
  // Translation × rotation × scale: the usual object-to-world matrix.
  static Mat4 TRS(Vec3 position, Quaternion rotation, Vec3 scale);
  // Orthographic projection of a view that looks down +z (x right, y up), depth near..far to -1..1.
  static Mat4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);

  friend Mat4 operator*(const Mat4& a, const Mat4& b);
  friend bool operator==(const Mat4&, const Mat4&) = default;
};

// The point times the matrix with w = 1, divided by the resulting w.
Vec3 TransformPoint(const Mat4& matrix, Vec3 point);
// Inverse of a rotation-and-translation matrix (no scale), as cameras use.
Mat4 InverseRigid(Vec3 position, Quaternion rotation);

}  // namespace pb
