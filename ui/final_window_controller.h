#pragma once
// What every final window of a classic level does: at a win it brings up the completed banner, and one
// second later at the earliest, once the next level has been preloaded, itself (if the level is still
// won then). Its next-level and restart buttons hide it; so does the level's finish.
//
// Hide acts only while a preloaded level is waiting, so the click that hides the window and the finish
// of the level that follows it hide it once.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class ClassicLevelService;
class CompletedWindow;
class Container;
class GameStateService;
class NextLevelButtonController;
class RestartButtonController;

class FinalWindowController : public BaseWindowController {
 public:
  static constexpr float kBannerSeconds = 1;  // the banner alone, before the window may come up

  NextLevelButtonController* _nextLevelButton = nullptr;
  RestartButtonController* _restartButton = nullptr;
  CompletedWindow* _completedWindow = nullptr;

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classicLevelService, GameStateService& gameStateService);

  // Wires the window to its buttons and the level events; called once, on the chosen window only.
  virtual void Init();
  // Derived windows add their own wiring here; called at the end of Init.
  virtual void OnInit() {}
  // Hides the window and its banner, when a preloaded level is waiting.
  void Hide() override;

  bool LevelPreloaded() const { return levelPreloaded; }

 protected:
  ClassicLevelService& classicLevel() const { return *classicLevelService; }
  GameStateService& gameState() const { return *_gameStateService; }

 private:
  Routine ShowAfterBanner();

  ClassicLevelService* classicLevelService = nullptr;
  GameStateService* _gameStateService = nullptr;
  bool levelPreloaded = false;
  RoutineId _showRoutine;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
