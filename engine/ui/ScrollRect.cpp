// Scroll rects: bounds of the content against the viewport, dragging, clamping, elastic
// return and inertia.
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// Scrolls a content rectangle by changing its anchored position. Bounds expresses the content in
// the viewport's local space, and CalculateOffset derives from it the correction that brings the
// content back within its limits. Dragging places the content from the state saved at the drag's
// start, while LateUpdate handles spring-back, inertia and the velocity a drag leaves behind.
// Moves from both go through SetContentPosition, which holds disabled axes still and reports
// changes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Approaches the view size but never reaches it: an overshoot of 100 in a view of 100 shows as
  // about 35.5.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::content() const { return content_.get(); }
void ScrollRect::set_content(RectTransform* value) { content_ = value; }
RectTransform* ScrollRect::viewport() const { return viewport_.get(); }
void ScrollRect::set_viewport(RectTransform* value) { viewport_ = value; }

RectTransform* ScrollRect::viewRect() const {
  return viewport_ ? viewport_.get() : dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::Bounds(Rect& view, Rect& bounds) const {
  RectTransform* v = viewRect();
  RectTransform* c = content_.get();
  view = v ? v->rect() : Rect();
  if (!c || !v) {
    bounds = view;
    return;
  }
  Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(-Mathf::Infinity, -Mathf::Infinity);
  for (const Vector3& w : c->worldCorners()) {
    // Taking the extremes of all four corners also covers content that is rotated or scaled
    // against the viewport.
    Vector3 p = v->InverseTransformPoint(w);
    mn = Vector2::Min(mn, Vector2(p.x, p.y));
    mx = Vector2::Max(mx, Vector2(p.x, p.y));
  }
  Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    float excess = (a == 0 ? view.width : view.height) - (mx[a] - mn[a]);
    // Content smaller than the view is padded to the view's size around its pivot. A height of 60
    // in a view of 100 with pivot y = 1 gains all 40 below, so it rests at the top.
    if (excess > 0.0f) {
      mn[a] -= excess * pivot[a];
      mx[a] += excess * (1.0f - pivot[a]);
    }
  }
  bounds = Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Rect view, bounds;
  Bounds(view, bounds);
  for (int a = 0; a < 2; ++a) {
    if (a == 0 ? !horizontal_ : !vertical_) continue;
    float mn = bounds.min()[a] + delta[a], mx = bounds.max()[a] + delta[a];
    // With a view from 0 to 100 and content from 0 to 300, a delta of 20 would open a gap at the
    // lower edge, so the offset is -20.
    if (mn > view.min()[a])
      offset[a] = view.min()[a] - mn;
    else if (mx < view.max()[a])
      offset[a] = view.max()[a] - mx;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  // An unchanged position raises no event.
  if (position.x == current.x && position.y == current.y) return;
  c->set_anchoredPosition(position);
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect view, bounds;
  Bounds(view, bounds);
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    float range = bounds.size()[a] - view.size()[a];
    // Nothing to scroll here, so the value only tells which side the content is on.
    if (range <= 0.0f) {
      out[a] = view.min()[a] > bounds.min()[a] ? 1.0f : 0.0f;
      continue;
    }
    // A view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25.
    out[a] = (view.min()[a] - bounds.min()[a]) / range;
  }
  return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* c = content_.get();
  if (!c) return;
  Rect view, bounds;
  Bounds(view, bounds);
  float range = bounds.size()[axis] - view.size()[axis];
  // The inverse of `normalizedPosition`: value 1 with a range of 200 puts the content's lower edge
  // 200 below the view's.
  float newMin = view.min()[axis] - value * range;
  float delta = newMin - bounds.min()[axis];
  if (std::fabs(delta) < 0.001f) return;
  Vector2 p = c->anchoredPosition();
  p[axis] += delta;
  c->set_anchoredPosition(p);
  velocity_[axis] = 0.0f;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::set_normalizedPosition(Vector2 value) {
  // Each axis measures the bounds afresh and raises its own event if it moves.
  SetNormalized(0, value.x);
  SetNormalized(1, value.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  // Pressing stops a glide even if no drag follows.
  if (eventData.button == InputButton::Left) velocity_ = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                eventData.pressEventCamera(), local))
    return;
  pointerStart_ = local;
  contentStart_ = content_->anchoredPosition();
  previousPosition_ = contentStart_;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                eventData.pressEventCamera(), local))
    return;
  // Measured from the drag's start rather than added up per event, so the content stays under the
  // pointer without drift.
  Vector2 position = contentStart_ + (local - pointerStart_);
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  // The position now sits at the limit; elastic movement then lets it past by the damped part of
  // the overshoot.
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    Rect view, bounds;
    Bounds(view, bounds);
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], view.size()[a]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  // Unscaled time keeps scrolling alive while the game's time is slowed or stopped.
  float dt = Time::unscaledDeltaTime();
  // Also protects the division by `dt` below.
  if (dt <= 0.0f) return;
  Vector2 offset = CalculateOffset(Vector2());
  if (!dragging_ && (offset != Vector2() || velocity_ != Vector2())) {
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType_ == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity_[a];
        float smooth = elasticity_;
        // The target is the nearest position within the limits; `speed` carries the spring's
        // velocity over to the next frame.
        position[a] =
            Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, smooth, Mathf::Infinity, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[a] = speed;
      } else if (inertia_) {
        // The power makes the decay independent of frame rate: a rate of 0.25 leaves half the
        // speed after half a second.
        velocity_[a] *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      // Inertia may have carried the content past an edge in this step, so the new position is
      // corrected before use.
      Vector2 clamp = CalculateOffset(position - c->anchoredPosition());
      position += clamp;
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia_) {
    Vector2 now = c->anchoredPosition();
    Vector2 newVelocity = (now - previousPosition_) / dt;
    // Blending evens out jerky pointer moves: a frame of 0.02 seconds takes 20 percent of the new
    // velocity.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
  }
  // Saved every frame with time elapsed, so that the next drag velocity spans a single frame.
  previousPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
  // A drag cut off by disabling must not resume on later drag events.
  dragging_ = false;
  velocity_ = Vector2();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::ScrollRect) {
  type.Base<Behaviour>();
  type.Field("content", &ScrollRect::content_);
  type.Field("viewport", &ScrollRect::viewport_);
  type.Field("horizontal", &ScrollRect::horizontal_);
  type.Field("vertical", &ScrollRect::vertical_);
  type.Field("movementType", &ScrollRect::movementType_);
  type.Field("elasticity", &ScrollRect::elasticity_);
  type.Field("inertia", &ScrollRect::inertia_);
  type.Field("decelerationRate", &ScrollRect::decelerationRate_);
  type.Field("onValueChanged", &ScrollRect::onValueChanged);
  type.Method("set_verticalNormalizedPosition", &ScrollRect::set_verticalNormalizedPosition);
  type.Method("set_horizontalNormalizedPosition", &ScrollRect::set_horizontalNormalizedPosition);
  type.Method("StopMovement", &ScrollRect::StopMovement);
}

namespace {
// Runs during static initialisation. Each name is registered under its index, so the order of the
// list sets the values.
[[maybe_unused]] const bool kMovementEnums = [] {
  const char* names[] = {"Unrestricted", "Elastic", "Clamped"};
  for (int i = 0; i < 3; ++i) engine::EnumRegistry::Add("MovementType", names[i], i);
  return true;
}();
}  // namespace
