/*
 * Owns the two drawing textures and wires them to the materials, the colouring service and the
 * erasing camera. Construct must run before OnCreate, which uses the stored services to subscribe,
 * creates the textures, hands them out, blanks them and makes the first one the camera's target.
 * After that, level events blank both textures, a new colour updates the materials, and Copy moves
 * the strip from the first texture to the last. Without a graphics context both textures stay
 * null, and blanking and copying do nothing.
 */
#include "content/render_controller.h"

#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/error_log.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"

namespace pb {

RenderController::RenderController(GameMaterials materials, Camera& camera)
    : _materials(std::move(materials)), camForErasing(camera) {}

RenderController::~RenderController() = default;

void RenderController::Inject(Container& container) {
  container.Construct(*this, &RenderController::Construct);
}

void RenderController::Construct(ColoringService& coloringService, ClassicLevelService& classicLevelService,
                                 LargeLevelsService& largeLevelsService) {
  _coloringService = &coloringService;
  _classicLevelService = &classicLevelService;
  _largeLevelsService = &largeLevelsService;
}

void RenderController::OnCreate() {
  // The handlers capture this controller, so the subscriptions are kept in a member and must not
  // outlive it.
  _subscriptions +=
      _coloringService->OnNewColorChosen.Subscribe([this](pb::Color color) { OnNewColoringChosen(color); });
  SubscribeLevelServices(*_classicLevelService);
  SubscribeLevelServices(*_largeLevelsService);
  CreateRenderTextures();
  SetMaterialMainTexture();
  ReleaseRenderTextures();
  camForErasing.targetTexture = _firstRenderTexture;
}

void RenderController::SubscribeLevelServices(ILevelService& levelService) {
  // Some of these events carry the path and some carry nothing, so two wrappers lead to the same
  // blanking.
  auto clear = [this] { ReleaseRenderTextures(); };
  auto clearForPath = [this](BasePathItem&) { ReleaseRenderTextures(); };
  _subscriptions += levelService.OnPathCompleted.Subscribe(clearForPath);
  _subscriptions += levelService.OnResetDataBetweenPath.Subscribe(clear);
  _subscriptions += levelService.OnStartPath.Subscribe(clearForPath);
  _subscriptions += levelService.OnColoringStageStarted.Subscribe(clearForPath);
  _subscriptions += levelService.OnLevelStarted.Subscribe(clear);
}

void RenderController::CreateRenderTextures() {
  if (!graphics::HasContext()) {
    LogError("no graphics: the drawing is not shown");
    return;
  }
  const PixelSize screen = graphics::ScreenSize();
  _firstRenderTexture = RenderTexture::Create({.width = screen.width,
                                               .height = screen.height,
                                               .format = TextureFormat::r8,
                                               .filter = FilterMode::linear});
  // The second texture takes its size from the first, so a rectangle of changed pixels in one
  // names the same pixels in the other. It holds colour, hence four channels instead of one.
  RenderTextureDesc last = _firstRenderTexture->description();
  last.format = TextureFormat::rgba8;
  last.filter = FilterMode::point;
  _lastRenderTexture = RenderTexture::Create(last);
}

void RenderController::SetMaterialMainTexture() {
  const GameMaterials& m = _materials;
  // These three materials serve the blits and may read either texture, while the path's own
  // material reads only the last one.
  for (const auto& material : {m.materialForCopy, m.materialForAdding, m.blackMaterial}) {
    material->SetTexture("_FirstTex", _firstRenderTexture);
    material->SetTexture("_LastTex", _lastRenderTexture);
  }
  m.coloringMaterial->SetTexture("_RenderTex", _lastRenderTexture);
  // The strip shows up to "_MyTime": as the pencil moves, only the strip's new part is redrawn.
  m.alphaCutoutMaterial->SetRevealProperty("_MyTime");
  // The path's sprite reads the drawing at its own screen pixels: a frame redraws only where it changed.
  m.coloringMaterial->SetScreenAlignedTexture("_RenderTex");
  // The service has these materials only from here on, so whatever takes them from it must run
  // after OnCreate.
  _coloringService->ColoringMaterial = m.coloringMaterial;
  _coloringService->DefaultMaterial = m.defaultSpriteMaterial;
  _coloringService->AlphaCutoutMaterial = m.alphaCutoutMaterial;
  _coloringService->GridMaterialDefault = m.gridMaterialDefault;
  _coloringService->GridMaterialLarge = m.gridMaterialLarge;
}

// Blanks the textures and does not free them: they stay allocated and bound for the next path. The
// null check also covers a disable that comes before OnCreate.
void RenderController::ReleaseRenderTextures() {
  if (!_firstRenderTexture) return;
  graphics::Blit(*_firstRenderTexture, *_firstRenderTexture, *_materials.blackMaterial);
  graphics::Blit(*_lastRenderTexture, *_lastRenderTexture, *_materials.blackMaterial);
  // The camera must forget what it drew, or an unchanged strip would count as already present and
  // the blanked textures would stay empty.
  camForErasing.ForgetLastRender();
}

void RenderController::OnNewColoringChosen(pb::Color color) {
  for (const auto& material :
       {_materials.materialForCopy, _materials.materialForAdding, _materials.coloringMaterial})
    material->SetColor("_CurrentColor", color);
  camForErasing.ForgetLastRender();  // the same strip now copies in another colour
}

void RenderController::Copy(BasePathItem* pathItem) {
  if (!pathItem || !_firstRenderTexture) return;
  // A border's strip goes through the copy material, any other path item through the adding one.
  const Material& through =
      pathItem->IsBorder() ? *_materials.materialForCopy : *_materials.materialForAdding;
  if (!limitPassesToChanges) {
    camForErasing.Render();
    graphics::Blit(*_firstRenderTexture, *_lastRenderTexture, through);
    return;
  }
  // The first texture changes only within `changed`; outside it the copy would give the last texture
  // what it already holds (the same strip in the same colour, or an area already added).
  const IntRect changed = camForErasing.RenderChangedPart();
  // An empty rectangle means that the first texture is as it was, so the blit is skipped
  // altogether.
  if (!changed.empty()) graphics::Blit(*_firstRenderTexture, *_lastRenderTexture, through, changed);
}

}  // namespace pb
