#pragma once
// The social card of the match final window: the photograph of the won picture, shown after the level
// shrinks away, with an invented player's avatar and nickname, a reaction phrase that suits the score and
// a likes count that rises on a perfect score.
#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/routine.h"
#include "ui/base_window_controller.h"
#include "ui/fake_user_avatars.h"

namespace pb {

class Animation;
class ClassicLevelService;
class Container;
class FakeUserService;
class FinalCardService;
class MatchService;
class ParticleSystem;
class Random;
class RawImage;
class TextLabel;
class UIImageElement;
struct FakeUserData;
struct Image;

class FinalCardWindow : public BaseWindowController {
 public:
  static constexpr const char* kLikesClip = "LikesPop";  // the clip likeAnim plays when the likes rise

  // Authored parts; any may be missing (the card then skips what it would show there).
  RawImage* _rawImage = nullptr;
  ParticleSystem* _likesParticleSystem = nullptr;
  Animation* likeAnim = nullptr;  // plays kLikesClip when the likes rise
  UIImageElement* avatarImage = nullptr;
  TextLabel* fakeUserName = nullptr;
  TextLabel* resultText = nullptr;
  TextLabel* likesNumText = nullptr;

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classicLevelService, FinalCardService& finalCardService,
                 MatchService& matchService, FakeUserService& fakeUserService);

  // Wires the card to the level, the screenshot, the score and the fake users; then hides it.
  void Init();
  // The likes count rises to 3, 4 or 5 times itself over about two seconds.
  void StartLikesAnim();

  // The likes of the last result, before any rise.
  int Likes() const { return likes; }

 private:
  void OnLevelFinished();
  void OnScreenShot(const Image& image);
  void UpdateResultData(int percents);
  void ShowFakeUser(const FakeUserData& data);
  // The won level shrinks to six tenths at the middle of the screen and goes away; then the card shows.
  Routine ShrinkLevel();
  Routine RiseLikes(int target);

  ClassicLevelService* classicLevelService = nullptr;
  FinalCardService* _finalCardService = nullptr;
  MatchService* _matchService = nullptr;
  FakeUserService* _fakeUserService = nullptr;
  Random* _random = nullptr;
  std::optional<FakeUserAvatars> _avatars;  // none without the content folder

  // The reaction phrases by score, each list taken in turn.
  std::vector<std::string> perfectPhrases = {"So coool!", "Amazing!",   "Fantastic!", "Brilliant!",
                                             "Geniusly!", "Marvelous!", "WOW!"};
  std::vector<std::string> neutralPhrases = {"Nice job",          "Thanks",   "Like", "Exactly so", "OK",
                                             "I\u2019m grateful", "Very nice"};
  std::vector<std::string> negativePhrases = {"Really?",   "So-so... ",  "Alright...",
                                              "Enough...", "Seriously?", "OMG..."};
  int perfectPhrasesIndex = 0;
  int neutralPhrasesIndex = 0;
  int negativePhrasesIndex = 0;
  int likes = 0;

  RoutineId _shrinkRoutine;
  RoutineId _likesRoutine;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
