// Rigid-body tween shortcuts: values are handed to the body's MovePosition and MoveRotation.
#include "engine/tween/PhysicsTweens.h"

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Tweeners.h"

namespace engine::Tweens {
namespace {

// Builds tweens that read a rigid body's position or rotation through a getter and write each new
// value through MovePosition or MoveRotation. The public functions check the target first, then
// create a tweener, fill in its target and options, and hand it to Register, which returns the
// handle. The single-axis moves share one helper that tweens a float and merges it into the full
// position.
Tween MoveAxis(Rigidbody* body, int axis, float end, float duration, bool snapping) {
  auto t = std::make_shared<detail::ValueTweener<float>>([body, axis] { return body->position()[axis]; },
                                                         [body, axis](float v) {
                                                           // The other two axes are read from the body at each
                                                           // write, so they follow what the body has by then,
                                                           // not values remembered from the tween's start.
                                                           Vector3 p = body->position();
                                                           p[axis] = v;
                                                           body->MovePosition(p);
                                                         },
                                                         end, duration);
  t->target = Ref<Object>(body);
  t->snapping = snapping;
  return Register(std::move(t));
}

}  // namespace

Tween Move(Rigidbody* target, Vector3 endValue, float duration, bool snapping) {
  // A refused target gives an empty handle. Settings and controls chained onto it do nothing, so
  // callers need not test the result.
  if (!CheckTarget(target, "Move")) return {};
  auto t = std::make_shared<detail::ValueTweener<Vector3>>([target] { return target->position(); },
                                                           [target](Vector3 v) { target->MovePosition(v); },
                                                           endValue, duration);
  t->target = Ref<Object>(target);
  // Options go onto the tweener before Register, because the local pointer is moved away there.
  t->snapping = snapping;
  return Register(std::move(t));
}

Tween MoveX(Rigidbody* target, float endValue, float duration, bool snapping) {
  if (!CheckTarget(target, "MoveX")) return {};
  // The number is the index into the position vector: 0 is x, 1 is y and 2 is z.
  return MoveAxis(target, 0, endValue, duration, snapping);
}
Tween MoveY(Rigidbody* target, float endValue, float duration, bool snapping) {
  if (!CheckTarget(target, "MoveY")) return {};
  return MoveAxis(target, 1, endValue, duration, snapping);
}
Tween MoveZ(Rigidbody* target, float endValue, float duration, bool snapping) {
  if (!CheckTarget(target, "MoveZ")) return {};
  return MoveAxis(target, 2, endValue, duration, snapping);
}

// The end value is in Euler angles, but the body is read and written as quaternions; the tweener
// converts between them according to `mode`. There is no snapping option here.
Tween Rotate(Rigidbody* target, Vector3 endEuler, float duration, RotateMode mode) {
  if (!CheckTarget(target, "Rotate")) return {};
  auto t = std::make_shared<detail::EulerRotationTweener>(
      [target] { return target->rotation(); }, [target](const Quaternion& q) { target->MoveRotation(q); },
      endEuler, duration, mode);
  t->target = Ref<Object>(target);
  return Register(std::move(t));
}

Tween Move(Rigidbody2D* target, Vector2 endValue, float duration, bool snapping) {
  if (!CheckTarget(target, "Move")) return {};
  auto t = std::make_shared<detail::ValueTweener<Vector2>>([target] { return target->position(); },
                                                           [target](Vector2 v) { target->MovePosition(v); },
                                                           endValue, duration);
  t->target = Ref<Object>(target);
  t->snapping = snapping;
  return Register(std::move(t));
}

}  // namespace engine::Tweens
