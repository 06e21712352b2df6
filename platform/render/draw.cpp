/*
 * Issues the indexed draw call for one DrawRequest, and works out which pixels a draw covers and
 * whether it differs from an earlier one. ExecuteDraw combines the matrices, feeds the shader from
 * the material and the request, draws, and returns the rectangle that may have been touched. The
 * fingerprint functions hash addresses, revision numbers, tint and matrix in place of the mesh,
 * material and texture data, so comparing two draws is cheap. The area and rectangle functions
 * share one projection of the mesh box.
 */
#include "platform/render/draw.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/render/draw_probe.h"
#include "platform/render/fingerprint.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace pb::detail {
namespace {

struct StandardIds {
  int matrix = Material::PropertyToID("u_matrix");
  int mainTexture = Material::PropertyToID("_MainTex");
  int color = Material::PropertyToID("_Color");
};

// Built on the first call and shared afterwards, so the three names are looked up once and
// BindUniforms compares plain ints.
const StandardIds& Standard() {
  static const StandardIds ids;
  return ids;
}

Vec4 Multiply(Vec4 a, Color b) { return {a.x * b.r, a.y * b.g, a.z * b.b, a.w * b.a}; }

// The shader's program must already be in use, because glUniform calls write to the current
// program. Samplers get texture units 0, 1, 2 and so on in the order of shader.uniforms(), and
// each sampler uniform is set to its unit's number.
void BindUniforms(GpuDevice& device, const Shader& shader, const DrawRequest& request, const Mat4& mvp) {
  const StandardIds& standard = Standard();
  const Material& material = *request.material;
  GLint unit = 0;
  for (const Shader::Uniform& uniform : shader.uniforms()) {
    switch (uniform.kind) {
      case Shader::UniformKind::mat4:
        // Only u_matrix is fed; other matrices stay at what the program holds.
        if (uniform.propertyId == standard.matrix)
          glUniformMatrix4fv(uniform.location, 1, GL_FALSE, mvp.m.data());
        break;
      case Shader::UniformKind::sampler2D: {
        const Texture* texture = material.GetTexture(uniform.propertyId).get();
        // The request's own texture takes precedence over the material's, so draws sharing one
        // material can show different images.
        if (uniform.propertyId == standard.mainTexture && request.mainTexture) texture = request.mainTexture;
        if (texture == nullptr || !texture->IsLive()) texture = &device.WhiteTexture();
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture->nativeHandle());
        glUniform1i(uniform.location, unit);
        ++unit;
        break;
      }
      case Shader::UniformKind::scalar:
        glUniform1f(uniform.location, material.GetFloat(uniform.propertyId));
        break;
      case Shader::UniformKind::vec2:
      case Shader::UniformKind::vec3:
      case Shader::UniformKind::vec4: {
        Vec4 value = material.GetVector(uniform.propertyId);
        // The tint applies to _Color alone. Unset, it starts as white, so the result is the tint
        // itself. For example, _Color (1, 0.5, 0, 1) with tint (0.5, 0.5, 1, 0.5) gives (0.5,
        // 0.25, 0, 0.5).
        if (uniform.propertyId == standard.color) {
          if (!material.HasProperty(uniform.propertyId)) value = {1, 1, 1, 1};
          value = Multiply(value, request.tint);
        }
        if (uniform.kind == Shader::UniformKind::vec2) glUniform2f(uniform.location, value.x, value.y);
        if (uniform.kind == Shader::UniformKind::vec3)
          glUniform3f(uniform.location, value.x, value.y, value.z);
        if (uniform.kind == Shader::UniformKind::vec4)
          glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
        break;
      }
    }
  }
}

}  // namespace

namespace {

// The box's corners after the matrix, in target pixels (clipped to the target): min x, min y, max x, max y.
std::array<float, 4> ClippedPixelBox(const Mat4& modelViewProjection, BoundingBox local, PixelSize target) {
  // The range starts inverted at the clip edges, so a box wholly outside ends up with no extent.
  // One spanning x 2 to 3 leaves minX at 1 and maxX at 3, which the clamp below turns into 1 and
  // 1.
  float minX = 1, minY = 1, maxX = -1, maxY = -1;
  // The three low bits of the index choose max or min for x, y and z, which visits all eight
  // corners; after a rotation any of them can be the outermost.
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{(corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                 (corner & 4) ? local.max.z : local.min.z};
    const Vec3 clip = TransformPoint(modelViewProjection, p);
    minX = std::min(minX, clip.x);
    minY = std::min(minY, clip.y);
    maxX = std::max(maxX, clip.x);
    maxY = std::max(maxY, clip.y);
  }
  // Maps -1..1 to 0..size after clamping: on a width of 540, 0 becomes 270 and anything beyond 1
  // becomes 540.
  auto toPixels = [](float ndc, int size) {
    return (std::clamp(ndc, -1.0f, 1.0f) + 1) * 0.5f * static_cast<float>(size);
  };
  return {toPixels(minX, target.width), toPixels(minY, target.height), toPixels(maxX, target.width),
          toPixels(maxY, target.height)};
}

}  // namespace

bool InvisibleWhenBlended(GpuDevice& device, const DrawRequest& request) {
  if (request.material == nullptr ||
      (request.tint.a > 0 && request.material->GetColor(Standard().color).a > 0))
    return false;
  // Only for these two shaders is zero alpha known to mean zero output; any other shader may
  // compute its alpha differently, so its draws are kept.
  const Shader* shader = request.material->shader().get();
  if (shader != device.SpriteShader().get() && shader != device.UnlitShader().get()) return false;
  // "_Color" unset counts as white.
  return request.tint.a <= 0 || request.material->HasProperty(Standard().color);
}

