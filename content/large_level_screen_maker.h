#pragma once
// Photographs a large picture when the large levels service asks, and writes the image as a PNG file:
// 512 x 512 while in progress, 880 x 880 once completed. The render target exists only while a
// photograph is taken.
#include <filesystem>

#include "levels/screenshot_type.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class Camera;
class Container;
class LargeLevelsService;

class LargeLevelScreenMaker : public Component {
 public:
  explicit LargeLevelScreenMaker(Camera& camera) : _cam(camera) {}

  void Inject(Container& container) override;
  void Construct(LargeLevelsService& largeLevelsService);
  void OnCreate() override;

  void MakeScreenShot(const std::filesystem::path& path, Vec3 pos, ScreenshotType screenshotType);

  static constexpr int inProgressScreenshotSize = 512;
  static constexpr int completedScreenshotSize = 880;

 private:
  Camera& _cam;
  LargeLevelsService* largeLevelsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
