/*
 * Runs one path from reset to finish around a single number, the progress in _time. Init adds the
 * helper components once; OnStarted puts the progress back to 0, Move carries it forward and hands
 * the clamped value to the strip's material, and OnFinished shows the final colour and details.
 * Positions and headings are read back by turning that progress into a distance along _path.
 * Helpers and renderers are optional and a null one is skipped, so SetAreas or CheckTrueAreas
 * called before Init has no effect.
 */
#include "content/base_path_item.h"

#include <algorithm>

#include "content/free_coloring_data.h"
#include "content/segment_sprites_handler.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/strip_mesh.h"

namespace pb {

namespace {
void SetActiveBelow(GameObject& root, bool active) {
  root.Visit([active](GameObject& object) { object.SetActive(active); });
}
}  // namespace

void BasePathItem::SetSegmentTime(float time) {
  // The top is held at 0.999, so 1.2 becomes 0.999 and -0.2 becomes 0. IsFinished asks for more
  // than 0.99, so the held value still counts as finished. Listeners get the clamped value, even
  // when it has not changed.
  _time = std::max(std::min(time, 0.999f), 0.0f);
  OnTimeChanged.Raise(_time);
}

namespace {
// Shader property ids, looked up once.
struct PropertyIds {
  int minPos = Material::PropertyToID("_MinPos");
  int maxPos = Material::PropertyToID("_MaxPos");
  int myTime = Material::PropertyToID("_MyTime");
};
const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}
}  // namespace

void BasePathItem::Init(const WrongLineTemplate* wrongLine) {
  if (_isInited) return;
  _mainCam = Camera::Main(engine());
  _segmentSpritesHandler = &gameObject().AddComponent<SegmentSpritesHandler>();
  if (_isBorder) {
    // Either the pointer or the template it points to may be empty; both leave the border path
    // without a wrong line.
    if (wrongLine && *wrongLine) {
      _wrongLineController = &(*wrongLine)(gameObject());
      _wrongLineController->Init(_path);
    }
  } else {
    _freeColoringData = &gameObject().AddComponent<pb::FreeColoringData>();
    _freeColoringData->Init(*this);
  }
  _isInited = true;
}

void BasePathItem::Update() {
  // The rectangle follows the camera and the level root as they move.
  if (_spriteRenderer) SetPosForShader(*_spriteRenderer);
}

void BasePathItem::OnStarted() {
  SetSegmentTime(0);
  gameObject().SetActive(true);
  if (_freeColoringData) _freeColoringData->OnStarted();
  SetActiveBelow(gameObject(), true);
}

void BasePathItem::OnStartedWithAnim() {
  OnStarted();
  RebuildStrip();
  if (_segmentSpritesHandler) _segmentSpritesHandler->HandleSprites(gameObject());
}

void BasePathItem::RebuildStrip() {
  if (!_mesh) return;
  const StripMesh strip = BuildStripMesh(_path, _lineWidth);
  // A mesh from an earlier start is refilled in place; a new one is made only when the renderer
  // has none.
  auto mesh = _mesh->mesh ? _mesh->mesh : std::make_shared<Mesh>();
  mesh->SetPositions(strip.positions);
  mesh->SetUvs(strip.uvs);
  mesh->SetFractions(strip.fractions);
  mesh->SetIndices(strip.indices);
  _mesh->mesh = std::move(mesh);
}

void BasePathItem::OnFinished(pb::Color finColor) {
  if (_pathObject) _pathObject->SetActive(false);
  for (GameObject* detail : ToEnableOnFinish) detail->SetActive(true);
  if (_spriteRenderer) _spriteRenderer->color = finColor;
  // Alpha is left out of the comparison: half-transparent red and opaque red count as the same
  // colour.
  auto opaque = [](pb::Color c) { return c.WithAlpha(1); };
  _isTrueColorCompleted = opaque(_color) == opaque(finColor);
  if (_freeColoringData) _freeColoringData->OnFinished();
}

void BasePathItem::SetToDisabledState() {
  SetActiveBelow(gameObject(), false);
  for (GameObject* detail : ToEnableOnFinish) detail->SetActive(false);
  if (_wrongLineController) _wrongLineController->HideWrongLine();
  if (_freeColoringData) _freeColoringData->ResetData();
}

