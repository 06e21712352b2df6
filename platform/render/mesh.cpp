/*
 * Keeps a triangle mesh in main memory and copies it to GL buffers when it is drawn. The setters
 * store new data, mark the GPU copy stale and take a new revision; UploadAndGetVertexArray creates
 * the GL objects on first use and refills them when stale. The fraction queries work on the
 * main-memory data alone, so they need no graphics context. GL names are used and deleted only
 * while the context that made them lives.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cassert>

#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/revision.h"

namespace pb {
namespace {

// Interleaved: position (3), uv (2), fraction (1).
constexpr int kFloatsPerVertex = 6;

// Starts from the first position, not from a zero box, which would wrongly pull the origin into
// the bounds.
BoundingBox BoundsOf(const std::vector<Vec3>& positions) {
  if (positions.empty()) return {};
  BoundingBox box{positions.front(), positions.front()};
  for (const Vec3& p : positions) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  return box;
}

}  // namespace

BoundingBox Mesh::BoundsOfFractions(float from, float to) const {
  auto fraction = [this](std::uint32_t index) {
    return index < _fractions.size() ? _fractions[index] : 0.0f;
  };
  bool any = false;
  BoundingBox box;
  for (std::size_t t = 0; t + 2 < _indices.size(); t += 3) {
    const std::uint32_t a = _indices[t], b = _indices[t + 1], c = _indices[t + 2];
    // A triangle with an index out of range is skipped, since its positions cannot be read.
    if (a >= _positions.size() || b >= _positions.size() || c >= _positions.size()) continue;
    const float lo = std::min({fraction(a), fraction(b), fraction(c)});
    const float hi = std::max({fraction(a), fraction(b), fraction(c)});
    // Both ends count. For 0.2 to 0.4, a triangle spanning 0.3 to 0.5 is kept and one spanning 0.5
    // to 0.6 is skipped.
    if (hi < from || lo > to) continue;
    for (const std::uint32_t i : {a, b, c}) {
      const Vec3 p = _positions[i];
      if (!any) box = {p, p};
      any = true;
      box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
      box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
  }
  return box;
}

// Searches from the last triangle back and stops at the first one that reaches the limit. With
// least fractions 0, 0.4 and 0.8 and a reveal of 0.5, the third triangle fails and the second
// passes, giving 6 indices. Triangles before the one found are not tested, so the prefix may still
// hold some that lie beyond the reveal.
std::size_t Mesh::IndexCountUpTo(float fraction) const {
  // A little past `fraction`: a fragment's interpolated fraction may round below its triangle's least.
  const float limit = fraction + 1e-5f;
  auto at = [this](std::uint32_t index) { return index < _fractions.size() ? _fractions[index] : 0.0f; };
  for (std::size_t t = _indices.size() / 3; t > 0; --t) {
    const std::size_t first = 3 * (t - 1);
    if (std::min({at(_indices[first]), at(_indices[first + 1]), at(_indices[first + 2])}) <= limit)
      return first + 3;
  }
  return 0;
}

Mesh::Mesh() : _revision(detail::NextRevision()) {}

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::SetPositions(std::vector<Vec3> positions) {
  if (positions == _positions) return;  // rebuilt the same: the GPU copy and the revision stay
  _positions = std::move(positions);
  // The bounds depend on the positions alone, so the other setters leave them as they are.
  _bounds = BoundsOf(_positions);
  _dirty = true;
  _revision = detail::NextRevision();
}

void Mesh::SetUvs(std::vector<Vec2> uvs) {
  if (uvs == _uvs) return;
  _uvs = std::move(uvs);
  _dirty = true;
  _revision = detail::NextRevision();
}

void Mesh::SetFractions(std::vector<float> fractions) {
  if (fractions == _fractions) return;
  _fractions = std::move(fractions);
  _dirty = true;
  _revision = detail::NextRevision();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
  if (indices == _indices) return;
  _indices = std::move(indices);
  _dirty = true;
  _revision = detail::NextRevision();
}

// Takes a new revision even if the mesh was already empty. The GL objects stay and are refilled at
// the next upload.
void Mesh::Clear() {
  _positions.clear();
  _uvs.clear();
  _fractions.clear();
  _indices.clear();
  _bounds = {};
  _dirty = true;
  _revision = detail::NextRevision();
}

bool Mesh::IsValid() const {
  const std::size_t count = _positions.size();
  if (!_uvs.empty() && _uvs.size() != count) return false;
  if (!_fractions.empty() && _fractions.size() != count) return false;
  if (_indices.size() % 3 != 0) return false;
  return std::all_of(_indices.begin(), _indices.end(),
                     [count](std::uint32_t index) { return index < count; });
}

unsigned Mesh::UploadAndGetVertexArray() {
  // The names mean nothing in another context, so the mesh is not built anew there; 0 tells the
  // caller there is nothing to draw with.
  if (_vertexArray != 0 && _contextAlive.expired()) return 0;  // made on a context that is gone
  if (_vertexArray == 0) {
    detail::GpuDevice* device = detail::GpuDevice::Require("drawing a mesh");
    if (device == nullptr) return 0;
    _contextAlive = device->Lifetime();
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array must be bound first: it records the index buffer binding and, with each
    // attribute pointer, the vertex buffer bound at that moment.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Byte offsets into the interleaved vertex: uv follows the 3 position floats, and the fraction
    // follows at float 5.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
  }
  if (_dirty) {
    std::vector<float> vertices;
    vertices.reserve(_positions.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < _positions.size(); ++i) {
      // A list that is not empty is read at every position's index, so it must hold one entry per
      // position, as IsValid tests.
      const Vec2 uv = _uvs.empty() ? Vec2{} : _uvs[i];
      const float fraction = _fractions.empty() ? 0.0f : _fractions[i];
      vertices.insert(vertices.end(),
                      {_positions[i].x, _positions[i].y, _positions[i].z, uv.x, uv.y, fraction});
    }
    // Meshes rebuilt more than once are treated as dynamic.
    const GLenum usage = _uploads++ == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    // Binding the vertex array brings back its index buffer, so only the vertex buffer needs a
    // bind of its own before the two uploads.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), usage);
    glBindVertexArray(0);
    _dirty = false;
  }
  return _vertexArray;
}

void Mesh::ReleaseGpu() {
  // Once the context is gone its objects went with it, and these names could belong to something
  // else in a newer context.
  if (_vertexArray == 0 || _contextAlive.expired()) return;
  glDeleteVertexArrays(1, &_vertexArray);
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteBuffers(1, &_indexBuffer);
}

}  // namespace pb
