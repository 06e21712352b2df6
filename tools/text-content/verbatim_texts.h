#pragma once
// Texts the game shows as they are, whatever the device language: every style's fonts must draw them.
#include <array>
#include <string_view>

namespace pb::text_content {

// The level label: these two characters, then the level number.
inline constexpr std::string_view kLevelLabel = "关卡";

// The reaction phrases of the final card (perfect, neutral, negative).
inline constexpr std::array<std::string_view, 20> kReactionPhrases = {
    "So coool!",  "Amazing!",   "Fantastic!",        "Brilliant!", "Geniusly!",
    "Marvelous!", "WOW!",       "Nice job",          "Thanks",     "Like",
    "Exactly so", "OK",         "I\u2019m grateful", "Very nice",  "Really?",
    "So-so... ",  "Alright...", "Enough...",         "Seriously?", "OMG..."};

}  // namespace pb::text_content