bool BasePathItem::IsStarted() const {
  if (_time > 0) return true;
  // A colouring path can count as started at time 0, but that takes at least two completed areas.
  return _freeColoringData && _freeColoringData->CompletedAreas() > 1;
}

void BasePathItem::SetAreas() {
  if (_freeColoringData) _freeColoringData->SetAreas(*this);
}

void BasePathItem::CheckTrueAreas(Vec3 pos) {
  if (_freeColoringData) _freeColoringData->CheckTrueAreas(*this, {pos.x, pos.y});
}

Vec3 BasePathItem::Move(float time) {
  SetSegmentTime(time);
  OnMoved(_time);
  return CurrentPos();
}

void BasePathItem::OnMoved(float time) {
  if (_spriteRenderer) SetPosForShader(*_spriteRenderer);
  // The strip's own instance: the shared material keeps "_MyTime" 0 and each path its own progress.
  if (_mesh && _mesh->sharedMaterial()) _mesh->material().SetFloat(Ids().myTime, time);
}

void BasePathItem::SetColoringMaterials(const std::shared_ptr<Material>& coloringMaterial,
                                        const std::shared_ptr<Material>& alphaCutoutMaterial) {
  if (_spriteRenderer && coloringMaterial) {
    _spriteRenderer->SetSharedMaterial(coloringMaterial);
    // Comes after the swap, because the rectangle is written into whichever shared material the
    // sprite holds now.
    SetPosForShader(*_spriteRenderer);
  }
  if (_mesh && alphaCutoutMaterial) {
    _mesh->SetSharedMaterial(alphaCutoutMaterial);
    alphaCutoutMaterial->SetFloat(Ids().myTime, 0);
    _mesh->gameObject().SetLayer(layers::Coloring);
  }
}

void BasePathItem::SetPosForShader(SpriteRenderer& spriteRenderer) {
  const Camera* camera = _mainCam;
  const std::shared_ptr<Material>& material = spriteRenderer.sharedMaterial();
  if (!camera || !material) return;
  const BoundingBox bounds = spriteRenderer.bounds();
  const IntRect pixels = camera->PixelRect();
  // Both edges are divisors below, so an empty view must stop here. In a view 1000 pixels wide
  // starting at 0, a corner at pixel 250 becomes 0.25.
  if (pixels.xMax() <= 0 || pixels.yMax() <= 0) return;
  const Vec3 min = camera->WorldToScreenPoint(bounds.min), max = camera->WorldToScreenPoint(bounds.max);
  const float width = static_cast<float>(pixels.xMax()), height = static_cast<float>(pixels.yMax());
  material->SetVector(Ids().minPos, {min.x / width, min.y / height, 0, 0});
  material->SetVector(Ids().maxPos, {max.x / width, max.y / height, 0, 0});
}

float BasePathItem::SampleProgress(float animationTime) const {
  if (ProgressCurve.empty()) return std::clamp(animationTime, 0.0f, 1.0f);
  if (animationTime <= ProgressCurve.front().time) return ProgressCurve.front().value;
  // The keys must be in ascending time, as the first key not before the asked time ends the
  // search. With keys (0, 0) and (2, 1), time 0.5 gives 0 + 1 * 0.5 / 2 = 0.25. Where two keys
  // share a time, that exact time gives the earlier key's value and later times run on from the
  // other.
  for (std::size_t i = 1; i < ProgressCurve.size(); ++i) {
    const ProgressKey& a = ProgressCurve[i - 1];
    const ProgressKey& b = ProgressCurve[i];
    if (animationTime <= b.time) {
      const float span = b.time - a.time;
      return span > 0 ? a.value + (b.value - a.value) * (animationTime - a.time) / span : b.value;
    }
  }
  return ProgressCurve.back().value;
}

Quaternion BasePathItem::CurrentRot() const {
  // The path's heading is in the item's own space, so the object's rotation is applied on top.
  // Progress 0.25 on a path 8 long is read at distance 2.
  return gameObject().transform().Rotation() * _path.RotationAtDistance(_time * PathLength());
}

Vec3 BasePathItem::PointAt(float distance) const {
  const Vec2 point = _path.PointAtDistance(distance);
  return gameObject().transform().TransformPoint({point.x, point.y, 0});
}

}  // namespace pb
