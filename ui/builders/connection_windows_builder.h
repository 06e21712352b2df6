#pragma once
// The connection windows: the veil that blocks play while offline, and the no-connection and
// bad-connection pop-ups. Their canvas must draw over the game's interface and the galleries.
#include "ui/builders/opening_pop.h"

namespace pb {

class BlockNoConnectionWindow;
class ConnectionPopUp;
class ConnectionWindows;
class GameObject;
struct UiLook;

namespace connection_windows_layout {
// Above the interface, the final windows and the galleries (all at 0).
inline constexpr int kCanvasSortingOrder = 20;
inline constexpr float kIconSize = 300;
inline constexpr float kPanelWidth = 960;
inline constexpr float kPanelHeight = 880;
inline constexpr float kHeaderHeight = 200;
inline constexpr float kCloseSize = 132;
inline constexpr float kOkWidth = 460;
inline constexpr OpeningPop kPanelPop{.from = 0.85f, .overshoot = 1.04f, .seconds = 0.25f};
inline constexpr float kFadeSeconds = 0.2f;
}  // namespace connection_windows_layout

struct ConnectionWindowsParts {
  BlockNoConnectionWindow* block = nullptr;
  ConnectionWindows* popUps = nullptr;
  ConnectionPopUp* noConnection = nullptr;
  ConnectionPopUp* badConnection = nullptr;
};

// Builds the block window and then the two pop-ups (over it) under `canvasRoot`, an object with a
// RectTransform and a Canvas of kCanvasSortingOrder, instantiated through the container. All start hidden.
ConnectionWindowsParts BuildConnectionWindows(GameObject& canvasRoot, const UiLook& look);

}  // namespace pb
