#include "platform/render/camera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render/draw.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/graphics.h"
#include "platform/render/render_texture.h"
#include "platform/render/scene_renderers.h"

namespace pb {
namespace {

struct QueuedDraw {
  int sortingOrder;
  float depth;  // along the view; larger is farther
  DrawRequest request;
};

void Clear(const Camera& camera) {
  if (camera.clearFlags != CameraClear::solidColor) return;
  const Color c = camera.backgroundColor;
  glClearColor(c.r, c.g, c.b, c.a);
  glClearDepthf(1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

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
  detail::GpuDevice* device = detail::GpuDevice::Require("rendering a camera");
  if (device == nullptr) return;
  if (targetTexture && !targetTexture->IsLive()) return;
  const PixelSize size = TargetSize();
  glBindFramebuffer(GL_FRAMEBUFFER, targetTexture ? targetTexture->framebufferHandle() : 0);
  glViewport(0, 0, size.width, size.height);
  Clear(*this);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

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
  const Mat4 viewProjection = ProjectionMatrix() * view;
  for (const QueuedDraw& draw : queue) detail::ExecuteDraw(*device, draw.request, viewProjection, size);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Camera* Camera::Main(Engine& engine) { return detail::FindMainCamera(engine); }

}  // namespace pb
