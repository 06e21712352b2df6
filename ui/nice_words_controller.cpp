/*
 * Places a word sprite at a world position, fits it into the main camera's view and starts its
 * animation and particles. ShowNiceWord takes the sprite from WordInTurn, lets FitToView scale the
 * holder and shift the word, then advances the index. That index picks both word and clip, each
 * wrapped by its own list's length, so lists of different lengths pair up differently over time.
 */
#include "ui/nice_words_controller.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "content/camera_constants.h"
#include "platform/animation/animation.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/texture_loads.h"

namespace pb {

namespace {

// The word's edge keeps this share of the view's width from the view's sides.
constexpr float kViewMargin = 0.04f;

// Index 4 in a list of 3 gives 1. The count must not be 0, which the callers check first.
std::size_t InTurn(int index, std::size_t count) { return static_cast<std::size_t>(index) % count; }

// The centre for a span that reaches `below` under it and `above` over it, moved into [low, high] (to the
// middle of the room when the span is wider than that).
float KeepInside(float centre, float below, float above, float low, float high) {
  // With room from -2.3 to 2.3 and a span reaching 1 each way, the centre may lie from -1.3 to
  // 1.3, so 2 becomes 1.3. The too-wide case is handled apart because std::clamp requires a lower
  // bound no greater than the upper.
  const float least = low + below, most = high - above;
  if (most < least) return (least + most) / 2;
  return std::clamp(centre, least, most);
}

}  // namespace

const Sprite* NiceWordsController::WordInTurn() {
  assert((pictures == nullptr || pictureFiles.size() == niceWords.size()) && "one picture file per word");
  while (!niceWords.empty()) {
    const std::size_t turn = InTurn(index, niceWords.size());
    if (pictures == nullptr) return &niceWords[turn];
    niceWords[turn].texture = pictures->Get(pictureFiles[turn]);
    // A failed picture drops the word and its file together, which keeps the two lists aligned.
    // The loop then tries the same index in the shorter list: if the word at index 1 of 3 fails,
    // the former third word is next.
    if (!pictures->Failed(pictureFiles[turn])) return &niceWords[turn];
    const auto at = static_cast<std::ptrdiff_t>(turn);
    niceWords.erase(niceWords.begin() + at);
    pictureFiles.erase(pictureFiles.begin() + at);
  }
  return nullptr;
}

void NiceWordsController::ShowNiceWord(Vec3 pos, bool showFirework) {
  const Sprite* word = WordInTurn();
  if (word != nullptr && niceWordSprite != nullptr) niceWordSprite->SetSprite(*word);
  if (niceWordHolder != nullptr) {
    niceWordHolder->SetPosition(pos);
    FitToView(pos, word != nullptr ? *word : Sprite{});
  }
  if (!clips.empty() && niceWordAnim != nullptr) niceWordAnim->Play(clips[InTurn(index, clips.size())]);
  if (_particleSystem != nullptr) _particleSystem->Play();
  if (showFirework && firework != nullptr) firework->Play();
  ++index;
}

void NiceWordsController::FitToView(Vec3 pos, const Sprite& word) {
  const Camera* camera = Camera::Main(engine());
  if (camera == nullptr) return;
  // At an orthographic size of 10, with art made for 5, the scale is 2, so the word fills the same
  // share of the view.
  const float scale = camera->orthographicSize / artOrthographicSize;
  niceWordHolder->localScale = {scale, scale, scale};
  if (niceWordPlace == nullptr) return;
  // The word's size in world units.
  Vec2 size{};
  if (word.texture && word.pixelsPerUnit > 0)
    size = Vec2{static_cast<float>(word.texture->width()), static_cast<float>(word.texture->height())} *
           (scale / word.pixelsPerUnit);
  const Vec3 view = camera->gameObject().transform().Position();
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * CameraConstants::aspect(*camera);
  const float margin = 2 * halfWidth * kViewMargin;
  const float x = KeepInside(pos.x, word.pivot.x * size.x, (1 - word.pivot.x) * size.x,
                             view.x - halfWidth + margin, view.x + halfWidth - margin);
  const float y = KeepInside(pos.y, word.pivot.y * size.y, (1 - word.pivot.y) * size.y,
                             view.y - halfHeight + margin, view.y + halfHeight - margin);
  // The place sits under the scaled holder, so the world shift is divided by the scale: -0.7 at
  // scale 2 becomes -0.35.
  niceWordPlace->localPosition = {(x - pos.x) / scale, (y - pos.y) / scale, 0};
}

}  // namespace pb
