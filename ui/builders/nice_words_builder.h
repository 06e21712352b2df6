#pragma once
// The praise words' display, in the world over the picture: the word pictures from the content folder,
// their pop clips, the sparkles and the firework, drawn above the picture and its decorations and under
// the pencil. Without graphics every picture is empty and the display still plays.
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "collection/sprite_asset.h"
#include "platform/render/sprite_renderer.h"

namespace pb {

class GameObject;
class NiceWordsController;

namespace nice_words_order {
inline constexpr int kFirework = 26000;
inline constexpr int kSparkles = 26010;
inline constexpr int kWord = 26020;
}  // namespace nice_words_order

// The pop clips, played in turn.
inline constexpr std::string_view kNiceWordClips[] = {"NiceWordPop", "NiceWordSwing", "NiceWordStretch"};

// Parses the words' list (nice_words/nice_words.json). A broken list gives no words; a bad entry is
// skipped. Each problem, and an empty result, is logged.
std::vector<SpriteAsset> ReadNiceWordAssets(std::string_view json, std::string_view fileName);

// The words of `folder`'s list, each picture decoded once into a texture when `withTextures` (which needs
// a graphics context); a picture that cannot be read is logged and its word left out. Without textures
// every listed word is kept, with no texture.
std::vector<Sprite> LoadNiceWords(const std::filesystem::path& folder, bool withTextures);

// Fills `object` (a plain child of the game's entry object) with the display showing `words`.
NiceWordsController& BuildNiceWords(GameObject& object, std::vector<Sprite> words);

// What the game's entry object instantiates as its praise-word display.
using NiceWordsTemplate = std::function<NiceWordsController&(GameObject&)>;

// The display of the content folder's words (nice_words/), with textures when a graphics context exists.
NiceWordsTemplate ContentNiceWords(std::filesystem::path contentFolder);

}  // namespace pb
