/*
 * Runs the drawing of one path at a time. MoveInFirstPoint starts the flight to the path's start;
 * OnHolding waits until InTransition is false, then puts the pencil at the path's current position
 * and feeds the caps, spreading, sound and vibration from it. OnFingerUp pauses that feedback,
 * OnSegmentFinished ends it, and ResetData clears what is left. isColoringStarted makes the start
 * effects run once per path, and _previousDragPosition links successive drawing frames. Construct
 * must run before Init, and Init before drawing, because the service and helper pointers start out
 * null.
 */
#include "pencil/base_pencil_controller.h"

#include <cassert>

#include "app/game_state_service.h"
#include "app/gameplay_components.h"
#include "content/base_path_item.h"
#include "content/border_ends_controller.h"
#include "content/coloring_service.h"
#include "content/level_data.h"
#include "content/line_ends_controller.h"
#include "content/spreading_controller.h"
#include "levels/i_level_service.h"
#include "pencil/main_pencil_transitions_controller.h"
#include "pencil/move_up_down_pencil_transitions_controller.h"
#include "pencil/pencil_position_controller.h"
#include "pencil/pencil_rig.h"
#include "pencil/pencil_skin_controller.h"
#include "pencil/rotate_in_moving_controller.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "services/audio_service.h"
#include "services/vibration_service.h"
#include "ui/tutorial_service.h"

