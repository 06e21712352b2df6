/*
 * Turns window-space pointer events into calls on interface components. Once per frame
 * ProcessFrame goes through the events in order: a down raycasts the canvases and stores the
 * handlers found from the hit graphic upwards, and later moves and ups go to those stored
 * handlers, not to whatever lies under the pointer by then. The steps share this press state, so
 * targets that died since the last event are dropped before it is used, and it is cleared before
 * the closing callbacks of a press run.
 */
#include "platform/ui/pointer_events.h"

#include <cmath>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/ui_graphic.h"

namespace pb {
namespace {

// One of the three interfaces is enough, so a component that only handles clicks still becomes the
// pressed one; the later casts to the interfaces it lacks give null and are skipped.
bool IsPressHandler(Component& component) {
  return dynamic_cast<IPointerDownHandler*>(&component) || dynamic_cast<IPointerUpHandler*>(&component) ||
         dynamic_cast<IPointerClickHandler*>(&component);
}

// The nearest active, enabled component on the object or above it (up to its canvas's object) that the
// predicate accepts.
template <class Predicate>
Component* NearestHandler(GameObject& start, const Canvas& canvas, Predicate accepts) {
  for (GameObject* at = &start; at != nullptr; at = at->parent()) {
    for (std::size_t i = 0; i < at->components().size(); ++i) {
      Component& component = *at->components()[i];
      if (component.IsActiveAndEnabled() && accepts(component)) return &component;
    }
    // The canvas's own object is still searched but nothing above it, so a press can't reach a
    // handler outside the canvas it hit.
    if (at == &canvas.gameObject()) break;
  }
  return nullptr;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void PointerEventSystem::OnEnable() {
  _frameBegin = engine().OnFrameBegin().Subscribe([this] { ProcessFrame(); });
}

void PointerEventSystem::OnDisable() {
  _frameBegin.Disconnect();
  // Handlers may be going away with us (scene teardown): forget the press without calling them.
  EndPressState();
}

PointerEventSystem* PointerEventSystem::Find(Engine& engine) {
  if (auto* found = engine.persistentScene().FindComponent<PointerEventSystem>())
    if (found->IsActiveAndEnabled()) return found;
  if (auto* found = engine.activeScene().FindComponent<PointerEventSystem>())
    if (found->IsActiveAndEnabled()) return found;
  return nullptr;
}

bool PointerEventSystem::FrameEventTaken(std::size_t index) const {
  if (_processedFrame != engine().time().frameCount) return false;
  return index < _frameTaken.size() && _frameTaken[index];
}

PointerEventSystem::Hit PointerEventSystem::Raycast(Vec2 windowPoint) const {
  const std::vector<Canvas*> canvases = ActiveCanvases(engine());
  // Walked from last to first because the canvas drawn last lies on top; the first one with a hit
  // ends the search.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& canvas = **it;
    // Window y grows downwards, target y upwards: on a target 1080 high, window y 100 becomes 980.
    const Vec2 point{windowPoint.x, static_cast<float>(canvas.TargetSize().height) - windowPoint.y};
    UIGraphic* top = nullptr;
    VisitCanvasElements(canvas, [&](UIGraphic& graphic, const ElementContext& context) {
      if (!graphic.raycastTarget || !context.groups.blocksRaycasts) return;
      if (context.clip && !context.clip->Contains(point)) return;
      // No early exit: a later graphic overwrites an earlier one, so the last one visited wins.
      if (graphic.HitTest(point)) top = &graphic;
    });
    if (top != nullptr) return {top, &canvas, point};
  }
  return {};
}

UIGraphic* PointerEventSystem::RaycastTop(Vec2 windowPoint) const { return Raycast(windowPoint).graphic; }

// Uses the pressed canvas, not the one now under the pointer, so a whole press stays in one
// coordinate space. If that canvas is gone the height counts as 0, but its handlers were dropped
// with it and none sees the position.
Vec2 PointerEventSystem::ToTarget(Vec2 windowPoint) const {
  const float height = _pressCanvas ? static_cast<float>(_pressCanvas->TargetSize().height) : 0;
  return {windowPoint.x, height - windowPoint.y};
}

void PointerEventSystem::ProcessFrame() {
  const long frame = engine().time().frameCount;
  if (_processedFrame == frame) return;
  // Marked before any handler runs, so a second call in the same frame, even from inside a
  // handler, delivers nothing twice.
  _processedFrame = frame;
  const std::vector<PointerEvent>& events = engine().pointer().FrameEvents();
  // Resized even for a frame without events, so marks of an earlier frame can't be read as this
  // frame's.
  _frameTaken.assign(events.size(), false);
  if (events.empty()) return;
  if (_pressOnInterface) DropDeadPressTargets();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const PointerEvent& event = events[i];
    switch (event.kind) {
      case PointerEvent::Kind::down:
        if (_pressOnInterface) EndPress();  // a release we never saw
        Press(event.position);
        _frameTaken[i] = _pressOnInterface;
        break;
      case PointerEvent::Kind::move:
        _frameTaken[i] = _pressOnInterface;
        if (_pressOnInterface) Move(event.position);
        break;
      case PointerEvent::Kind::up:
        // Recorded first because Release clears the flag; the up that ends an interface press
        // still counts as taken.
        _frameTaken[i] = _pressOnInterface;
        if (_pressOnInterface) Release(event.position);
        break;
    }
  }
}

// Compares the stored pointers by address only and never follows them, since their objects may no
// longer exist. The set of live addresses is built afresh from the active canvases.
void PointerEventSystem::DropDeadPressTargets() {
  // Press targets may have been destroyed or deactivated since the last event: keep only live ones.
  std::unordered_set<const void*> live;
  const std::vector<Canvas*> canvases = ActiveCanvases(engine());
  bool canvasLive = false;
  for (Canvas* canvas : canvases) {
    canvasLive = canvasLive || canvas == _pressCanvas;
    canvas->gameObject().Visit([&](GameObject& object) {
      if (!object.activeInHierarchy() || object.IsDestroyed()) return;
      live.insert(&object);
      for (const auto& component : object.components())
        if (component->IsActiveAndEnabled()) live.insert(component.get());
    });
  }
  // Without its canvas the press has no target left, but _pressOnInterface stays true, so its
  // remaining events still count as taken and don't fall through to the game.
  if (!canvasLive) {
    _pressCanvas = nullptr;
    _pressObject = nullptr;
    _downHandler = nullptr;
    _dragHandler = nullptr;
    return;
  }
  if (!live.contains(_pressObject)) _pressObject = nullptr;
  if (!live.contains(_downHandler)) _downHandler = nullptr;
  if (!live.contains(_dragHandler)) _dragHandler = nullptr;
}

void PointerEventSystem::Press(Vec2 windowPoint) {
  const Hit hit = Raycast(windowPoint);
  _pressOnInterface = hit.graphic != nullptr;
  if (!_pressOnInterface) return;
  _pressCanvas = hit.canvas;
  _pressObject = &hit.graphic->gameObject();
  // Both searches start at the hit object, so a button inside a scroll view gives two different
  // handlers, while a control that takes both presses and drags can be found by each.
  _downHandler = NearestHandler(*_pressObject, *hit.canvas, IsPressHandler);
  _dragHandler = NearestHandler(*_pressObject, *hit.canvas,
                                [](Component& c) { return dynamic_cast<IDragHandler*>(&c) != nullptr; });
  _dragging = false;
  _clickEligible = _downHandler != nullptr;
  // The press starts inside, so the first hover call comes only when the pointer leaves.
  _hoverInside = true;
  _data = {hit.position, hit.position, {0, 0}, hit.canvas};
  if (auto* down = dynamic_cast<IPointerDownHandler*>(_downHandler)) down->HandlePointerDown(_data);
}

// Raycasts again and asks which press handler the new hit leads to. Sliding from a button's label
// to its background stays inside; an unrelated graphic covering the button counts as outside.
bool PointerEventSystem::PointerOverPressedObject(Vec2 windowPoint) const {
  if (_downHandler == nullptr) return false;
  const Hit hit = Raycast(windowPoint);
  if (hit.graphic == nullptr || hit.canvas != _pressCanvas) return false;
  return NearestHandler(hit.graphic->gameObject(), *hit.canvas, IsPressHandler) == _downHandler;
}

void PointerEventSystem::Move(Vec2 windowPoint) {
  const Vec2 position = ToTarget(windowPoint);
  _data.delta = position - _data.position;
  _data.position = position;
  if (_dragHandler != nullptr && !_dragging) {
    auto* drag = dynamic_cast<IDragHandler*>(_dragHandler);
    // Measured from the press point, not from the last move: with a threshold of 10, an offset of
    // (6, 8) is exactly 10 and begins the drag.
    if (!drag->UsesDragThreshold() || Distance(position, _data.pressPosition) >= dragThreshold) {
      _dragging = true;
      if (_downHandler != _dragHandler) {
        // The drag takes the press over: the pressed control lets go without a click.
        if (auto* up = dynamic_cast<IPointerUpHandler*>(_downHandler)) up->HandlePointerUp(_data);
        _downHandler = nullptr;
        _clickEligible = false;
      }
      drag->HandleBeginDrag(_data);
    }
  }
  // Also runs in the move that began the drag, so the begin call is followed at once by a drag
  // call. The handler is checked again because a callback above may have disabled the system,
  // which clears the press.
  if (_dragging && _dragHandler != nullptr) dynamic_cast<IDragHandler*>(_dragHandler)->HandleDrag(_data);
  if (_downHandler != nullptr) {
    const bool inside = PointerOverPressedObject(windowPoint);
    if (inside != _hoverInside) {
      _hoverInside = inside;
      if (auto* hover = dynamic_cast<IPointerPressHoverHandler*>(_downHandler))
        hover->HandlePressHoverChanged(inside);
    }
  }
}

void PointerEventSystem::Release(Vec2 windowPoint) {
  const Vec2 position = ToTarget(windowPoint);
  _data.delta = position - _data.position;
  _data.position = position;
  // Must be decided before EndPressState, which clears the handler and canvas the check compares
  // with.
  const bool clicks = _clickEligible && PointerOverPressedObject(windowPoint);
  Component* pressed = _downHandler;
  Component* dragged = _dragging ? _dragHandler : nullptr;
  const PointerEventData data = _data;
  // The state is copied and cleared before any callback, so a handler that disables this system
  // finds no press left to end a second time.
  EndPressState();
  if (auto* up = dynamic_cast<IPointerUpHandler*>(pressed)) up->HandlePointerUp(data);
  if (clicks)
    if (auto* click = dynamic_cast<IPointerClickHandler*>(pressed)) click->HandlePointerClick(data);
  if (auto* drag = dynamic_cast<IDragHandler*>(dragged)) drag->HandleEndDrag(data);
}

// Like Release, but with no new position and no click: the handlers get the data of the last event
// they could have seen.
void PointerEventSystem::EndPress() {
  if (!_pressOnInterface) return;
  Component* pressed = _downHandler;
  Component* dragged = _dragging ? _dragHandler : nullptr;
  const PointerEventData data = _data;
  EndPressState();
  if (auto* up = dynamic_cast<IPointerUpHandler*>(pressed)) up->HandlePointerUp(data);
  if (auto* drag = dynamic_cast<IDragHandler*>(dragged)) drag->HandleEndDrag(data);
}

// _data and _hoverInside keep their old values; Press sets both before it calls a handler.
void PointerEventSystem::EndPressState() {
  _pressOnInterface = false;
  _pressObject = nullptr;
  _downHandler = nullptr;
  _dragHandler = nullptr;
  _pressCanvas = nullptr;
  _dragging = false;
  _clickEligible = false;
}

bool PointerOverInterface(Engine& engine) {
  const PointerEventSystem* system = PointerEventSystem::Find(engine);
  return system != nullptr && system->IsPressOnInterface();
}

}  // namespace pb
