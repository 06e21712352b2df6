#pragma once
// Fades a group of sprites in: from transparent to opaque over about a second and a half.
#include <vector>

#include "platform/component.h"

namespace pb {

class GameObject;
class SpriteRenderer;

class SegmentSpritesHandler : public Component {
 public:
  // Every sprite under the object (inactive ones included) starts transparent and fades in.
  void HandleSprites(GameObject& object);

 private:
  Routine FadeIn(std::vector<SpriteRenderer*> sprites);
};

}  // namespace pb
