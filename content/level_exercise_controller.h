#pragma once
// The classic level's task panel: the level's exercise picture (the default picture when it has none) and
// exercise text ("draw smth" when it has none), with the avatar of the invented player whose picture the
// level is. It comes up at once when a level starts, fades away at the win and is gone at once when the
// level finishes.
#include <memory>
#include <optional>
#include <string>

#include "platform/events.h"
#include "ui/base_window_controller.h"
#include "ui/fake_user_avatars.h"

namespace pb {

class ClassicLevelService;
class Container;
class FakeUserService;
class LevelData;
class TextLabel;
class Texture;
class UIImageElement;
struct FakeUserData;

class LevelExerciseController : public BaseWindowController {
 public:
  explicit LevelExerciseController(std::shared_ptr<Texture> defaultPicture)
      : defaultSprite(std::move(defaultPicture)) {}

  // Authored parts; any may be missing.
  TextLabel* _exerciseText = nullptr;
  UIImageElement* exerciseImage = nullptr;
  UIImageElement* avatarImage = nullptr;

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classicLevelService, FakeUserService& fakeUserService);
  void OnCreate() override;

  // What the panel shows for the current level.
  const std::string& ExerciseText() const { return _shownText; }
  const std::shared_ptr<Texture>& ExerciseImage() const { return _shownImage; }

 private:
  void OnClassicLevelDataUpdated(const LevelData& data);
  void ShowAvatar(const FakeUserData& data);

  std::shared_ptr<Texture> defaultSprite;
  ClassicLevelService* classicLevelService = nullptr;
  FakeUserService* _fakeUserService = nullptr;
  std::optional<FakeUserAvatars> _avatars;  // none without the content folder
  std::string _shownText;
  std::shared_ptr<Texture> _shownImage;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
