/*
 * Renders an orthographic view of the scene, redrawing as little as the caller allows. QueueDraws
 * gathers and sorts the visible renderers' requests; Render draws them all, RenderIfChanged skips
 * a frame whose combined hash is unchanged, and RenderChangedPart compares draw by draw and
 * repaints one rectangle. The hashes and pieces kept from the previous call are what the next is
 * compared with, so each path also resets the record another relies on. Draw may hand screen work
 * to a recorder for later; DrawNow issues the GL calls.
 */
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
#include "platform/render/texture.h"

namespace pb {
namespace {

void Clear(const Camera& camera) {
  if (camera.clearFlags != CameraClear::solidColor) return;
  const Color c = camera.backgroundColor;
  glClearColor(c.r, c.g, c.b, c.a);
  glClearDepthf(1);
  // glClear obeys the depth mask, so with depth writes left off the depth buffer would keep its
  // old contents.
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
  // The fallback avoids dividing by zero for a target without height.
  return size.height > 0 ? static_cast<float>(size.width) / static_cast<float>(size.height) : 1.0f;
}

IntRect Camera::PixelRect() const {
  const PixelSize size = TargetSize();
  return {0, 0, size.width, size.height};
}

Mat4 Camera::ViewMatrix() const {
  const Transform& transform = gameObject().transform();
  // Only position and rotation are used, so scaling the camera's object does not zoom the view.
  return InverseRigid(transform.Position(), transform.Rotation());
}

Mat4 Camera::ProjectionMatrix() const {
  // orthographicSize is half the visible height: 5 on a 1920 by 1080 target shows 10 units
  // vertically and about 17.8 across.
  return Mat4::Orthographic(orthographicSize * aspect(), orthographicSize, nearClip, farClip);
}

Mat4 Camera::ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

// Maps -1..1 to pixels from the bottom left, so x 0.5 on a width of 800 gives 600; PointerInput
// counts y from the top instead. z stays the world z, which ScreenToWorldPoint puts back.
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
  // Replaces the z found on the camera's plane with the one the caller asked for.
  world.z = screen.z;
  return world;
}

void Camera::Render() {
  if (detail::GpuDevice::Require("rendering a camera") == nullptr) return;
  const std::vector<QueuedDraw> queue = QueueDraws();
  // Remembered so that a RenderIfChanged right after this can skip an identical frame.
  _lastFingerprint = FingerprintOf(queue);
  _lastOwnFingerprint = 0;  // RenderChangedPart draws all of it next
  Draw(queue);
}

bool Camera::RenderIfChanged() {
  if (detail::GpuDevice::Require("rendering a camera") == nullptr) return false;
  const std::vector<QueuedDraw> queue = QueueDraws();
  const std::uint64_t fingerprint = FingerprintOf(queue);
  if (fingerprint == _lastFingerprint) return false;
  _lastFingerprint = fingerprint;
  _lastOwnFingerprint = 0;
  Draw(queue);
  return true;
}

IntRect Camera::RenderChangedPart() {
  if (!targetTexture) {
    Render();
    return PixelRect();
  }
  if (detail::GpuDevice::Require("rendering a camera") == nullptr) return {};
  const std::vector<QueuedDraw> queue = QueueDraws();
  CollectPieces(queue, _pieces);
  // What the target holds outside every draw: the clear, on the same target.
  detail::Fingerprint surface;
  surface.Add(targetTexture.get());
  surface.Add(TargetSize());
  surface.Add(clearFlags);
  surface.Add(backgroundColor);
  detail::Fingerprint view;
  // Hashed apart from the surface because a moved view changes only pixels under old or new draws,
  // while a new target, size or clear colour changes all of them.
  view.Add(ViewProjectionMatrix());
  const IntRect changed = surface.value() != _lastOwnFingerprint ? PixelRect()
                          : view.value() != _lastViewFingerprint ? AllPieces(_pieces)
                                                                 : ChangedPart(queue, _pieces);
  _lastOwnFingerprint = surface.value();
  _lastViewFingerprint = view.value();
  // Must follow the comparison, which reads _lastPieces. Swapping also keeps both vectors' storage
  // for the next call.
  std::swap(_pieces, _lastPieces);
  _lastFingerprint = 0;  // RenderIfChanged compares whole renders
  if (changed.empty()) return {};
  DrawNow(queue, changed);
  return changed;
}

void Camera::CollectPieces(const std::vector<QueuedDraw>& queue, std::vector<DrawPiece>& into) const {
  const Mat4 viewProjection = ViewProjectionMatrix();
  const PixelSize size = TargetSize();
  into.clear();
  for (const QueuedDraw& draw : queue) {
    const DrawRequest& request = draw.request;
    DrawPiece piece;
    piece.identity = detail::DrawIdentity(request);
    piece.rect = detail::ClippedScreenRect(viewProjection * request.model, request.mesh->LocalBounds(), size);
    piece.reveal =
        request.material && !request.mesh->fractions().empty() ? request.material->revealProperty() : -1;
    // The reveal value is left out of this hash and stored beside it, so ChangedPart can tell a
    // draw that only revealed more from one that changed otherwise.
    if (piece.reveal < 0) {
      piece.fingerprint = detail::DrawFingerprint(request);
    } else {
      detail::Fingerprint hash;
      hash.Add(request.mesh->revision());
      hash.Add(request.material->FingerprintWithout(piece.reveal));
      hash.Add(request.mainTexture);
      hash.Add(request.mainTexture ? request.mainTexture->contentRevision() : 0);
      hash.Add(request.tint);
      hash.Add(request.model);
      piece.fingerprint = hash.value();
      piece.revealValue = request.material->GetFloat(piece.reveal);
    }
    into.push_back(piece);
  }
}

// Takes in the previous rectangles as well, since places that draws have left must be repainted
// too.
IntRect Camera::AllPieces(const std::vector<DrawPiece>& pieces) const {
  IntRect all;
  for (const std::vector<DrawPiece>* list : {&pieces, &_lastPieces})
    for (const DrawPiece& piece : *list) all = Union(all, piece.rect);
  return Intersection(all, PixelRect());
}

IntRect Camera::ChangedPart(const std::vector<QueuedDraw>& queue,
                            const std::vector<DrawPiece>& pieces) const {
  const IntRect whole = PixelRect();
  // Pieces are paired by index, so a different count, or a different identity below, makes the
  // pairing meaningless and everything is repainted.
  if (pieces.size() != _lastPieces.size()) return AllPieces(pieces);
  const Mat4 viewProjection = ViewProjectionMatrix();
  IntRect changed;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const DrawPiece &before = _lastPieces[i], &after = pieces[i];
    if (before.identity != after.identity) return AllPieces(pieces);
    if (before.fingerprint != after.fingerprint) {
      changed = Union(changed, Union(before.rect, after.rect));
    } else if (after.reveal >= 0 && before.revealValue != after.revealValue) {
      const DrawRequest& request = queue[i].request;
      // A reveal going from 0.3 to 0.5 repaints only the part of the mesh with fractions in
      // between; min and max let it run backwards too. Equal fingerprints mean the mesh and model
      // have not changed, so the current ones serve for both states.
      const BoundingBox between = request.mesh->BoundsOfFractions(
          std::min(before.revealValue, after.revealValue), std::max(before.revealValue, after.revealValue));
      changed =
          Union(changed, detail::ClippedScreenRect(viewProjection * request.model, between, TargetSize()));
    }
  }
  return Intersection(changed, whole);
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
    // Lower orders are drawn first and end up underneath; within an order the farther draw comes
    // first.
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
  // Hashed in drawing order, so two draws trading places count as a change.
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
  // This piece stands for the camera's clear and view, so a change in either affects the whole
  // screen.
  recorder->AddPiece({identity.value(), OwnFingerprint(), {0, 0, size.width, size.height}});
  const Mat4 viewProjection = ViewProjectionMatrix();
  for (const QueuedDraw& draw : queue) {
    const DrawRequest& request = draw.request;
    recorder->AddPiece(detail::ScreenPiece(
        request, detail::ClippedScreenRect(viewProjection * request.model, request.mesh->LocalBounds(), size),
        size));
  }
  // The queue is copied because the caller's own is gone by the time this runs. The camera and the
  // meshes the requests point to are not copied and must still exist then.
  recorder->Defer([this, queue] { DrawNow(queue); });
}

