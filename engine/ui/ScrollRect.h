// A scroll view: dragging moves a content rectangle inside a viewport, kept inside it
// (clamped or elastic), with inertia after release.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

/// How the content may leave the viewport (stored numbers).
enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

/// Scrolls `content` (a child of `viewport`) by dragging anywhere over the view.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  /// The moved rectangle.
  RectTransform* content() const;
  void set_content(RectTransform* value);
  /// The visible area; empty uses the scroll rect's own rectangle.
  RectTransform* viewport() const;
  void set_viewport(RectTransform* value);
  /// Scrolling along x allowed.
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool v) { horizontal_ = v; }
  /// Scrolling along y allowed.
  bool vertical() const { return vertical_; }
  void set_vertical(bool v) { vertical_ = v; }
  /// How the content may leave the viewport.
  MovementType movementType() const { return movementType_; }
  void set_movementType(MovementType v) { movementType_ = v; }
  /// Seconds an elastic overshoot takes to settle.
  float elasticity() const { return elasticity_; }
  void set_elasticity(float v) { elasticity_ = v; }
  /// Keep moving after release.
  bool inertia() const { return inertia_; }
  void set_inertia(bool v) { inertia_ = v; }
  /// Fraction of the speed left after one second of inertia, [0, 1].
  float decelerationRate() const { return decelerationRate_; }
  void set_decelerationRate(float v) { decelerationRate_ = v; }
  /// Content speed, canvas units per second.
  Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }
  /// Raised with `normalizedPosition` whenever the content moves.
  WiredEvent<Vector2> onValueChanged;

  /// Scroll position per axis in [0, 1]: 0 left and bottom, 1 right and top (0 when the content fits).
  Vector2 normalizedPosition() const;
  void set_normalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void set_horizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void set_verticalNormalizedPosition(float v) { SetNormalized(1, v); }
  /// Stops inertia at once.
  void StopMovement() { velocity_ = Vector2(); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  RectTransform* viewRect() const;
  // Content and view bounds in the viewport's space (content grown to the view where smaller).
  void Bounds(Rect& view, Rect& contentBounds) const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  void SetNormalized(int axis, float value);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::MovementType, "MovementType")
