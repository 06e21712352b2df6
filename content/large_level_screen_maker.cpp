#include "content/large_level_screen_maker.h"

#include <memory>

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

void LargeLevelScreenMaker::Inject(Container& container) {
  container.Construct(*this, &LargeLevelScreenMaker::Construct);
}

void LargeLevelScreenMaker::Construct(LargeLevelsService& service) { largeLevelsService = &service; }

void LargeLevelScreenMaker::OnCreate() {
  _subscriptions += largeLevelsService->OnScreenshotRequested.Subscribe(
      [this](const std::filesystem::path& path, Vec3 pos, ScreenshotType type) {
        MakeScreenShot(path, pos, type);
      });
}

void LargeLevelScreenMaker::MakeScreenShot(const std::filesystem::path& path, Vec3 pos,
                                           ScreenshotType screenshotType) {
  if (!graphics::HasContext()) return;
  const int side =
      screenshotType == ScreenshotType::largeCompleted ? completedScreenshotSize : inProgressScreenshotSize;
  // Made for this photograph and freed after it: photographs are rare, and kept targets of both sizes
  // would hold 8 MB of GPU memory for the whole session.
  const std::shared_ptr<RenderTexture> target =
      RenderTexture::Create({.width = side, .height = side, .depth = true});
  _cam.targetTexture = target;
  Transform& camera = _cam.gameObject().transform();
  camera.SetPosition({pos.x, pos.y, camera.Position().z});
  _cam.Render();
  _cam.targetTexture = nullptr;
  const std::string png = EncodePng(graphics::ReadPixels(*target));
  // Written whole or not at all, so the gallery never reads half a picture.
  if (png.empty() || !files::WriteFileAtomic(path, png))
    LogError("large picture image " + path.string() + ": not written");
}

}  // namespace pb
