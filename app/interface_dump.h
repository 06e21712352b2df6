#pragma once
// The --ui-dump report: every interface element drawn in a frame, as JSON lines, so that tests and bug
// reports can check the layout at any screen size without reading pixels.
#include <string>

namespace pb {

class Engine;

// One line per drawn element of the active canvases, in drawing order:
//   {"path":"Interface/SafeArea/SettingsButton","graphic":"image","x":..,"y":..,"width":..,"height":..,
//    "alpha":..,"interactable":true}
// with the rectangle in screen pixels from the top left (as --input and screenshots use) and the alpha
// the element is drawn with (its colour's, times its groups'). Labels add "text", "fontPixels" and
// "textWidth", "textHeight": the size in pixels the text needs inside its rectangle.
std::string DescribeDrawnInterface(Engine& engine);

}  // namespace pb
