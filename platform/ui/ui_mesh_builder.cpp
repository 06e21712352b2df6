/*
 * Gathers vertices and triangle indices in vectors, then hands them to a Mesh in one go. Indices
 * count from the last Clear, so one builder can hold many quads.
 */
#include "platform/ui/ui_mesh_builder.h"

#include "platform/render/mesh.h"

namespace pb {

std::uint32_t UIMeshBuilder::AddVertex(Vec2 position, Vec2 uv) {
  const std::uint32_t index = vertexCount();
  _positions.push_back({position.x, position.y, 0});
  _uvs.push_back(uv);
  return index;
}

void UIMeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  _indices.insert(_indices.end(), {a, b, c});
}

void UIMeshBuilder::AddQuad(const Rect& position, const Rect& uv) {
  // Corners run counter-clockwise from the lower left, with y up. After one quad, the next starts
  // at 4 and adds triangles 4, 5, 6 and 4, 6, 7.
  const std::uint32_t first = AddVertex(position.min(), uv.min());
  AddVertex({position.xMax(), position.yMin()}, {uv.xMax(), uv.yMin()});
  AddVertex(position.max(), uv.max());
  AddVertex({position.xMin(), position.yMax()}, {uv.xMin(), uv.yMax()});
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first, first + 2, first + 3);
}

void UIMeshBuilder::Clear() {
  _positions.clear();
  _uvs.clear();
  _indices.clear();
}

void UIMeshBuilder::WriteTo(Mesh& mesh) const {
  mesh.Clear();
  mesh.SetPositions(_positions);
  mesh.SetUvs(_uvs);
  mesh.SetIndices(_indices);
}

}  // namespace pb
