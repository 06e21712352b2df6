#pragma once
// The praise word that pops up in the world where a finished path ends: the words and their pop clips
// take turns in their authored order through the whole run, each with a few sparkles, and a firework for
// a border line.
//
// The word keeps one size on screen whatever the camera's framing, and stays inside the view when the
// path ends near its edge; the sparkles and the firework burst at the path's end itself.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/sprite_renderer.h"

namespace pb {

class Animation;
class ParticleSystem;
class TextureLoads;
class Transform;

class NiceWordsController : public Component {
 public:
  // The words in the order they are shown; without graphics their textures are null.
  std::vector<Sprite> niceWords;
  // With `pictures`, each word's texture is its file's picture (one file per word), taken when the word
  // shows: a word whose picture is still on its way shows nothing, and one whose picture failed is left
  // out for good.
  TextureLoads* pictures = nullptr;
  std::vector<std::filesystem::path> pictureFiles;
  // Names of niceWordAnim's clips, played in turn.
  std::vector<std::string> clips;
  ParticleSystem* _particleSystem = nullptr;  // the sparkles of every word
  ParticleSystem* firework = nullptr;         // a border line's extra
  Transform* niceWordHolder = nullptr;        // moves to the path's end; carries everything below
  Transform* niceWordPlace = nullptr;         // under the holder: shifts the word back into the view
  SpriteRenderer* niceWordSprite = nullptr;
  Animation* niceWordAnim = nullptr;
  // The camera framing (orthographic size) for which the art is made; the holder scales with the view.
  float artOrthographicSize = 5;

  void ShowNiceWord(Vec3 pos, bool showFirework);

  // How many words have been shown.
  int Index() const { return index; }

 private:
  void FitToView(Vec3 pos, const Sprite& word);
  // The word whose turn it is, with its picture when it has arrived; null when there is none.
  const Sprite* WordInTurn();

  int index = 0;
};

}  // namespace pb
