#pragma once
// What the classic level's exercise panel shows: the level's exercise text ("draw smth" when it has none)
// and its exercise picture (the default picture when it has none), refreshed for every new level.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class Container;
class LevelData;
class Texture;

class LevelExerciseController : public Component {
 public:
  explicit LevelExerciseController(std::shared_ptr<Texture> defaultPicture)
      : defaultSprite(std::move(defaultPicture)) {}

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classicLevelService);
  void OnCreate() override;

  const std::string& ExerciseText() const { return _exerciseText; }
  const std::shared_ptr<Texture>& ExerciseImage() const { return _exerciseImage; }

 private:
  void OnClassicLevelDataUpdated(const LevelData& data);

  std::shared_ptr<Texture> defaultSprite;
  ClassicLevelService* classicLevelService = nullptr;
  std::string _exerciseText;
  std::shared_ptr<Texture> _exerciseImage;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
