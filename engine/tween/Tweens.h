// Making tweens: any value through a getter and a setter, plain values, timers, sequences,
// the transform shortcuts (move, rotate, scale, punch, shake, jump, blendable moves), and the
// controls that act on every tween of an id or a target. Interface, rendering and physics
// shortcuts live in UiTweens.h, RenderTweens.h and PhysicsTweens.h.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace detail {
class TweenCore;
}

/// Creation and control of the current runtime's tweens. Every new tween plays at once (after
/// its delay), eases OutQuad, kills itself at the end, and first moves in the frame's tween step.
namespace Tweens {

// ---- any value ----
/// A float read by `getter` and written by `setter`, to `endValue` over `duration` seconds.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
/// A 2D vector through getter and setter.
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
         float duration);
/// A 3D vector through getter and setter.
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
         float duration);
/// A 4D vector through getter and setter.
Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 endValue,
         float duration);
/// A colour through getter and setter (all four channels).
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
/// A rotation through getter and setter, by spherical interpolation.
Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
         float duration);
/// Only the alpha of a colour read and written through getter and setter.
Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
              float duration);

// ---- plain values ----
/// A float going from `from` to `to`, handed to `onValue` at every update.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
/// A 2D vector from `from` to `to`, handed to `onValue`.
Tween Value(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onValue);
/// A 3D vector from `from` to `to`, handed to `onValue`.
Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue);
/// A colour from `from` to `to`, handed to `onValue`.
Tween Value(Color from, Color to, float duration, std::function<void(Color)> onValue);
/// Calls `callback` after `seconds` (of scaled time, unless `ignoreTimeScale`).
Tween DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale = false);
/// An empty sequence (eased Linear) to fill with Append, Join, Insert and the like.
Sequence CreateSequence();

// ---- transforms (the transform is the target; a null transform logs an error and gives an empty handle)
// ----
/// World position to `endValue`.
Tween Move(Transform* transform, Vector3 endValue, float duration, bool snapping = false);
/// World x only.
Tween MoveX(Transform* transform, float endValue, float duration, bool snapping = false);
/// World y only.
Tween MoveY(Transform* transform, float endValue, float duration, bool snapping = false);
/// World z only.
Tween MoveZ(Transform* transform, float endValue, float duration, bool snapping = false);
/// Local position to `endValue`.
Tween LocalMove(Transform* transform, Vector3 endValue, float duration, bool snapping = false);
/// Local x only.
Tween LocalMoveX(Transform* transform, float endValue, float duration, bool snapping = false);
/// Local y only.
Tween LocalMoveY(Transform* transform, float endValue, float duration, bool snapping = false);
/// Local z only.
Tween LocalMoveZ(Transform* transform, float endValue, float duration, bool snapping = false);
/// World rotation to Euler angles in degrees, the shortest way on each axis by default.
Tween Rotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
/// World rotation to a quaternion, by spherical interpolation.
Tween RotateQuaternion(Transform* transform, Quaternion endValue, float duration);
/// Local rotation to Euler angles in degrees.
Tween LocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
/// Local rotation to a quaternion.
Tween LocalRotateQuaternion(Transform* transform, Quaternion endValue, float duration);
/// Local scale to `endValue`.
Tween Scale(Transform* transform, Vector3 endValue, float duration);
/// Local scale to the same value on every axis.
Tween Scale(Transform* transform, float endValue, float duration);
/// Local scale x only.
Tween ScaleX(Transform* transform, float endValue, float duration);
/// Local scale y only.
Tween ScaleY(Transform* transform, float endValue, float duration);
/// Local scale z only.
Tween ScaleZ(Transform* transform, float endValue, float duration);

