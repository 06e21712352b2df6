/*
 * HandleSprites hides the sprites at once, then a routine eases their shared alpha towards 1,
 * frame by frame.
 */
#include "content/segment_sprites_handler.h"

#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace pb {

namespace {
void SetAlpha(const std::vector<SpriteRenderer*>& sprites, float alpha) {
  for (SpriteRenderer* sprite : sprites) sprite->color = sprite->color.WithAlpha(alpha);
}
}  // namespace

void SegmentSpritesHandler::HandleSprites(GameObject& object) {
  std::vector<SpriteRenderer*> sprites = object.GetComponentsInChildren<SpriteRenderer>(true);
  if (sprites.empty()) return;
  SetAlpha(sprites, 0);
  StartRoutine(FadeIn(std::move(sprites)));
}

// Takes the list by value because the routine outlives the call that starts it. The sprites
// themselves must live until the fade ends.
Routine SegmentSpritesHandler::FadeIn(std::vector<SpriteRenderer*> sprites) {
  float alpha = 0;
  while (alpha < 0.99f) {
    // Covers 5% of the remaining distance per frame: 0.05, 0.0975 and so on, passing 0.99 after 90
    // frames.
    alpha += (1 - alpha) * 0.05f;
    SetAlpha(sprites, alpha);
    co_await NextFrame{};
  }
  // The easing only approaches 1, so the last step sets it exactly.
  SetAlpha(sprites, 1);
}

}  // namespace pb