// Hashes the two addresses, not what they point to, so the identity survives edits to the mesh or
// material. Two draws sharing both have the same identity.
std::uint64_t DrawIdentity(const DrawRequest& request) {
  Fingerprint hash;
  hash.Add(request.mesh);
  hash.Add(request.material);
  return hash.value();
}

namespace {

// The fingerprint, leaving out the contents of the material's texture `leftOut` (-1: none).
std::uint64_t FingerprintWithout(const DrawRequest& request, int leftOut) {
  // The hash depends on the order of the Add calls, so fingerprints are comparable only when built
  // by this same sequence.
  Fingerprint hash;
  hash.Add(request.mesh ? request.mesh->revision() : 0);
  if (request.material) {
    hash.Add(request.material->revision());
    hash.Add(request.material->TexturesRevisionWithout(leftOut));
    hash.Add(request.material->shader().get());
  }
  // The address tells a swapped texture from the old one, and the revision on the next line tells
  // new contents in the same texture.
  hash.Add(request.mainTexture);
  hash.Add(request.mainTexture ? request.mainTexture->contentRevision() : 0);
  hash.Add(request.tint);
  hash.Add(request.model);
  return hash.value();
}

}  // namespace

std::uint64_t DrawFingerprint(const DrawRequest& request) { return FingerprintWithout(request, -1); }

ScreenRecorder::Piece ScreenPiece(const DrawRequest& request, IntRect rect, PixelSize screen) {
  const int alignedId = request.material ? request.material->screenAlignedTexture() : -1;
  const Texture* aligned = alignedId >= 0 ? request.material->GetTexture(alignedId).get() : nullptr;
  // The texture is kept apart only if it matches the screen's size and is not also the request's
  // main texture, whose content revision is hashed into the fingerprint anyway. Otherwise the
  // plain fingerprint covers everything.
  if (aligned == nullptr || aligned->size() != screen || aligned == request.mainTexture)
    return {DrawIdentity(request), DrawFingerprint(request), rect};
  Fingerprint fingerprint;
  fingerprint.Add(FingerprintWithout(request, alignedId));
  // The address still counts, so switching to another texture changes the fingerprint, while new
  // contents show up only in the separate revision passed below.
  fingerprint.Add(aligned);
  return {DrawIdentity(request), fingerprint.value(), rect, aligned, aligned->contentRevision()};
}

// Unlike ClippedScreenRect this adds no margin: a box from 25 to 75 on both axes of a 100 × 100
// target gives 2500.
std::int64_t ClippedScreenArea(const Mat4& modelViewProjection, BoundingBox local, PixelSize target) {
  const auto [minX, minY, maxX, maxY] = ClippedPixelBox(modelViewProjection, local, target);
  const float width = maxX - minX, height = maxY - minY;
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::int64_t>(std::lround(width * height));
}

IntRect ClippedScreenRect(const Mat4& modelViewProjection, BoundingBox local, PixelSize target) {
  const auto [minX, minY, maxX, maxY] = ClippedPixelBox(modelViewProjection, local, target);
  if (maxX <= minX || maxY <= minY) return {};
  // A pixel more on each side than the box: rasterisation rounds at pixel centres.
  const int x = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  const int y = std::max(0, static_cast<int>(std::floor(minY)) - 1);
  // With edges 25 and 75 on a width of 100, x is 24 and xMax is 76, so the rectangle is 52 wide.
  // The min and max keep the margin inside the target.
  const int xMax = std::min(target.width, static_cast<int>(std::ceil(maxX)) + 1);
  const int yMax = std::min(target.height, static_cast<int>(std::ceil(maxY)) + 1);
  return {x, y, xMax - x, yMax - y};
}

IntRect ExecuteDraw(GpuDevice& device, const DrawRequest& request, const Mat4& viewProjection,
                    PixelSize target) {
  assert(request.mesh && request.material && "a draw request needs a mesh and a material");
  const Shader* shader = request.material->shader().get();
  if (shader == nullptr || request.mesh->indices().empty()) return {};
  assert(request.mesh->IsValid() && "mesh with mismatched vertex data or indices out of range");
  // Repeats the assertion's test for builds without assertions, so out-of-range indices never
  // reach glDrawElements.
  if (!request.mesh->IsValid()) return {};
  // A request may draw just the first part of the index list; a larger count is cut to the mesh's
  // own.
  const std::size_t count =
      std::min(request.indexCount.value_or(request.mesh->indices().size()), request.mesh->indices().size());
  if (count == 0) return {};
  const unsigned vertexArray = request.mesh->UploadAndGetVertexArray();
  if (vertexArray == 0 || !shader->IsLive()) return {};

  const Mat4 mvp = viewProjection * request.model;
  glUseProgram(shader->nativeHandle());
  BindUniforms(device, *shader, request, mvp);
  glBindVertexArray(vertexArray);
  DrawProbe* probe = device.drawProbe();
  if (probe) probe->BeforeDraw();
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
  if (probe) probe->AfterDraw(request, mvp, target);
  // Unbinding keeps later element-buffer bindings from being recorded in this mesh's vertex array.
  glBindVertexArray(0);

  RenderStats& stats = device.stats();
  ++stats.drawCalls;
  // An estimate from the mesh's box, not a count of fragments: gaps between triangles are included
  // and a scissor is not considered.
  stats.pixelsWritten += ClippedScreenArea(mvp, request.mesh->LocalBounds(), target);
  return ClippedScreenRect(mvp, request.mesh->LocalBounds(), target);
}

}  // namespace pb::detail
