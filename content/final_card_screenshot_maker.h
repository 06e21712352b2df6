#pragma once
// Photographs a won classic level for the final card: a dedicated camera renders the level's layer into
// a 700 x 700 texture, made for the photograph and freed after it, read back into an image that the final
// card service hands on.
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class Camera;
class ClassicLevelService;
class Container;
class FinalCardService;

class FinalCardScreenshotMaker : public Component {
 public:
  explicit FinalCardScreenshotMaker(Camera& camera) : _cam(camera) {}

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classicLevelService, FinalCardService& finalCardService);
  void OnCreate() override;

  int resWidth = 700;
  int resHeight = 700;

 private:
  void TakeCardImage();
  void PlaceCamera();

  Camera& _cam;
  FinalCardService* _finalCardService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
