#pragma once
// The pencil rig built in code: the root that flies between paths, the object the path clips animate,
// the part that is lowered and lifted, the tilt and the looks. The pencil controllers of every game
// mode are added to the root and hold references to these parts.
#include <filesystem>

namespace pb {

class GameObject;
class MainPencilTransitionsController;
class MoveUpDownPencilTransitionsController;
class PencilPositionController;
class PencilSkinController;
class RotateInMovingController;

struct PencilRig {
  GameObject& root;
  MainPencilTransitionsController& mainTransitions;
  PencilPositionController& position;
  MoveUpDownPencilTransitionsController& moveUpDown;
  RotateInMovingController& rotate;
  PencilSkinController& skin;  // its body and tip renderers are tinted with the chosen colour
};

// Builds the rig's hierarchy and motion components under `root`; `screenAspect` is width over height.
PencilRig BuildPencilRig(GameObject& root, float screenAspect, const std::filesystem::path& pencilsFolder,
                         bool withGraphics);

}  // namespace pb
