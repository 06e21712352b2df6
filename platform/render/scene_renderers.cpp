/*
 * Walks the object trees of the persistent scene and then the active one, gathering the enabled
 * components of one type from active objects. The renderer and camera lookups share this walk, so
 * both list their results in hierarchy order, and the main camera is simply the first match in the
 * camera list. The pointers returned do not own the components.
 */
#include "platform/render/scene_renderers.h"

#include <functional>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace pb::detail {
namespace {

bool LayerVisible(int layer, std::uint32_t mask) {
  // The range test comes first, so a layer outside 0 to 31, which has no bit in the mask, never
  // reaches LayerBit.
  return layer >= 0 && layer < 32 && (mask & LayerBit(layer));
}

// Depth first over active objects only: an inactive object hides everything under it.
void VisitActive(GameObject& object, const std::function<void(GameObject&)>& visit) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  visit(object);
  for (std::size_t i = 0; i < object.children().size(); ++i) VisitActive(*object.children()[i], visit);
}

void VisitScenes(Engine& engine, const std::function<void(GameObject&)>& visit) {
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
    for (std::size_t i = 0; i < scene->roots().size(); ++i) VisitActive(*scene->roots()[i], visit);
}

template <class T>
void CollectEnabled(GameObject& object, std::vector<T*>& into) {
  for (const auto& component : object.components())
    if (auto* found = dynamic_cast<T*>(component.get()); found && found->enabled()) into.push_back(found);
}

}  // namespace

std::vector<Renderer*> VisibleRenderers(Engine& engine, std::uint32_t cullingMask) {
  std::vector<Renderer*> found;
  VisitScenes(engine, [&](GameObject& object) {
    // A layer outside the mask skips only this object's own renderers; the walk still goes on to
    // its children, which are tested by their own layers.
    if (LayerVisible(object.layer(), cullingMask)) CollectEnabled(object, found);
  });
  return found;
}

std::vector<Camera*> ActiveCameras(Engine& engine) {
  std::vector<Camera*> found;
  VisitScenes(engine, [&](GameObject& object) { CollectEnabled(object, found); });
  return found;
}

Camera* FindMainCamera(Engine& engine) {
  for (Camera* camera : ActiveCameras(engine))
    if (camera->isMain) return camera;
  return nullptr;
}

}  // namespace pb::detail