/// Punches the local position by `punch` and back: offset P·(1 − u)·sin(2π·k·u), u = t/d,
/// k = max(1, round(vibrato·d)), negative half-waves scaled by `elasticity`; ends exactly at the start.
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f, bool snapping = false);
/// Punches the local rotation by Euler degrees (multiplied onto the start rotation), same law.
Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
/// Punches the local scale, same law.
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
/// A punch of the local rotation that multiplies in only its own change, so it combines with other tweens.
Tween BlendablePunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
/// Shakes the local position: k random directions (from the runtime's generator) scaled by
/// `strength` per axis, one out-and-back each, decaying like a punch (unless `fadeOut` is off).
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                    bool snapping = false, bool fadeOut = true);
/// Shakes the local position with the same strength on every axis.
Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                    bool snapping = false, bool fadeOut = true);
/// Shakes the local rotation by up to `strength` degrees per axis.
Tween ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                    bool fadeOut = true);
/// Shakes the local scale.
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                 bool fadeOut = true);
/// Moves the world position to `endValue` in `numJumps` hops of `jumpPower` units up.
Tween Jump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration,
           bool snapping = false);
/// The same on the local position.
Tween LocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration,
                bool snapping = false);
/// Moves the world position by `byValue`, adding only its own change each update (combines with others).
Tween BlendableMoveBy(Transform* transform, Vector3 byValue, float duration, bool snapping = false);
/// The same on the local position.
Tween BlendableLocalMoveBy(Transform* transform, Vector3 byValue, float duration, bool snapping = false);
/// Turns the world rotation by Euler degrees about the world axes, combining with other tweens.
Tween BlendableRotateBy(Transform* transform, Vector3 byEuler, float duration);
/// Turns the local rotation by Euler degrees about the object's own axes, combining with other tweens.
Tween BlendableLocalRotateBy(Transform* transform, Vector3 byEuler, float duration);
/// Changes the local scale by `byValue`, combining with other tweens.
Tween BlendableScaleBy(Transform* transform, Vector3 byValue, float duration);

// ---- controls over many tweens (top-level tweens; tweens inside sequences follow their sequence) ----
/// Kills every tween with this id (completing each first when `complete`); returns how many.
int Kill(const TweenId& id, bool complete = false);
/// Kills every tween whose target is `target`.
int KillTarget(const Object* target, bool complete = false);
/// Kills every tween of `target` (any engine object: a transform, a graphic, a material...).
template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
int Kill(const T* target, bool complete = false) {
  return KillTarget(target, complete);
}
/// Kills every tween.
int KillAll(bool complete = false);
/// Completes every tween with this id; returns how many.
int Complete(const TweenId& id);
/// Completes every tween whose target is `target`.
int CompleteTarget(const Object* target);
/// Completes every tween of `target` (any engine object).
template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
int Complete(const T* target) {
  return CompleteTarget(target);
}
/// Pauses every tween with this id; returns how many.
int Pause(const TweenId& id);
/// Plays every tween with this id; returns how many.
int Play(const TweenId& id);
/// Restarts every tween with this id; returns how many.
int Restart(const TweenId& id, bool includeDelay = true);
/// Rewinds every tween with this id; returns how many.
int Rewind(const TweenId& id, bool includeDelay = true);
/// Pauses every tween of `target`; returns how many.
int PauseTarget(const Object* target);
/// Plays every tween of `target`; returns how many.
int PlayTarget(const Object* target);
/// Pauses every tween; returns how many.
int PauseAll();
/// Plays every tween; returns how many.
int PlayAll();
/// True when a live tween has this id (and plays, when `alsoCheckIfPlaying`).
bool IsTweening(const TweenId& id, bool alsoCheckIfPlaying = false);
/// True when a live tween animates `target`.
bool IsTweeningTarget(const Object* target, bool alsoCheckIfPlaying = false);
/// The live tweens with this id, in creation order.
std::vector<Tween> TweensById(const TweenId& id);
/// The live tweens of `target`, in creation order.
std::vector<Tween> TweensByTarget(const Object* target);
/// Number of live top-level tweens and sequences.
int TotalActiveTweens();
/// Number of those that are playing.
int TotalPlayingTweens();

/// Hands a newly made tween to the current runtime's list (the shortcut families use it).
Tween Register(std::shared_ptr<detail::TweenCore> tween);
/// Logs the error for a missing target of a shortcut and returns false when `target` is null.
bool CheckTarget(const void* target, const char* shortcut);

}  // namespace Tweens
}  // namespace engine
