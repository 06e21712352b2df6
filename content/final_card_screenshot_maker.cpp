/*
 * Hooks the camera to two events of the classic level service: a level's start moves it to the
 * level's height, and a win takes the picture. The win handler renders once into a temporary
 * target, reads the pixels back and raises them on the final card service before it returns.
 * Construct has to run before OnCreate, which dereferences the level service to subscribe.
 */
#include "content/final_card_screenshot_maker.h"

#include <memory>

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/render_texture.h"
#include "ui/final_card_service.h"

namespace pb {

void FinalCardScreenshotMaker::Inject(Container& container) {
  container.Construct(*this, &FinalCardScreenshotMaker::Construct);
}

void FinalCardScreenshotMaker::Construct(ClassicLevelService& classic, FinalCardService& finalCardService) {
  classicLevelService = &classic;
  _finalCardService = &finalCardService;
}

void FinalCardScreenshotMaker::OnCreate() {
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { TakeCardImage(); });
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { PlaceCamera(); });
}

void FinalCardScreenshotMaker::PlaceCamera() {
  const pb::LevelData* level = classicLevelService->LevelData();
  if (!level || level->BasePathItems.empty()) return;
  const float y = level->BasePathItems.front()->gameObject().transform().Position().y;
  // Only the height follows the level's first path item; x stays 0 and z stays -10, so a level is
  // framed correctly only if it is centred on x = 0.
  _cam.gameObject().transform().SetPosition({0, y, -10});
}

void FinalCardScreenshotMaker::TakeCardImage() {
  pb::LevelData* level = classicLevelService->LevelData();
  // Without a graphics context nothing is raised, so listeners get no image rather than a blank
  // one.
  if (!level || !graphics::HasContext()) return;
  // Every object found by the visit is moved to the level layer and stays there after the
  // photograph.
  level->gameObject().Visit([](GameObject& object) { object.SetLayer(layers::Level); });
  // One photograph a level: a target kept between them would hold 4 MB of GPU memory for nothing.
  const std::shared_ptr<RenderTexture> target =
      RenderTexture::Create({.width = resWidth, .height = resHeight, .depth = true});
  _cam.targetTexture = target;
  _cam.Render();
  _cam.targetTexture = nullptr;
  const Image image = graphics::ReadPixels(*target);
  _finalCardService->OnScreenShotCalled.Raise(image);
}

}  // namespace pb
