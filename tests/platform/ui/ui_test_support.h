#pragma once
// A headless interface scene for the toolkit's tests: a canvas whose target is 1080 × 1920 pixels on a
// 1080 × 1920 reference (one canvas unit per pixel), with an event system, and helpers to add elements
// and to press, move and release the pointer at target pixels (y up).
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace pb::testing {

class UiSceneTest : public ::testing::Test {
 protected:
  static constexpr float kHeight = 1920;

  UiSceneTest() {
    GameObject& root = engine.activeScene().CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    canvas = &root.AddComponent<Canvas>();
    canvas->SetTargetSizeForTests({1080, 1920});
    events = &root.AddComponent<PointerEventSystem>();
  }

  // An element with a raycast target image covering `rect` (lower-left corner and size, canvas units,
  // inside the parent's rectangle from its lower-left corner).
  GameObject& AddElement(GameObject& parent, Rect rect, std::string name = "element") {
    GameObject& object = parent.CreateChild(std::move(name));
    RectTransform& element = object.AddComponent<RectTransform>();
    element.SetFixed({0, 0}, rect.size(), rect.min());
    object.AddComponent<UIImageElement>();
    return object;
  }
  GameObject& AddElement(Rect rect, std::string name = "element") {
    return AddElement(canvas->gameObject(), rect, std::move(name));
  }

  static Vec2 Window(Vec2 target) { return {target.x, kHeight - target.y}; }
  void Down(Vec2 at) { engine.pointer().Push({PointerEvent::Kind::down, Window(at)}); }
  void Move(Vec2 at) { engine.pointer().Push({PointerEvent::Kind::move, Window(at)}); }
  void Up(Vec2 at) { engine.pointer().Push({PointerEvent::Kind::up, Window(at)}); }
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Down, a frame, up, a frame.
  void Tap(Vec2 at) {
    Down(at);
    Frame();
    Up(at);
    Frame();
  }

  Engine engine;
  Canvas* canvas = nullptr;
  PointerEventSystem* events = nullptr;
};

}  // namespace pb::testing
