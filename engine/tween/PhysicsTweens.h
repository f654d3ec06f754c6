// Tween shortcuts for rigid bodies: moves and turns go through MovePosition and MoveRotation,
// so the body reaches each value at the next physics step and pushes what it meets.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Rigidbody;
class Rigidbody2D;

namespace Tweens {

/// The body's position to `endValue` through `MovePosition` (the body is the target).
Tween Move(Rigidbody* target, Vector3 endValue, float duration, bool snapping = false);
/// The body's x only.
Tween MoveX(Rigidbody* target, float endValue, float duration, bool snapping = false);
/// The body's y only.
Tween MoveY(Rigidbody* target, float endValue, float duration, bool snapping = false);
/// The body's z only.
Tween MoveZ(Rigidbody* target, float endValue, float duration, bool snapping = false);
/// The body's rotation to Euler angles through `MoveRotation`.
Tween Rotate(Rigidbody* target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
/// A 2D body's position through its `MovePosition`.
Tween Move(Rigidbody2D* target, Vector2 endValue, float duration, bool snapping = false);

}  // namespace Tweens
}  // namespace engine
