#pragma once
// Looks of the pencil collection: the full-screen pencil gallery window (a header with the title and a close
// button above a three-column scroll view of pencil cards) and the round skins button that opens it.
#include "platform/math.h"

namespace pb {

class GameObject;
class SkinsButton;
struct UiLook;

// Builds the gallery window under root (a full-screen canvas object) with one card per configured pencil.
void BuildPencilGallery(GameObject& root, const UiLook& look);

// A round button with the pencils icon and a new-content mark, placed like MakeButton places its buttons.
SkinsButton& BuildSkinsButton(GameObject& parent, const UiLook& look, Vec2 anchor, Vec2 size, Vec2 position);

}  // namespace pb
