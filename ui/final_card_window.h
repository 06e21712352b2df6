#pragma once
// The social card of the match final window: the photograph of the won picture, shown after the level
// shrinks away, with an invented player's avatar and nickname, a reaction phrase that suits the score and
// a likes count that rises on a perfect score.
#include <array>
#include <string>
#include <vector>

#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class Animation;
class ClassicLevelService;
class Container;
class FakeUserService;
class FinalCardService;
class MatchService;
class ParticleSystem;
class RawImage;
class TextLabel;
class UIImageElement;

class FinalCardWindow : public BaseWindowController {
 public:
  // Authored parts; any may be missing (the card then skips what it would show there).
  RawImage* _rawImage = nullptr;
  ParticleSystem* _likesParticleSystem = nullptr;
  Animation* likeAnim = nullptr;  // its default clip plays when the likes rise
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
};

}  // namespace pb
