#pragma once
// Finding what a camera draws: the active, enabled renderers of the engine's scenes (persistent scene
// first, then the active one, depth first in hierarchy order) whose object's layer is in a mask.
#include <cstdint>
#include <vector>

namespace pb {
class Camera;
class Engine;
class Renderer;
}  // namespace pb

namespace pb::detail {

std::vector<Renderer*> VisibleRenderers(Engine& engine, std::uint32_t cullingMask);
// The first active, enabled camera with isMain, in the same order.
Camera* FindMainCamera(Engine& engine);
// Every active, enabled camera, in the same order.
std::vector<Camera*> ActiveCameras(Engine& engine);

}  // namespace pb::detail
