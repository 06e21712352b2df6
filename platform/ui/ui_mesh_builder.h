#pragma once
// Collects the triangles of an interface element (in the element's own units, z 0) and writes them into
// a Mesh.
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/ui/ui_rect.h"

namespace pb {

class Mesh;

class UIMeshBuilder {
 public:
  // The next vertex's index.
  std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(_positions.size()); }
  std::uint32_t AddVertex(Vec2 position, Vec2 uv);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Two triangles; uv (0, 0) at the rectangle's lower-left corner.
  void AddQuad(const Rect& position, const Rect& uv);
  bool empty() const { return _indices.empty(); }
  void Clear();

  // Replaces the mesh's contents (the mesh uploads them on its next draw).
  void WriteTo(Mesh& mesh) const;

 private:
  std::vector<Vec3> _positions;
  std::vector<Vec2> _uvs;
  std::vector<std::uint32_t> _indices;
};

}  // namespace pb
