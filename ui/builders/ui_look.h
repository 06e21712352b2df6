#pragma once
// What every window builder draws with: the rounded panel texture, the interface icons, the localised
// texts and the text style of the player's language, and the palette and measures shared by all windows.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/vantor/localized_strings.h"
#include "services/localize_style_configs.h"

namespace pb {

class Texture;
class TextureLoads;

namespace look {
inline constexpr Color kInk{0.20f, 0.18f, 0.26f, 1};
inline constexpr Color kPaper{1, 0.99f, 0.96f, 1};
inline constexpr Color kRow{0.95f, 0.93f, 0.99f, 1};
inline constexpr Color kAccent{0.45f, 0.36f, 0.93f, 1};
inline constexpr Color kDim{0.08f, 0.06f, 0.12f, 0.55f};
inline constexpr float kMinTouch = 132;  // 44 points at the reference scale of 3 units per point
inline constexpr float kSpacing = 40;
inline constexpr float kEdge = 48;
}  // namespace look

struct UiLook {
  std::shared_ptr<Texture> rounded;  // a white rounded square, sliced; null without graphics
  float roundedBorder = 0;           // its slice border in texture pixels
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> icons;
  LocalizedStrings strings;
  std::string language = "en";
  LocalizationStyleConfig style;

  std::shared_ptr<Texture> Icon(std::string_view name) const;
  std::string Text(std::string_view key) const { return strings.Find(key, language); }
};

// Reads the texts, styles and (when `withTextures`, which needs a graphics context) the icons of the
// content folder. Missing or broken files are logged; the look then falls back to keys and plain shapes.
// With `pictures` the icons are loaded through it: each icon is blank until its picture has arrived, so
// the content can still be on its way (the browser's later package); without, they are read at once.
UiLook LoadUiLook(const std::filesystem::path& contentFolder, std::string language, bool withTextures,
                  TextureLoads* pictures = nullptr);

}  // namespace pb
