#include "ui/final_card_window.h"

#include <cstdint>

#include "content/level_data.h"
#include "content/match_service.h"
#include "levels/classic_level_service.h"
#include "platform/animation/animation.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/random.h"
#include "platform/render/graphics.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/text/text_resources.h"
#include "platform/texture_loads.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text_label.h"
#include "ui/fake_user_service.h"
#include "ui/final_card_service.h"

namespace pb {
namespace {

// The level shrinks by at most kShrinkStep of scale-vector length a frame, towards just under kShrunkScale.
constexpr float kShrunkScale = 0.6f;
constexpr float kShrinkStep = 0.1f;
constexpr float kShrinkAim = 0.59f;
// A score from kPerfectFrom is perfect, from kNeutralFrom neutral, below it negative.
constexpr int kPerfectFrom = 80;
constexpr int kNeutralFrom = 60;
// The likes of a result: the score plus the shown level number plus kLikesLeast to kLikesLeast + 9.
constexpr int kLikesLeast = 10;
constexpr int kLikesSpread = 10;
// The rise multiplies the likes by 3, 4 or 5, in steps of a sixtieth of the target.
constexpr int kLeastMultiplier = 3;
constexpr int kMostMultiplier = 5;
constexpr std::int64_t kLikesSteps = 60;
constexpr float kLikesStepSeconds = 0.05f;

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
  const Vec3 delta = to - from;
  const float distance = Length(delta);
  return distance <= maxDistance ? to : from + delta * (maxDistance / distance);
}

// The next phrase of a list, which then moves on by one.
const std::string& TakePhrase(const std::vector<std::string>& phrases, int& index) {
  const std::string& phrase = phrases[static_cast<std::size_t>(index) % phrases.size()];
  ++index;
  return phrase;
}

}  // namespace

void FinalCardWindow::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &FinalCardWindow::Construct);
  _random = &container.Resolve<Random>();
  if (TextResources* text = container.TryResolve<TextResources>())
    _avatars.emplace(text->fonts().contentFolder() / "users", container.TryResolve<TextureLoads>());
}

void FinalCardWindow::Construct(ClassicLevelService& classic, FinalCardService& finalCardService,
                                MatchService& matchService, FakeUserService& fakeUserService) {
  classicLevelService = &classic;
  _finalCardService = &finalCardService;
  _matchService = &matchService;
  _fakeUserService = &fakeUserService;
}

void FinalCardWindow::Init() {
  _subscriptions += classicLevelService->OnLevelFinished.Subscribe([this] { OnLevelFinished(); });
  // The photograph of the finished level is no longer shown: its texture goes.
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] {
    if (_rawImage != nullptr) _rawImage->texture.reset();
  });
  _subscriptions +=
      _finalCardService->OnScreenShotCalled.Subscribe([this](const Image& image) { OnScreenShot(image); });
  _subscriptions +=
      _matchService->OnMatchPercentUpdated.Subscribe([this](int percents) { UpdateResultData(percents); });
  _subscriptions += _fakeUserService->OnFakeUserDataUpdated.Subscribe(
      [this](const FakeUserData& data) { ShowFakeUser(data); });
  Hide();
}

void FinalCardWindow::OnLevelFinished() {
  // Even while it is still coming up: the card never stays over the next level.
  HideDespiteTransition();
  StopAllRoutines();
  if (_likesParticleSystem != nullptr) {
    _likesParticleSystem->Stop();
    _likesParticleSystem->Clear();
  }
}

void FinalCardWindow::OnScreenShot(const Image& image) {
  if (_rawImage != nullptr && graphics::HasContext() && !image.empty())
    _rawImage->texture = Texture::FromImage(image);
  StopRoutine(_shrinkRoutine);
  _shrinkRoutine = StartRoutine(ShrinkLevel());
}

Routine FinalCardWindow::ShrinkLevel() {
  if (LevelData* level = classicLevelService->LevelData()) {
    Transform& root = level->gameObject().transform();
    root.localPosition = {};
    while (root.localScale.x > kShrunkScale) {
      root.localScale = MoveTowards(root.localScale, {kShrinkAim, kShrinkAim, kShrinkAim}, kShrinkStep);
      co_await NextFrame{};
    }
    root.localScale = {kShrunkScale, kShrunkScale, kShrunkScale};
    level->gameObject().SetActive(false);
  }
  Show();
}

void FinalCardWindow::UpdateResultData(int percents) {
  const int least = percents + classicLevelService->LevelShowNumber() + kLikesLeast;
  likes = _random->Range(least, least + kLikesSpread);
  if (likesNumText != nullptr) likesNumText->SetText(std::to_string(likes));
  const std::string& phrase = percents >= kPerfectFrom   ? TakePhrase(perfectPhrases, perfectPhrasesIndex)
                              : percents >= kNeutralFrom ? TakePhrase(neutralPhrases, neutralPhrasesIndex)
                                                         : TakePhrase(negativePhrases, negativePhrasesIndex);
  if (resultText != nullptr) resultText->SetText(phrase);
}

void FinalCardWindow::ShowFakeUser(const FakeUserData& data) {
  if (fakeUserName != nullptr) fakeUserName->SetText(data.Nickname);
  if (avatarImage != nullptr) {
    avatarImage->texture = _avatars ? _avatars->TextureOf(data.Avatar) : nullptr;
    // Without a picture the avatar's frame stays empty.
    avatarImage->SetEnabled(avatarImage->texture != nullptr);
  }
}

void FinalCardWindow::StartLikesAnim() {
  if (_likesParticleSystem != nullptr) _likesParticleSystem->Play();
  if (likeAnim != nullptr) likeAnim->Play(kLikesClip);
  const int multiplier = _random->Range(kLeastMultiplier, kMostMultiplier + 1);
  StopRoutine(_likesRoutine);
  _likesRoutine = StartRoutine(RiseLikes(likes * multiplier));
}

Routine FinalCardWindow::RiseLikes(int target) {
  // Counted in sixtieths, so that the steps add up exactly: the count after k steps is
  // likes + k * target / 60.
  const std::int64_t targetSixtieths = std::int64_t{target} * kLikesSteps;
  for (std::int64_t sixtieths = std::int64_t{likes} * kLikesSteps + target; sixtieths < targetSixtieths;
       sixtieths += target) {
    const std::int64_t shown = (sixtieths + kLikesSteps - 1) / kLikesSteps;  // the count rounded up
    if (likesNumText != nullptr) likesNumText->SetText(std::to_string(shown));
    co_await WaitSeconds{kLikesStepSeconds};
  }
  if (likesNumText != nullptr) likesNumText->SetText(std::to_string(target));
}

}  // namespace pb
