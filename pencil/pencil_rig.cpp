#include "pencil/pencil_rig.h"

#include <cmath>
#include <numbers>

#include "pencil/main_pencil_transitions_controller.h"
#include "pencil/move_up_down_pencil_transitions_controller.h"
#include "pencil/pencil_look_builder.h"
#include "pencil/pencil_position_controller.h"
#include "pencil/rotate_in_moving_controller.h"
#include "platform/animation/animation_clip.h"
#include "platform/game_object.h"

namespace pb {

namespace {
// The looks' pivot is the tip, so the lowered pencil draws exactly where the pencil object is.
constexpr Vec3 kWhenHold{0, 0, 0};
// The lifted pencil rises one unit along this direction, turned with the pencil.
constexpr float kLiftDegrees = 45;
constexpr float kLeanDegrees = 8;
constexpr float kStretch = 0.06f;

Quaternion AboutZ(float degrees) {
  const float half = degrees * std::numbers::pi_v<float> / 360.0f;
  return {0, 0, std::sin(half), std::cos(half)};
}

// Sampled at 0 to 1, upright at 0.5: the pencil leans left and right about its tip.
AnimationClip LeanClip() {
  AnimationClip clip("lean");
  clip.SetCurve("localEulerZ", AnimationCurve::Linear({{0, kLeanDegrees}, {0.5f, 0}, {1, -kLeanDegrees}}));
  return clip;
}

// Sampled at 0 to 1, unstretched at 0.5: the pencil shortens and lengthens along its height.
AnimationClip StretchClip() {
  AnimationClip clip("stretch");
  clip.SetCurve("localScale.y", AnimationCurve::Linear({{0, 1 - kStretch}, {0.5f, 1}, {1, 1 + kStretch}}));
  return clip;
}
}  // namespace

PencilRig BuildPencilRig(GameObject& root, float screenAspect, const std::filesystem::path& pencilsFolder,
                         bool withGraphics) {
  auto& mainTransitions = root.AddComponent<MainPencilTransitionsController>(screenAspect);
  GameObject& pencil = root.CreateChild("Pencil");
  auto& position = pencil.AddComponent<PencilPositionController>();
  GameObject& liftDirection = pencil.CreateChild("LiftDirection");
  liftDirection.transform().localRotation = AboutZ(kLiftDegrees);

  GameObject& moveUpDown = pencil.CreateChild("MoveUpDown");
  GameObject& lean = moveUpDown.CreateChild("Lean");
  GameObject& stretch = lean.CreateChild("Stretch");
  PencilSkinController& skin = AddPencilLook(stretch, PencilSprites(pencilsFolder, withGraphics));
  auto& rotate = moveUpDown.AddComponent<RotateInMovingController>(LeanClip(), lean, StretchClip(), stretch);
  // The pencil waits lifted until a finger first holds.
  moveUpDown.transform().localPosition = Rotate(AboutZ(kLiftDegrees), {1, 0, 0});
  moveUpDown.transform().localScale = MoveUpDownPencilTransitionsController::kLiftedScale;
  auto& moveUpDownTransitions = moveUpDown.AddComponent<MoveUpDownPencilTransitionsController>(
      moveUpDown.transform(), liftDirection.transform(), kWhenHold);
  return {root, mainTransitions, position, moveUpDownTransitions, rotate, skin};
}

}  // namespace pb
