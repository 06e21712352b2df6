#pragma once
// The pictures of every pencil of the collection and the two lists that name them: pencils.json for
// release builds, debug_pencils.json (the same pencils, one level apart) for debug builds.
#include <filesystem>
#include <optional>
#include <string>

#include "tools/art-gen/pencil_styles.h"
#include "tools/art-gen/sprite_record.h"

namespace pb::art_gen {

// The in-game pencil: the four parts share one square canvas whose pivot is the drawing point; the
// pencil leans as a hand holds it, point down-left, body up-right.
inline constexpr int kGameplayCanvas = 320;
inline constexpr double kGameplayPivotX = 24;                    // pixels from the left
inline constexpr double kGameplayPivotY = kGameplayCanvas - 24;  // pixels from the top
inline constexpr double kGameplayPencilLength = 320;             // pixels
inline constexpr double kGameplayPixelsPerUnit = 200;            // the pencil is 1.6 world units long
inline constexpr double kGameplayLeanDegrees = 55;               // above the horizontal
inline constexpr int kIconSize = 192;
inline constexpr int kProgressWidth = 512;
inline constexpr int kProgressHeight = 104;
inline constexpr double kInterfacePixelsPerUnit = 100;

struct PencilSprites {
  SpriteRecord iconInGallery, backInProgress, frontInProgress;
  SpriteRecord colorBody, details, tip, shadow;
};

// Writes the pencil's seven pictures into the folder, their names beginning with its ID.
std::optional<std::string> RenderPencil(const PencilStyle& style, const std::filesystem::path& folder,
                                        PencilSprites& sprites);

// Every pencil's pictures and both lists; an error message when something cannot be written.
std::optional<std::string> GeneratePencils(const std::filesystem::path& folder);

}  // namespace pb::art_gen
