#pragma once
// A vertical scroll view: dragging moves `content` (a child of `viewport`) up and down, it keeps moving
// after release (inertia, slowing down), and it stays within range: `elastic` lets it overshoot while
// dragged and springs back, `clamped` stops at the ends. Put a RectClip on the viewport to cut the content
// off at the viewport's edges.
//
// Normalised position: 1 shows the top of the content, 0 its bottom (content shorter than the viewport:
// always at the top).
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/ui/pointer_events.h"

namespace pb {

class RectTransform;

enum class ScrollMovement { elastic, clamped };

class ScrollRect final : public Component, public IDragHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: this object's RectTransform
  ScrollMovement movementType = ScrollMovement::elastic;
  float elasticity = 0.1f;  // seconds (about) to spring back after an overshoot
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after one second
  // Scroll velocity in canvas units per second below which inertia stops.
  float stopSpeed = 1;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);  // clamped to 0..1; stops any movement
  // Canvas units per second, y up (the content's movement).
  float velocity() const { return _velocity; }
  void StopMovement() { _velocity = 0; }
  bool IsDragging() const { return _dragging; }

  // Raised with the normalised position whenever the content moves.
  Event<float>& OnValueChanged() { return _onValueChanged; }

  void HandleBeginDrag(const PointerEventData& event) override;
  void HandleDrag(const PointerEventData& event) override;
  void HandleEndDrag(const PointerEventData& event) override;
  void Update() override;
  void OnDisable() override;

 private:
  RectTransform& ViewportRect() const;
  // How far the content's top sits below/above where it may be: the overshoot in canvas units (positive:
  // pulled too far up, negative: too far down), 0 within range.
  float Overshoot(float contentY) const;
  // The content's range of anchoredPosition.y: [low, high].
  void ContentRange(float& low, float& high) const;
  void SetContentY(float y);
  float ScreenToCanvasUnits(float pixels) const;

  Event<float> _onValueChanged;
  bool _dragging = false;
  float _velocity = 0;
  float _dragStartContentY = 0;
  float _dragStartPointerY = 0;
  float _lastDragY = 0;
  float _springVelocity = 0;
};

}  // namespace pb
