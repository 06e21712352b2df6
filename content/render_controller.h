#pragma once
// The drawing the player makes lives in two screen-sized textures: each frame the erasing camera renders
// the current path's revealed strip into the first, which is then copied into the last in the current
// colour; the path's sprite shows the last texture. Both are blanked at every path and level boundary.
//
// Only what changes is redrawn: a frame whose strip is as it was (no finger, no new colour) draws
// nothing; as the pencil moves, the erasing camera redraws and the copy covers only the rectangle of the
// strip's new part (and of anything else on the layer that changed); the path's sprite reads the last
// texture at its own screen pixels, so the screen too is redrawn only there.
#include <memory>

#include "content/game_materials.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class BasePathItem;
class Camera;
class ClassicLevelService;
class ColoringService;
class Container;
class ILevelService;
class LargeLevelsService;
class RenderTexture;

class RenderController : public Component {
 public:
  RenderController(GameMaterials materials, Camera& camForErasing);
  ~RenderController() override;

  void Inject(Container& container) override;
  void Construct(ColoringService& coloringService, ClassicLevelService& classicLevelService,
                 LargeLevelsService& largeLevelsService);
  void OnCreate() override;
  void OnDisable() override { ReleaseRenderTextures(); }

  // The per-frame transfer of the drawing; nothing without a path.
  void Copy(BasePathItem* pathItem);
  void ReleaseRenderTextures();

  const std::shared_ptr<RenderTexture>& FirstTexture() const { return _firstRenderTexture; }
  const std::shared_ptr<RenderTexture>& LastTexture() const { return _lastRenderTexture; }

  // Off: every frame renders the strip and copies the whole screen, whatever changed (the reference that
  // the limited passes must match).
  bool limitPassesToChanges = true;

 private:
  void SubscribeLevelServices(ILevelService& levelService);
  void CreateRenderTextures();
  void SetMaterialMainTexture();
  void OnNewColoringChosen(pb::Color color);

  GameMaterials _materials;
  Camera& camForErasing;
  std::shared_ptr<RenderTexture> _firstRenderTexture;
  std::shared_ptr<RenderTexture> _lastRenderTexture;
  ColoringService* _coloringService = nullptr;
  ClassicLevelService* _classicLevelService = nullptr;
  LargeLevelsService* _largeLevelsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
