/*
 * Runs a drawing mode in which a border path can be overdrawn by a second, wrong line.
 * OnColoringStarted picks up that line and works out its step, OnHolding switches from the base
 * drawing to growing it once the border is complete, and OnFingerUp records a lift near the end,
 * which IsPathFinished then consumes. OnSegmentFinished clears the flags and judges the wrong line
 * by its drawn length. The success feedback comes either when the wrong line starts or when the
 * finish is reported, with isWrongLineStarted keeping it from playing in both places.
 */
#include "pencil/wrong_line_pencil_controller.h"

#include "content/base_path_item.h"
#include "content/border_ends_controller.h"
#include "content/camera_constants.h"
#include "content/coloring_service.h"
#include "content/level_data.h"
#include "content/line_ends_controller.h"
#include "content/spreading_controller.h"
#include "content/wrong_line_controller.h"
#include "levels/i_level_service.h"
#include "pencil/move_up_down_pencil_transitions_controller.h"
#include "platform/engine.h"
#include "services/audio_service.h"
#include "services/vibration_service.h"
#include "ui/tutorial_service.h"

namespace pb {

namespace {

// The animation time the path's progress curve spans: one unit for the plain linear progress.
float ClipLength(const BasePathItem& pathItem) {
  return pathItem.ProgressCurve.empty() ? 1.0f : pathItem.ProgressCurve.back().time;
}

// A wrong line shorter than this (in world units) is forgiven: it is hidden and praise is shown.
constexpr float kForgivenWrongLength = 1.0f;

}  // namespace

BasePathItem* WrongLinePencilController::CurrentPath() const {
  const pb::LevelData* levelData = _levelService ? _levelService->LevelData() : nullptr;
  return levelData ? levelData->GetCurrentPath() : nullptr;
}

bool WrongLinePencilController::IsCurrentPathFinished() const {
  const BasePathItem* path = CurrentPath();
  return path && path->SegmentTime() > 0.99f;
}

bool WrongLinePencilController::IsWrongLineNow() const { return IsCurrentPathFinished(); }

bool WrongLinePencilController::CheckFinish() const {
  const BasePathItem* path = CurrentPath();
  return path && path->IsBorder() && path->SegmentTime() > 0.98f;
}

bool WrongLinePencilController::IsPencilOnGameScreen() const {
  // Without a camera there is nothing to test against, and the pencil counts as on the screen.
  return !_camera || CameraConstants::IsPointInGameScreen(*_camera, PencilPosition());
}

void WrongLinePencilController::OnColoringStarted(BasePathItem& pathItem) {
  if (!isColoringStarted && pathItem.IsBorder()) {
    _wrongLineController = pathItem.WrongLine();
    timeStep = 0;
    const float clipLength = ClipLength(pathItem);
    // The step is a fraction of the wrong line, so the path's step is rescaled by the ratio of the
    // lengths. With speed 2, a frame of 0.02, clip length 1, a path of 10 and a wrong line of 5,
    // it is 2 * 0.02 / 1 * (10 / 5) = 0.08, and both lines advance 0.4 units. The checks avoid
    // dividing by zero; when one fails the step stays 0 and the line does not grow.
    if (_wrongLineController && _wrongLineController->PathLength() > 0 && clipLength > 0) {
      // The wrong line advances at the path's own world speed.
      timeStep = pathItem.Speed() * engine().time().fixedDeltaTime / clipLength *
                 (pathItem.PathLength() / _wrongLineController->PathLength());
    }
  }
  BasePencilController::OnColoringStarted(pathItem);
}

void WrongLinePencilController::OnHolding(BasePathItem& pathItem) {
  if (!IsWrongLineNow() || !pathItem.IsBorder()) {
    BasePencilController::OnHolding(pathItem);
    return;
  }
  // The border is drawn to its end and the finger is still down: the wrong line grows.
  if (!isWrongLineStarted) {
    // Set before the call so that the feedback and the showing of the line happen on the first
    // such frame and not on the following ones.
    isWrongLineStarted = true;
    OnWrongLineStarted();
  }
  _moveUpDownPencilTransitions.OnHolding();
  // The line does not advance while the pencil is in transition or off the screen, but it counts
  // as started already.
  if (InTransition() || !IsPencilOnGameScreen()) {
    PauseDrawingFeedback();
    return;
  }
  if (_wrongLineController) {
    _wrongLineController->Move(timeStep);
    SetPencilPosition(_wrongLineController->CurrentPos());
  }
  _vibrationService->PlayColoringVibro(false, 1.0f);
  _audioService->DrawingSound();
  // The caps stay where the border path ends.
  LineEnds().SetMovingEnd(pathItem.CurrentPos(), pathItem.CurrentRot(), pathItem.LineWidth());
  Spreading().SetTransform(pathItem.CurrentPos(), pathItem.CurrentRot());
  LineEnds().HideMovingEndChild();
}

void WrongLinePencilController::OnWrongLineStarted() {
  MainFinFeedback();
  if (_wrongLineController) _wrongLineController->ShowWrongLine();
}

void WrongLinePencilController::MainFinFeedback() {
  if (BasePathItem* path = CurrentPath())
    path->SetColoringMaterials(_coloringService->DefaultMaterial, _coloringService->DefaultMaterial);
  BorderEnds().HideFinPoint();
  _vibrationService->FinishColoringVibro();
  _audioService->StepWonSound(true);
}

void WrongLinePencilController::OnFingerUp() {
  // Recorded before the base handles the lift, so a finish query made from then on sees it.
  if (CheckFinish()) levelFinished = true;
  BasePencilController::OnFingerUp();
}

// For a border a true answer uses up levelFinished, so asking again gives false until another lift
// near the end. Other paths finish by progress alone, with no lift needed.
bool WrongLinePencilController::IsPathFinished(BasePathItem& pathItem) {
  if (!pathItem.IsBorder()) return IsCurrentPathFinished();
  if (!levelFinished) return false;
  // Lifted near the end without drawing on: the success comes now.
  if (!isWrongLineStarted) MainFinFeedback();
  levelFinished = false;
  return true;
}

void WrongLinePencilController::StepWonFeedback(BasePathItem& pathItem) {
  // A border path's feedback has already played with MainFinFeedback.
  if (!pathItem.IsBorder()) BasePencilController::StepWonFeedback(pathItem);
}

void WrongLinePencilController::OnSegmentFinished(BasePathItem& pathItem) {
  BasePencilController::OnSegmentFinished(pathItem);
  isWrongLineStarted = false;
  levelFinished = false;
  if (!pathItem.IsBorder()) return;
  pb::WrongLineController* wrongLine = pathItem.WrongLine();
  // Length times drawn share gives world units: a line of 4 drawn to 0.2 counts as 0.8 and is
  // hidden, while at 0.25 it reaches 1.0 and stays. A path without a wrong line counts as 0 and is
  // forgiven.
  const float wrongLength = wrongLine ? wrongLine->PathLength() * wrongLine->SegmentTime() : 0;
  if (wrongLength < kForgivenWrongLength) {
    if (wrongLine) wrongLine->HideWrongLine();
    pathItem.SetDontShowNiceWords(false);
    return;
  }
  if (!_tutorialService->UndoTutorialShown()) _tutorialService->ShowUndoTutorial.Raise();
  pathItem.SetDontShowNiceWords(true);
}

}  // namespace pb
