#pragma once
// Turns a held or a lifted finger into pencil motion, drawing feedback and the decision that the current
// path is finished. This is also the controller of the classic game mode: the pencil travels along the
// current path by itself, at the path's speed, for as long as a finger is held anywhere. The other game
// modes derive from it.
#include "app/remote_configs_service.h"
#include "content/wrong_line_controller.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class AudioService;
class BasePathItem;
class BorderEndsController;
class Camera;
class ColoringService;
class Container;
class GameStateService;
class GameplayComponents;
class ILevelService;
class LevelData;
class LineEndsController;
class MainPencilTransitionsController;
class MoveUpDownPencilTransitionsController;
class PencilPositionController;
class RotateInMovingController;
class SpreadingController;
class SpriteRenderer;
class TutorialService;
class VibrationService;
struct PencilRig;

class BasePencilController : public Component {
 public:
  explicit BasePencilController(const PencilRig& rig);

  void Inject(Container& container) override;
  void Construct(ColoringService& coloringService, VibrationService& vibrationService,
                 AudioService& audioService, TutorialService& tutorialService,
                 GameStateService& gameStateService, RemoteConfigsService& remoteConfigsService);

  virtual pb::GameMode _gameMode() const { return pb::GameMode::classic; }
  // Takes the drawing helpers, follows the chosen colour and finds the main camera.
  virtual void Init(GameplayComponents& gameplayComponents);
  // Each colouring manager subscribes the controller to its own level service.
  virtual void SubscribeOnLevelEvents(ILevelService& levelService);
  // The level service of the mode being played; set each time a game loop (re)starts.
  virtual void SetCurrentLevelService(ILevelService& levelService);
  virtual void SetComponents(GameplayComponents& gameplayComponents);
  virtual void SetSpreading(GameplayComponents& gameplayComponents, bool isFree);
  // Once per frame while a finger is held.
  virtual void OnHolding(BasePathItem& pathItem);
  // The pencil stage of a path begins: fly to its start and take its start pose.
  virtual void MoveInFirstPoint(BasePathItem& pathItem);
  // Once per frame while no finger is held; every step is idempotent.
  virtual void OnFingerUp();
  virtual void OnSegmentFinished(BasePathItem& pathItem);
  virtual void StepWonFeedback(BasePathItem& pathItem);
  // The drawing feedback of a path; acts once per path.
  virtual void OnColoringStarted(BasePathItem& pathItem);
  // Asked every frame of a running level, right after OnHolding or OnFingerUp.
  virtual bool IsPathFinished(BasePathItem& pathItem);

  // Hands the wrong-line template to every path item of a new level.
  void OnLevelDataUpdated(LevelData& levelData);
  // Between paths and between levels: markers and caps hidden, spreading stopped, flags cleared.
  void ResetData();
  // Tints the pencil's tip and body.
  void OnNewColoringChosen(pb::Color color);
  // Tilts the pencil by the move since the previous drawing frame; the first frame only records.
  void CheckDifference(Vec3 pos);
  void MovePencilOutOfScreen(float speed, bool moveImmediately);
  void OnNewPathStarted(BasePathItem& /*pathItem*/) {}
  // Any of the motion components is still moving the pencil into place.
  bool InTransition() const;

 protected:
  // The rig root's world position: where the pencil's point is.
  Vec3 PencilPosition() const;
  void SetPencilPosition(Vec3 position);
  // Drawing pauses: no vibration, the moving cap's dot shown, the drawing sound paused.
  void PauseDrawingFeedback();

  LineEndsController& LineEnds() const;
  SpreadingController& Spreading() const;
  BorderEndsController& BorderEnds() const;
  ILevelService& LevelService() const;

  PencilPositionController& _pencilPositionController;
  MoveUpDownPencilTransitionsController& _moveUpDownPencilTransitions;
  MainPencilTransitionsController& _mainPencilTransitions;
  SpriteRenderer& _pencilTip;
  SpriteRenderer& _pencilBody;
  RotateInMovingController& _rotateController;
  LineEndsController* _lineEndsController = nullptr;
  SpreadingController* _spreadingController = nullptr;
  BorderEndsController* _borderEndsController = nullptr;
  const WrongLineTemplate* _wrongLineTemplate = nullptr;
  bool isColoringStarted = false;
  bool nextStepCalled = false;
  bool waitForNextStep = false;
  Vec3 _previousDragPosition;
  const Camera* _camera = nullptr;
  ColoringService* _coloringService = nullptr;
  ILevelService* _levelService = nullptr;
  VibrationService* _vibrationService = nullptr;
  AudioService* _audioService = nullptr;
  TutorialService* _tutorialService = nullptr;
  GameStateService* _gameStateService = nullptr;
  RemoteConfigsService* _remoteConfigsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
