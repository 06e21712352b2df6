#pragma once
// Triangles for a MeshRenderer: positions, texture coordinates, a per-vertex `fraction` (the share of a
// path's length at the vertex, for reveal shaders) and index triples. The GPU copy is refreshed on the
// next draw after any change, so a mesh may be rebuilt every frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/render/geometry_types.h"

namespace pb {

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  // uvs and fractions are either empty (read as zero) or one per position.
  void SetPositions(std::vector<Vec3> positions);
  void SetUvs(std::vector<Vec2> uvs);
  void SetFractions(std::vector<float> fractions);
  // Triangles as index triples into the positions.
  void SetIndices(std::vector<std::uint32_t> indices);
  void Clear();

  const std::vector<Vec3>& positions() const { return _positions; }
  const std::vector<Vec2>& uvs() const { return _uvs; }
  const std::vector<float>& fractions() const { return _fractions; }
  const std::vector<std::uint32_t>& indices() const { return _indices; }
  // Box around the positions; all zero for an empty mesh.
  BoundingBox LocalBounds() const { return _bounds; }
  // Box around the triangles whose vertices' fractions reach into [from, to] (a reveal's change); empty
  // (all zero) when none does. Without fractions, every vertex is at 0.
  BoundingBox BoundsOfFractions(float from, float to) const;
  // The indices up to and with the last triangle that has a vertex at or below `fraction`: the triangles
  // after it lie wholly beyond a reveal up to `fraction` and draw nothing.
  std::size_t IndexCountUpTo(float fraction) const;
  // Changes with every change of the data (unique in the run).
  std::uint64_t revision() const { return _revision; }

  // Consistent sizes and every index in range; an empty mesh is valid (and draws nothing).
  bool IsValid() const;

  // For the renderer's own code: makes the GPU copy current and returns its vertex array name.
  unsigned UploadAndGetVertexArray();

 private:
  void ReleaseGpu();

  std::vector<Vec3> _positions;
  std::vector<Vec2> _uvs;
  std::vector<float> _fractions;
  std::vector<std::uint32_t> _indices;
  BoundingBox _bounds;
  bool _dirty = true;
  std::uint64_t _revision;
  int _uploads = 0;
  unsigned _vertexArray = 0;
  unsigned _vertexBuffer = 0;
  unsigned _indexBuffer = 0;
  std::weak_ptr<const void> _contextAlive;
};

}  // namespace pb
