#include "platform/render/camera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render/draw.h"
#include "platform/render/fingerprint.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/scene_renderers.h"
#include "platform/render/screen_recorder.h"

namespace pb {
namespace {

void Clear(const Camera& camera) {
  if (camera.clearFlags != CameraClear::solidColor) return;
  const Color c = camera.backgroundColor;
  glClearColor(c.r, c.g, c.b, c.a);
  glClearDepthf(1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

struct Camera::QueuedDraw {
  int sortingOrder;
  float depth;  // along the view; larger is farther
  DrawRequest request;
};

PixelSize Camera::TargetSize() const {
  return targetTexture ? targetTexture->size() : graphics::ScreenSize();
}

float Camera::aspect() const {
  const PixelSize size = TargetSize();
  return size.height > 0 ? static_cast<float>(size.width) / static_cast<float>(size.height) : 1.0f;
}

IntRect Camera::PixelRect() const {
  const PixelSize size = TargetSize();
  return {0, 0, size.width, size.height};
}

Mat4 Camera::ViewMatrix() const {
  const Transform& transform = gameObject().transform();
  return InverseRigid(transform.Position(), transform.Rotation());
}

Mat4 Camera::ProjectionMatrix() const {
  return Mat4::Orthographic(orthographicSize * aspect(), orthographicSize, nearClip, farClip);
}

Mat4 Camera::ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 ndc = TransformPoint(ViewProjectionMatrix(), world);
  const PixelSize size = TargetSize();
  return {(ndc.x + 1) * 0.5f * static_cast<float>(size.width),
          (ndc.y + 1) * 0.5f * static_cast<float>(size.height), world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const PixelSize size = TargetSize();
  const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
  const float ndcX = size.width > 0 ? screen.x / static_cast<float>(size.width) * 2 - 1 : 0;
  const float ndcY = size.height > 0 ? screen.y / static_cast<float>(size.height) * 2 - 1 : 0;
  const Transform& transform = gameObject().transform();
  Vec3 world = transform.Position() + Rotate(transform.Rotation(), {ndcX * halfWidth, ndcY * halfHeight, 0});
  world.z = screen.z;
  return world;
}

void Camera::Render() {
  if (detail::GpuDevice::Require("rendering a camera") == nullptr) return;
  const std::vector<QueuedDraw> queue = QueueDraws();
  _lastFingerprint = FingerprintOf(queue);
  Draw(queue);
}

bool Camera::RenderIfChanged() {
  if (detail::GpuDevice::Require("rendering a camera") == nullptr) return false;
  const std::vector<QueuedDraw> queue = QueueDraws();
  const std::uint64_t fingerprint = FingerprintOf(queue);
  if (fingerprint == _lastFingerprint) return false;
  _lastFingerprint = fingerprint;
  Draw(queue);
  return true;
}

std::vector<Camera::QueuedDraw> Camera::QueueDraws() const {
  const Mat4 view = ViewMatrix();
  std::vector<QueuedDraw> queue;
  for (Renderer* renderer : detail::VisibleRenderers(engine(), cullingMask)) {
    std::optional<DrawRequest> request = renderer->MakeDrawRequest();
    if (!request) continue;
    const float distance = TransformPoint(view, renderer->bounds().Center()).z;
    queue.push_back({renderer->sortingOrder, distance, *request});
  }
  // Stable: equal order and depth keep hierarchy order.
  std::stable_sort(queue.begin(), queue.end(), [](const QueuedDraw& a, const QueuedDraw& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });
  return queue;
}

std::uint64_t Camera::OwnFingerprint() const {
  detail::Fingerprint hash;
  hash.Add(targetTexture.get());
  hash.Add(TargetSize());
  hash.Add(clearFlags);
  hash.Add(backgroundColor);
  hash.Add(ViewProjectionMatrix());
  return hash.value();
}

std::uint64_t Camera::FingerprintOf(const std::vector<QueuedDraw>& queue) const {
  detail::Fingerprint hash;
  hash.Add(OwnFingerprint());
  for (const QueuedDraw& draw : queue) {
    hash.Add(detail::DrawIdentity(draw.request));
    hash.Add(detail::DrawFingerprint(draw.request));
  }
  return hash.value();
}

void Camera::Draw(const std::vector<QueuedDraw>& queue) {
  detail::ScreenRecorder* recorder = detail::GpuDevice::Current()->screenRecorder();
  if (targetTexture || recorder == nullptr) return DrawNow(queue);
  const PixelSize size = TargetSize();
  detail::Fingerprint identity;
  identity.Add(this);
  recorder->AddPiece({identity.value(), OwnFingerprint(), {0, 0, size.width, size.height}});
  const Mat4 viewProjection = ViewProjectionMatrix();
  for (const QueuedDraw& draw : queue) {
    const DrawRequest& request = draw.request;
    recorder->AddPiece(
        {detail::DrawIdentity(request), detail::DrawFingerprint(request),
         detail::ClippedScreenRect(viewProjection * request.model, request.mesh->LocalBounds(), size)});
  }
  recorder->Defer([this, queue] { DrawNow(queue); });
}

void Camera::DrawNow(const std::vector<QueuedDraw>& queue) {
  detail::GpuDevice* device = detail::GpuDevice::Current();
  _lastDrawnRect = {};
  if (targetTexture && !targetTexture->IsLive()) return;
  const PixelSize size = TargetSize();
  glBindFramebuffer(GL_FRAMEBUFFER, targetTexture ? targetTexture->framebufferHandle() : 0);
  glViewport(0, 0, size.width, size.height);
  if (targetTexture) targetTexture->MarkContentChanged();
  const IntRect damage = targetTexture ? IntRect{} : device->screenDamage();
  if (!damage.empty()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(damage.x, damage.y, damage.width, damage.height);
  }
  Clear(*this);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const Mat4 viewProjection = ViewProjectionMatrix();
  for (const QueuedDraw& draw : queue)
    _lastDrawnRect = Union(_lastDrawnRect, detail::ExecuteDraw(*device, draw.request, viewProjection, size));
  if (!damage.empty()) glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Camera* Camera::Main(Engine& engine) { return detail::FindMainCamera(engine); }

}  // namespace pb
