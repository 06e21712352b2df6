#pragma once
// The pencil in progress, large, on the pencil-progress final window: its empty picture and, over it, its
// full picture filled up to the percent. At every classic win it counts up from the percent before the win
// to the percent after it; a full pencil raises OnPencilCompleted.
#include <string>

#include "platform/events.h"
#include "platform/routine.h"
#include "ui/base_window_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class PencilService;
class PencilSprites;
class TextLabel;
class UIImageElement;

class PencilProgressWindow : public BaseWindowController {
 public:
  // The percent stays on its start value this long before it counts.
  static constexpr float kStartHoldSeconds = 1.2f;
  // The share of the whole rise added each frame: the count takes 34 frames.
  static constexpr float kStepShare = 0.03f;

  // Authored: the empty picture and the full one, filled from its left edge.
  UIImageElement* backPencil = nullptr;
  UIImageElement* frontPencil = nullptr;
  TextLabel* textProgress = nullptr;

  Event<> OnPencilCompleted;

  void Inject(Container& container) override;
  void Construct(PencilService& pencilService, ClassicLevelService& classicLevelService);

  // Follows the classic wins; called once by the final window.
  void Init();

  // The percent shown before the running count (after it, once it has ended).
  int CurrentProgressPercents() const { return currentProgressPercents; }

  // "75%".
  static std::string PercentText(int percent);

 private:
  void ShowPencilSprites();
  void ShowValue(float percent);
  Routine AnimateProgress(int from, int to);

  PencilService* _pencilService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  PencilSprites* _sprites = nullptr;
  int currentProgressPercents = 0;
  RoutineId _animation;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
