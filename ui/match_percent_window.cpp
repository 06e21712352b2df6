/*
 * Turns a match score into a count-up on a label and a fill bar, run as a routine that advances
 * once a frame. Init connects it: a new score restarts the count-up, new level data swaps the
 * exercise picture, and a finished level stops the routines. Injection has to come before Init,
 * which subscribes to both services.
 */
#include "ui/match_percent_window.h"

#include <cmath>
#include <string>

#include "content/level_data.h"
#include "content/match_service.h"
#include "levels/classic_level_service.h"
#include "platform/animation/animation.h"
#include "platform/container.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/final_card_window.h"

namespace pb {
namespace {

constexpr int kPerfect = 100;

std::string PercentText(int percents) { return std::to_string(percents) + "%"; }

}  // namespace

void MatchPercentWindow::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &MatchPercentWindow::Construct);
}

void MatchPercentWindow::Construct(MatchService& matchService, ClassicLevelService& classic) {
  _matchService = &matchService;
  classicLevelService = &classic;
}

void MatchPercentWindow::Init() {
  _subscriptions +=
      _matchService->OnMatchPercentUpdated.Subscribe([this](int percents) { StartCountUp(percents); });
  _subscriptions += classicLevelService->OnLevelDataUpdated.Subscribe(
      [this](const LevelData& data) { OnLevelDataUpdated(data); });
  _subscriptions += classicLevelService->OnLevelFinished.Subscribe([this] { StopAllRoutines(); });
}

void MatchPercentWindow::StartCountUp(int percents) {
  // Two count-ups at once would write different numbers to the same label, so the earlier one is
  // stopped first.
  StopRoutine(_countUp);
  // The last level's score must not show while this one waits to count.
  ShowProgress(0);
  _countUp = StartRoutine(CountUp(percents));
}

Routine MatchPercentWindow::CountUp(int percents) {
  co_await WaitSeconds{kStartDelaySeconds};
  const auto target = static_cast<float>(percents);
  const float step = target / kCountUpSteps;
  // A score of 60 gives a step of 0.5: the loop shows 0.5 up to 59.5 in 119 frames and leaves the
  // exact 60 to the text set after it. A score of 0 gives a step of 0, and the loop is not entered
  // because 0 is not below 0.
  for (float current = step; current < target; current += step) {
    ShowProgress(current);
    co_await NextFrame{};
  }
  // The bar keeps the last value below the score, except for a perfect one.
  if (percentText != nullptr) percentText->SetText(PercentText(percents));
  if (percents != kPerfect) co_return;
  if (idealFinAnim != nullptr) idealFinAnim->Play(kIdealFinClip);
  if (fillImage != nullptr) fillImage->fillAmount = 1;
  if (_finalCardWindow != nullptr) _finalCardWindow->StartLikesAnim();
}

void MatchPercentWindow::ShowProgress(float current) {
  // Rounding up shows 0.5 as 1% and 59.5 as 60%, while the bar takes the unrounded share, 0.595
  // for the latter.
  if (percentText != nullptr) percentText->SetText(PercentText(static_cast<int>(std::ceil(current))));
  if (fillImage != nullptr) fillImage->fillAmount = current / kPerfect;
}

void MatchPercentWindow::OnLevelDataUpdated(const LevelData& data) {
  // A level without an exercise picture keeps the one shown before (the authored one at first).
  if (exerciseIcon != nullptr && data.LevelExerciseData.ExerciseImage)
    exerciseIcon->texture = data.LevelExerciseData.ExerciseImage;
}

}  // namespace pb
