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
class TextureLoads;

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

// The words of `folder`'s list (nice_words.json); a list that cannot be read is logged and gives none.
std::vector<SpriteAsset> LoadNiceWords(const std::filesystem::path& folder);

// Fills `object` (a plain child of the game's entry object) with the display showing `words`.
NiceWordsController& BuildNiceWords(GameObject& object, std::vector<Sprite> words);
// The display of `folder`'s words, their pictures loaded through `pictures` from now on: a word shows
// once its picture has arrived, and a word whose picture cannot be loaded is left out.
NiceWordsController& BuildNiceWords(GameObject& object, const std::filesystem::path& folder,
                                    TextureLoads& pictures);

// What the game's entry object instantiates as its praise-word display.
using NiceWordsTemplate = std::function<NiceWordsController&(GameObject&)>;

// The display of the content folder's words (nice_words/); without graphics `pictures` gives none.
NiceWordsTemplate ContentNiceWords(std::filesystem::path contentFolder, TextureLoads& pictures);

}  // namespace pb
