#include "content/large_level_screen_maker.h"

#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/png.h"
#include "platform/render/render_texture.h"

namespace pb {

LargeLevelScreenMaker::~LargeLevelScreenMaker() = default;

void LargeLevelScreenMaker::Inject(Container& container) {
  container.Construct(*this, &LargeLevelScreenMaker::Construct);
}

void LargeLevelScreenMaker::Construct(LargeLevelsService& service) { largeLevelsService = &service; }

void LargeLevelScreenMaker::OnCreate() {
  if (graphics::HasContext()) {
    inProgressRT = RenderTexture::Create(
        {.width = inProgressScreenshotSize, .height = inProgressScreenshotSize, .depth = true});
    completedRT = RenderTexture::Create(
        {.width = completedScreenshotSize, .height = completedScreenshotSize, .depth = true});
  }
  _subscriptions += largeLevelsService->OnScreenshotRequested.Subscribe(
      [this](const std::filesystem::path& path, Vec3 pos, ScreenshotType type) {
        MakeScreenShot(path, pos, type);
      });
}

void LargeLevelScreenMaker::MakeScreenShot(const std::filesystem::path& path, Vec3 pos,
                                           ScreenshotType screenshotType) {
  const std::shared_ptr<RenderTexture>& target =
      screenshotType == ScreenshotType::largeCompleted ? completedRT : inProgressRT;
  if (!target) return;
  _cam.targetTexture = target;
  Transform& camera = _cam.gameObject().transform();
  camera.SetPosition({pos.x, pos.y, camera.Position().z});
  _cam.Render();
  const std::string png = EncodePng(graphics::ReadPixels(*target));
  // Written whole or not at all, so the gallery never reads half a picture.
  if (png.empty() || !files::WriteFileAtomic(path, png))
    LogError("large picture image " + path.string() + ": not written");
}

}  // namespace pb
