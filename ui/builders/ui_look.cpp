/*
 * Gathers what the window builders draw with into one UiLook value. LoadUiLook settles the
 * language first, then reads the texts and picks the style for that language, and last makes or
 * loads the textures if they are wanted. Each step that fails is logged and leaves its part of the
 * look at its defaults, so a usable value is returned.
 */
#include "ui/builders/ui_look.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/texture_loads.h"

namespace pb {
namespace {

// With a radius of 40, a straight strip of 96 - 2 * 40 = 16 pixels remains between the corners for
// slicing to stretch.
constexpr int kRoundedSize = 96;
constexpr int kRoundedRadius = 40;
// The art generator draws every interface icon at this size: an icon still on its way is a blank
// texture of it.
constexpr PixelSize kIconPixels{128, 128};

// A white square with anti-aliased round corners.
std::shared_ptr<Texture> MakeRoundedTexture() {
  Image image = Image::Blank(kRoundedSize, kRoundedSize, ImageFormat::rgba32);
  const float r = kRoundedRadius;
  for (int y = 0; y < kRoundedSize; ++y) {
    for (int x = 0; x < kRoundedSize; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Clamping gives the nearest point of the inner square from 40 to 56. Corner pixels thus
      // measure to their corner's centre, edge pixels straight inward.
      const float cx = std::clamp(px, r, static_cast<float>(kRoundedSize) - r);
      const float cy = std::clamp(py, r, static_cast<float>(kRoundedSize) - r);
      const float distance = std::hypot(px - cx, py - cy);
      // The half pixel softens the rim. Pixel (0, 0) is about 55.9 from its centre and gets 0;
      // pixel (0, 48) is 39.5 away and gets full coverage.
      const float coverage = std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
      image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255))});
    }
  }
  return Texture::FromImage(image);
}

void LoadIcons(UiLook& look, const std::filesystem::path& folder, TextureLoads* pictures) {
  const auto index = files::ReadWholeFile(folder / "icons.json");
  // Parsing without exceptions yields a discarded value on bad JSON; a missing file is given the
  // same value, so one test below handles both.
  const nlohmann::json parsed = index ? nlohmann::json::parse(*index, nullptr, false)
                                      : nlohmann::json(nlohmann::json::value_t::discarded);
  if (parsed.is_discarded() || !parsed.contains("icons") || !parsed["icons"].is_object()) {
    LogError("interface icons: " + (folder / "icons.json").string() + " is missing or broken; no icons");
    return;
  }
  for (const auto& [name, file] : parsed["icons"].items()) {
    if (!file.is_string()) continue;
    // The placeholder goes into the map at once, so builders can already use the icon while its
    // picture is loading.
    if (pictures != nullptr) {
      look.icons.emplace(name, pictures->Placeholder(folder / file.get<std::string>(), kIconPixels));
      continue;
    }
    // A bad picture costs only its own icon: it is logged and the loop goes on.
    const auto bytes = files::ReadWholeFile(folder / file.get<std::string>());
    std::string error;
    auto texture = bytes ? Texture::FromPng(*bytes, error) : nullptr;
    if (texture)
      look.icons.emplace(name, std::move(texture));
    else
      LogError("interface icon " + name + ": " + (bytes ? error : "cannot read the file"));
  }
}

}  // namespace

// An unknown name gives null, which callers must handle; MakeIcon draws a pale square then.
std::shared_ptr<Texture> UiLook::Icon(std::string_view name) const {
  const auto found = icons.find(name);
  return found == icons.end() ? nullptr : found->second;
}

UiLook LoadUiLook(const std::filesystem::path& contentFolder, std::string language, bool withTextures,
                  TextureLoads* pictures) {
  UiLook look;
  // Must come before the styles are read, since the loop below compares against the reduced
  // language.
  look.language = BaseLanguage(language).empty() ? std::string("en") : std::string(BaseLanguage(language));
  const auto strings = files::ReadWholeFile(contentFolder / "text" / "strings.json");
  if (strings)
    look.strings = LoadLocalizedStrings(*strings, "text/strings.json");
  else
    LogError("interface texts: text/strings.json cannot be read; labels show their keys");
  const auto styles = files::ReadWholeFile(contentFolder / "text" / "localize_styles.json");
  if (styles) {
    const LocalizeStyleConfigs configs = LoadLocalizeStyleConfigs(*styles, "text/localize_styles.json");
    // The language list and the styles are parallel arrays. A language not in the list leaves the
    // style default-constructed.
    for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i)
      if (kLocalizeStyleLanguages[i] == look.language) look.style = configs.LocalizationStyles[i];
  } else {
    LogError("interface texts: text/localize_styles.json cannot be read; labels draw nothing");
  }
  if (withTextures) {
    look.rounded = MakeRoundedTexture();
    // Equal to the corner radius, so the slices cut exactly where the round corners end.
    look.roundedBorder = kRoundedRadius;
    LoadIcons(look, contentFolder / "icons", pictures);
  }
  return look;
}

}  // namespace pb
