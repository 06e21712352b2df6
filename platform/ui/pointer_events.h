#pragma once
// The interface's pointer event system: each frame it turns the engine's pointer events into
// pointer-down, up, click and drag calls on interface components.
//
// A press goes to the topmost element under the pointer (the last drawn: higher canvas sorting order,
// then later in hierarchy order) that is an active, enabled raycast target UIGraphic, inside every
// RectClip above it and under no CanvasGroup with blocksRaycasts false. From that element the calls go
// up the hierarchy: pointer-down and up to the nearest component implementing IPointerDownHandler (or
// IPointerUpHandler / IPointerClickHandler), drags to the nearest IDragHandler. A click is sent on
// release when the pointer is still over the pressed component's object and no drag took the press.
// When a drag begins on a handler other than the pressed one (a scroll view around a button), the
// pressed component gets pointer-up at once and no click follows.
//
// A press on no element is left to the game: FrameEventTaken() / PointerOverInterface() tell the game's
// own pointer readers (the hold area) which presses the interface took.
//
// Positions given to handlers are pixels of the canvas's target from its lower-left corner (like
// RectTransform::ScreenRect()); the engine's pointer events are window pixels from the top left.
#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class Canvas;
class Engine;
class GameObject;
class UIGraphic;

struct PointerEventData {
  Vec2 position;             // now
  Vec2 pressPosition;        // where the press began
  Vec2 delta;                // since the previous event of this press
  Canvas* canvas = nullptr;  // the canvas of the pressed element
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void HandlePointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // The press that this handler received ended (released, or taken over by a drag).
  virtual void HandlePointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void HandlePointerClick(const PointerEventData& event) = 0;
};

// The pressed handler is told when the pointer leaves and re-enters its object during the press.
class IPointerPressHoverHandler {
 public:
  virtual ~IPointerPressHoverHandler() = default;
  virtual void HandlePressHoverChanged(bool pointerInside) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // False: the drag begins with the press's first move (sliders); true: after the system's threshold.
  virtual bool UsesDragThreshold() const { return true; }
  virtual void HandleBeginDrag(const PointerEventData& /*event*/) {}
  virtual void HandleDrag(const PointerEventData& event) = 0;
  virtual void HandleEndDrag(const PointerEventData& /*event*/) {}
};

class PointerEventSystem final : public Component {
 public:
  // Movement from the press position, in target pixels, before a drag begins.
  float dragThreshold = 10;

  // Processes this frame's pointer events (the system does it itself at the start of each frame while
  // active and enabled, before the components' updates).
  void ProcessFrame();

  // Whether the interface took the event of engine().pointer().FrameEvents() at this index: a down on an
  // element, and every move and up of a press that began on one. False for events of other frames.
  bool FrameEventTaken(std::size_t index) const;
  // Whether the current press (if any) began on an interface element.
  bool IsPressOnInterface() const { return _pressOnInterface; }

  // The topmost raycast target under a window point (pixels from the top left), or null.
  UIGraphic* RaycastTop(Vec2 windowPoint) const;

  // The first active, enabled system of the engine's scenes (persistent scene first), or null.
  static PointerEventSystem* Find(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Hit {
    UIGraphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 position;  // in the canvas's target pixels
  };
  Hit Raycast(Vec2 windowPoint) const;
  void Press(Vec2 windowPoint);
  void Move(Vec2 windowPoint);
  void Release(Vec2 windowPoint);
  // Ends the current press without a click (pointer-up and end of drag still go out).
  void EndPress();
  void EndPressState();
  void DropDeadPressTargets();
  Vec2 ToTarget(Vec2 windowPoint) const;
  bool PointerOverPressedObject(Vec2 windowPoint) const;

  Subscription _frameBegin;
  long _processedFrame = -1;
  std::vector<bool> _frameTaken;
  bool _pressOnInterface = false;
  // The current press.
  GameObject* _pressObject = nullptr;  // the object of the hit element
  Component* _downHandler = nullptr;
  Component* _dragHandler = nullptr;
  Canvas* _pressCanvas = nullptr;
  bool _dragging = false;
  bool _clickEligible = false;
  bool _hoverInside = false;
  PointerEventData _data;
};

// Whether an interface element took the pointer's current press: false when nothing is pressed, when the
// press went through to the game, or when the engine has no active event system.
bool PointerOverInterface(Engine& engine);

}  // namespace pb
