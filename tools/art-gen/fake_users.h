#pragma once
// The invented players whose names and faces appear on the final card and the level's task panel:
// OpenMoji faces on soft round backdrops, and users/fake_users.json.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/art-gen/pencil_styles.h"

namespace pb::art_gen {

inline constexpr int kAvatarSize = 128;

struct FakeUserSource {
  std::string nickname;
  std::string hexcode;  // the OpenMoji face
};

const std::vector<FakeUserSource>& FakeUsers();

// Paints a round backdrop of the colour beneath the picture in the square PNG file.
std::optional<std::string> AddRoundBackdrop(const std::filesystem::path& file, Colour colour);

std::optional<std::string> GenerateFakeUsers(const std::filesystem::path& openmoji,
                                             const std::filesystem::path& folder);

}  // namespace pb::art_gen
