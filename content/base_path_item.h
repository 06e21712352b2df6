#pragma once
// One step of a picture: a border path (a line the pencil draws) or a colouring path (an area).
// It keeps the pencil's progress as a normalised time and runs the visible changes of its life.
#include <memory>
#include <vector>

#include "content/transition_data.h"
#include "content/wrong_line_controller.h"
#include "platform/bezier_path.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/polygon.h"

namespace pb {

class Camera;
class FreeColoringData;
class GameObject;
class Material;
class MeshRenderer;
class SegmentSpritesHandler;
class SpriteRenderer;

// One key of a path's progress curve: progress `value` at animation time `time`.
struct ProgressKey {
  float time = 0;
  float value = 0;
};

class BasePathItem : public Component {
 public:
  // Authored values, filled by the level builder.
  float _speed = 1;
  float _pencilTransitionSpeed = 0;
  pb::CameraTransitionData _cameraTransitionData;
  bool _dontSetCameraToDefault = false;
  bool _isBorder = false;
  pb::Color _color;
  PencilTransitionData StartPencilTransitionData;
  float AdditionalSpreadingPower = 0;
  pb::LevelTransform LevelTransform;
  std::vector<GameObject*> ToEnableOnFinish;
  // The route the pencil follows, in the item's local space, and the object carrying its strip mesh.
  BezierPath _path;
  GameObject* _pathObject = nullptr;
  float _lineWidth = 0.1f;
  // The picture piece of this path, and the renderer of the strip that reveals the drawing.
  SpriteRenderer* _spriteRenderer = nullptr;
  MeshRenderer* _mesh = nullptr;
  // How progress follows the pencil's animation time; empty means progress equals animation time.
  std::vector<ProgressKey> ProgressCurve;
  // A colouring path's area outline and, when authored, the fence that replaces it for the free pencil,
  // both in the item's own space; fewer than three points: none.
  Polygon AreaOutline;
  Polygon OverridenPolygonCollider;

  // Set by the level root.
  bool isFirstColorSegment = false;
  bool IsFinalPath = false;
  float LevelSpeedMultiplier = 1;

  Event<float> OnTimeChanged;

  pb::Color Color() const { return _color; }
  bool IsBorder() const { return _isBorder; }
  float PencilTransitionSpeed() const { return _pencilTransitionSpeed == 0 ? 0.3f : _pencilTransitionSpeed; }
  bool IsFinished() const { return _time > 0.99f; }
  float Speed() const { return _speed * LevelSpeedMultiplier; }
  bool DontSetCameraToDefault() const { return _dontSetCameraToDefault; }
  const pb::CameraTransitionData& CameraTransitionData() const { return _cameraTransitionData; }
  bool IsTrueColorCompleted() const { return _isTrueColorCompleted; }
  bool DontShowNiceWords() const { return _dontShowNiceWords; }
  void SetDontShowNiceWords(bool value) { _dontShowNiceWords = value; }
  // The area grid of a colouring path, made by Init; none for a border path.
  pb::FreeColoringData* FreeColoringData() const { return _freeColoringData; }
  // The line past the end of a border path, made by Init from the template; none for a colouring path.
  WrongLineController* WrongLine() const { return _wrongLineController; }

  float LineWidth() const { return _lineWidth; }
  float PathLength() const { return _path.Length(); }
  Vec3 StartPos() const { return PointAt(0); }
  Vec3 FinPos() const { return PointAt(0.999f * PathLength()); }
  Vec3 CurrentPos() const { return PointAt(_time * PathLength()); }
  // The heading of the path at the current time, in the world: what the line's caps turn to.
  Quaternion CurrentRot() const;

  float SegmentTime() const { return _time; }
  // Clamped to 0..0.999: a time never reaches the very end of the path.
  void SetSegmentTime(float time);

  // A border path makes its wrong line from the template (none: no wrong line), a colouring path its
  // area grid. Only the first call does anything.
  void Init(const WrongLineTemplate* wrongLine = nullptr);
  void Update() override;
  void OnStarted();
  void OnStartedWithAnim();
  void OnFinished(pb::Color finColor);
  void SetToDisabledState();
  bool IsStarted() const;
  // The area grid, built when the colouring stage starts, and the points the free pencil passes.
  void SetAreas();
  void CheckTrueAreas(Vec3 pos);
  // The progress at an animation time: the curve sampled linearly, held flat beyond its ends.
  float SampleProgress(float animationTime) const;
  // Sets the progress from the pencil's clip time; returns the pencil's new position.
  Vec3 Move(float time);
  // The sprite shows `coloringMaterial`, the strip `alphaCutoutMaterial` (on the layer the drawing is
  // rendered from), both shared; the strip's own progress starts at 0.
  void SetColoringMaterials(const std::shared_ptr<Material>& coloringMaterial,
                            const std::shared_ptr<Material>& alphaCutoutMaterial);
  // The sprite's rectangle in normalised screen coordinates, for the shader that reads the drawing.
  void SetPosForShader(SpriteRenderer& spriteRenderer);

 private:
  Vec3 PointAt(float distance) const;
  void OnMoved(float time);
  void RebuildStrip();

  float _time = 0;
  bool _isTrueColorCompleted = false;
  bool _dontShowNiceWords = false;
  bool _isInited = false;
  SegmentSpritesHandler* _segmentSpritesHandler = nullptr;
  pb::FreeColoringData* _freeColoringData = nullptr;
  WrongLineController* _wrongLineController = nullptr;
  const Camera* _mainCam = nullptr;  // taken once, at Init
};

}  // namespace pb
