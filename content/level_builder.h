#pragma once
// Turns a loaded level file into the level's scene objects: a root with its LevelData and, under it,
// one object per path with its BasePathItem, in drawing order.
namespace pb {

class GameObject;
struct LevelFile;

void BuildLevel(GameObject& root, const LevelFile& level);

}  // namespace pb