// An empty rectangle means the whole target.
void Camera::DrawNow(const std::vector<QueuedDraw>& queue, IntRect within) {
  detail::GpuDevice* device = detail::GpuDevice::Current();
  _lastDrawnRect = {};
  if (targetTexture && !targetTexture->IsLive()) return;
  const PixelSize size = TargetSize();
  glBindFramebuffer(GL_FRAMEBUFFER, targetTexture ? targetTexture->framebufferHandle() : 0);
  glViewport(0, 0, size.width, size.height);
  if (targetTexture) targetTexture->MarkContentChanged(within.empty() ? PixelRect() : within);
  // All of a target is drawn without a scissor: a whole clear is cheaper than one of a rectangle.
  const IntRect damage =
      targetTexture ? (within == PixelRect() ? IntRect{} : within) : device->screenDamage();
  // The scissor limits the clear as well as the draws, so pixels outside the damage keep their
  // contents.
  if (!damage.empty()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(damage.x, damage.y, damage.width, damage.height);
  }
  Clear(*this);
  // The queue's order alone decides what covers what.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one: a half-transparent draw over an empty target leaves
  // alpha 0.5, where the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const Mat4 viewProjection = ViewProjectionMatrix();
  for (const QueuedDraw& draw : queue) {
    if (detail::InvisibleWhenBlended(*device, draw.request)) continue;
    _lastDrawnRect = Union(_lastDrawnRect, detail::ExecuteDraw(*device, draw.request, viewProjection, size));
  }
  if (!damage.empty()) _lastDrawnRect = Intersection(_lastDrawnRect, damage);
  // The scissor is global GL state and would otherwise clip whatever is drawn next.
  if (!damage.empty()) glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Camera* Camera::Main(Engine& engine) { return detail::FindMainCamera(engine); }

}  // namespace pb
