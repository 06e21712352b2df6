#pragma once
// The game scene's interface canvas: the pointer event system, the level controls, the main button bar
// with the two galleries' buttons, the settings button, the settings window and the blocker between
// levels, over the level.
#include <cstdint>

namespace pb {

class GameObject;
struct UiLook;

// Which settings interface the scene carries.
enum class SettingsLayout : std::int32_t { popUp = 0, slideOut = 1 };

namespace game_hud_layout {
inline constexpr float kSettingsButtonSize = 150;
}  // namespace game_hud_layout

// Fills `root` (an object that the caller instantiates through the container).
void BuildGameHud(GameObject& root, const UiLook& look, SettingsLayout layout);

}  // namespace pb
