#pragma once
// A four-float vector for shader properties (positions in normalised screen space, packed parameters).
namespace pb {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend constexpr bool operator==(Vec4, Vec4) = default;
};

}  // namespace pb