namespace pb {

// Binds references to the rig's parts, so they cannot be swapped later and must outlive this
// controller.
BasePencilController::BasePencilController(const PencilRig& rig)
    : _pencilPositionController(rig.position),
      _moveUpDownPencilTransitions(rig.moveUpDown),
      _mainPencilTransitions(rig.mainTransitions),
      _pencilTip(rig.skin.pencilTip),
      _pencilBody(rig.skin.pencilBody),
      _rotateController(rig.rotate) {}

void BasePencilController::Inject(Container& container) {
  container.Construct(*this, &BasePencilController::Construct);
}

void BasePencilController::Construct(ColoringService& coloringService, VibrationService& vibrationService,
                                     AudioService& audioService, TutorialService& tutorialService,
                                     GameStateService& gameStateService,
                                     RemoteConfigsService& remoteConfigsService) {
  _coloringService = &coloringService;
  _vibrationService = &vibrationService;
  _audioService = &audioService;
  _tutorialService = &tutorialService;
  _gameStateService = &gameStateService;
  _remoteConfigsService = &remoteConfigsService;
}

void BasePencilController::Init(GameplayComponents& gameplayComponents) {
  SetComponents(gameplayComponents);
  _subscriptions +=
      _coloringService->OnNewColorChosen.Subscribe([this](pb::Color color) { OnNewColoringChosen(color); });
  _camera = Camera::Main(engine());
}

void BasePencilController::SetComponents(GameplayComponents& gameplayComponents) {
  // SetSpreading is virtual, so a derived controller has the last word: FreePencilController
  // ignores this false and takes the free spreading.
  SetSpreading(gameplayComponents, false);
  _lineEndsController = &gameplayComponents.LineEnds();
  _borderEndsController = &gameplayComponents.BorderEnds();
  _wrongLineTemplate = &gameplayComponents.WrongLine();
}

void BasePencilController::SetSpreading(GameplayComponents& gameplayComponents, bool isFree) {
  _spreadingController = isFree ? &gameplayComponents.SpreadingControllerFree()
                                : &gameplayComponents.SpreadingControllerDefault();
}

void BasePencilController::SubscribeOnLevelEvents(ILevelService& levelService) {
  _subscriptions += levelService.OnResetDataBetweenLevels.Subscribe([this] { ResetData(); });
  _subscriptions += levelService.OnResetDataBetweenPath.Subscribe([this] { ResetData(); });
  _subscriptions +=
      levelService.OnLevelDataUpdated.Subscribe([this](LevelData& data) { OnLevelDataUpdated(data); });
  // Only records the press. FreePencilController::IsPathFinished returns this flag for a colouring
  // path, and ResetData clears it so that one press cannot finish the following path as well.
  _subscriptions += levelService.OnNextStepClicked.Subscribe([this] { nextStepCalled = true; });
}

void BasePencilController::SetCurrentLevelService(ILevelService& levelService) {
  _levelService = &levelService;
}

void BasePencilController::OnLevelDataUpdated(LevelData& levelData) {
  // The template is null until SetComponents has run, so Init has to come before the first level
  // data arrives.
  for (BasePathItem* item : levelData.BasePathItems) item->Init(_wrongLineTemplate);
}

void BasePencilController::OnNewColoringChosen(pb::Color color) {
  _pencilTip.color = color;
  _pencilBody.color = color;
}

bool BasePencilController::InTransition() const {
  return _mainPencilTransitions.InTransition() || _moveUpDownPencilTransitions.InTransition() ||
         _pencilPositionController.InTransition();
}

void BasePencilController::MovePencilOutOfScreen(float speed, bool moveImmediately) {
  _mainPencilTransitions.MoveOutOfScreen(speed, moveImmediately);
}

void BasePencilController::MoveInFirstPoint(BasePathItem& pathItem) {
  const float speed = pathItem.PencilTransitionSpeed();
  _mainPencilTransitions.MoveInFirstPoint(pathItem.StartPos(), speed);
  _pencilPositionController.MoveInFirstState(pathItem.StartPencilTransitionData, speed);
  // FreePencilController sets this flag for a colouring path to keep the pencil lowered. A path
  // that starts through this method clears it, so the pencil can be lifted again.
  _moveUpDownPencilTransitions.DontMoveUpPencil = false;
  _rotateController.ResetData();
  if (pathItem.IsBorder()) BorderEnds().ShowStartPoint(pathItem.StartPos());
}

void BasePencilController::OnHolding(BasePathItem& pathItem) {
  // Comes before the transition check, so the up-and-down motion learns of the held finger even in
  // frames that draw nothing.
  _moveUpDownPencilTransitions.OnHolding();
  // Nothing is drawn while the pencil flies in, settles into its start pose or is being lowered.
  if (InTransition()) {
    PauseDrawingFeedback();
    return;
  }
  OnColoringStarted(pathItem);
  _pencilPositionController.MoveByPath();
  SetPencilPosition(pathItem.CurrentPos());
  // Reads back the position set just above, so the tilt follows this frame's move.
  CheckDifference(PencilPosition());
  _vibrationService->PlayColoringVibro(pathItem.IsBorder(), 1.0f);
  _audioService->DrawingSound();
  LineEnds().SetMovingEnd(pathItem.CurrentPos(), pathItem.CurrentRot(), pathItem.LineWidth());
  Spreading().SetTransform(pathItem.CurrentPos(), pathItem.CurrentRot());
  // Undoes the ShowMovingEndChild of an earlier pause or lifted finger.
  LineEnds().HideMovingEndChild();
}

void BasePencilController::CheckDifference(Vec3 pos) {
  // A zero vector stands for "no previous position", so the first frame after a reset gives no
  // tilt. Going from (1, 2, 0) to (1.5, 2, 0) passes (0.5, 0) to the rotation.
  if (_previousDragPosition != Vec3{}) {
    const Vec3 difference = pos - _previousDragPosition;
    _rotateController.RotateWhileHolding({difference.x, difference.y});
  }
  _previousDragPosition = pos;
}

void BasePencilController::OnColoringStarted(BasePathItem& pathItem) {
  // The flag survives OnFingerUp, so a second press on the same path goes on drawing without
  // restarting the caps and the spreading.
  if (isColoringStarted) return;
  isColoringStarted = true;
  LineEnds().SetStartEnd(pathItem.CurrentPos(), pathItem.CurrentRot(), pathItem.LineWidth());
  LineEnds().ShowStartEnd();
  LineEnds().ShowMovingEnd();
  if (pathItem.IsBorder()) {
    _vibrationService->StartBorderLineVibro();
    _audioService->ChangeDrawingClip(true);
    BorderEnds().HideStartPoint();
    BorderEnds().ShowFinPoint(pathItem.FinPos());
    // A border path has no spreading, so it leaves before the calls that start one.
    return;
  }
  _audioService->ChangeDrawingClip(false);
  Spreading().StopSpreading();
  // The effect is placed before it starts, so that the new spreading begins at this path's point
  // and not where the last one ended.
  Spreading().SetTransform(pathItem.CurrentPos(), pathItem.CurrentRot());
  Spreading().StartNewSpreading(pathItem.LineWidth(), pathItem.AdditionalSpreadingPower);
}

void BasePencilController::OnFingerUp() {
  LineEnds().ShowMovingEndChild();
  _moveUpDownPencilTransitions.OnFingerUp();
  _vibrationService->StopVibro();
  _audioService->PauseDrawingSound();
  // Forgets the last drawing position, so the next press does not tilt the pencil by the distance
  // covered in between. isColoringStarted is left alone because the path is not over.
  _previousDragPosition = {};
  _rotateController.ResetData();
}

void BasePencilController::OnSegmentFinished(BasePathItem& pathItem) {
  LineEnds().HideMovingEnd();
  LineEnds().HideStartEnd();
  Spreading().StopSpreading();
  _audioService->PauseDrawingSound();
  // Lets OnColoringStarted act again on the first drawing frame of the next path.
  isColoringStarted = false;
  StepWonFeedback(pathItem);
}

void BasePencilController::StepWonFeedback(BasePathItem& pathItem) {
  BorderEnds().HideFinPoint();
  // The level's win has its own sound.
  if (!pathItem.IsFinalPath) _audioService->StepWonSound(pathItem.IsBorder());
  _vibrationService->FinishColoringVibro();
}

// Does not wait for exactly 1, which a float progress may miss: 0.995 finishes the path, 0.98 does
// not.
bool BasePencilController::IsPathFinished(BasePathItem& pathItem) { return pathItem.SegmentTime() > 0.99f; }

// Goes through the asserting accessors, so the helpers must be set before a level service can
// raise its reset events. Clearing waitForNextStep lets the free mode report a completed area
// again on the next path.
void BasePencilController::ResetData() {
  BorderEnds().HideFinPoint();
  BorderEnds().HideStartPoint();
  LineEnds().HideMovingEnd();
  LineEnds().HideStartEnd();
  Spreading().StopSpreading();
  _previousDragPosition = {};
  isColoringStarted = false;
  nextStepCalled = false;
  waitForNextStep = false;
}

Vec3 BasePencilController::PencilPosition() const { return gameObject().transform().Position(); }

void BasePencilController::SetPencilPosition(Vec3 position) {
  gameObject().transform().SetPosition(position);
}

void BasePencilController::PauseDrawingFeedback() {
  _vibrationService->StopVibro();
  LineEnds().ShowMovingEndChild();
  _audioService->PauseDrawingSound();
}

LineEndsController& BasePencilController::LineEnds() const {
  assert(_lineEndsController && "the pencil controller is used before Init");
  return *_lineEndsController;
}

SpreadingController& BasePencilController::Spreading() const {
  assert(_spreadingController && "the pencil controller is used before Init");
  return *_spreadingController;
}

BorderEndsController& BasePencilController::BorderEnds() const {
  assert(_borderEndsController && "the pencil controller is used before Init");
  return *_borderEndsController;
}

// This pointer comes from SetCurrentLevelService and not from Init, so it can still be null on an
// initialised controller.
ILevelService& BasePencilController::LevelService() const {
  assert(_levelService && "the pencil controller is used before a game loop has started");
  return *_levelService;
}

}  // namespace pb
