#pragma once
// An engine stepped at 1/60 s and helpers to build interface items the way builders do: fields set
// while the object is inactive, so the creation step sees them.
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"

namespace pb::testing {

class UiItemFixture {
 public:
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until the condition holds (at most `limit`); returns how many were stepped.
  int FramesUntil(const std::function<bool()>& condition, int limit = 600) {
    int frames = 0;
    while (!condition() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  // An inactive object with a CanvasGroup, the item added and set up by `setUp`, then activated.
  template <class Item>
  Item& MakeItem(const std::string& name, const std::function<void(Item&)>& setUp = {}) {
    GameObject& object = engine.activeScene().CreateObject(name);
    object.SetActive(false);
    object.AddComponent<CanvasGroup>();
    Item& item = object.AddComponent<Item>();
    if (setUp) setUp(item);
    object.SetActive(true);
    return item;
  }

  Engine engine;
};

}  // namespace pb::testing
