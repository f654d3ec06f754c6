// The tween factory functions, the transform shortcuts and the by-id and by-target controls.
#include "engine/tween/Tweens.h"

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweeners.h"

namespace engine::Tweens {

using detail::TweenCore;

// Shared by the builders in this file and by shortcuts elsewhere, so a tween should be fully set
// up before it arrives here. Add receives the pointer as an lvalue because the next line moves it
// into the handle; with the two steps swapped, the manager would be handed an empty pointer.
Tween Register(std::shared_ptr<TweenCore> tween) {
  TweenManager::Current().Add(tween);
  return Tween(std::move(tween));
}

// Shortcuts call this before they build anything and return an empty handle when it gives false.
// The name must be a real string, as it is joined into the message: "MoveX" logs "Tweens::MoveX:
// the target is missing; no tween was made."
bool CheckTarget(const void* target, const char* shortcut) {
  if (target) return true;
  Log::Error(std::string("Tweens::") + shortcut + ": the target is missing; no tween was made.");
  return false;
}

namespace {

// Common builder for tweens of one value type. With blendable set, the callers pass the change to
// apply as end, not the value to arrive at. T has to be named at the call, because it can't be
// deduced from lambdas passed as std::function arguments.
template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration,
                Object* target = nullptr, bool blendable = false) {
  auto t = std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end, duration,
                                                     blendable);
  // Recorded before Register, so the by-target controls can match the tween as soon as it is in
  // the manager. A null target is allowed and leaves the tween out of reach of those controls,
  // since ByTarget rejects null.
  t->target = Ref<Object>(target);
  return Register(std::move(t));
}

// The plain-value tweens keep their current value here, so getter and setter need no object.
template <class T>
Tween MakePlain(const T& from, const T& to, float duration, std::function<void(T)> onValue) {
  // Both lambdas below hold this shared pointer, so the value lives as long as either of them. It
  // starts at from: for a tween from 0 to 10 the getter first gives 0, and after the setter has
  // stored 4 it gives 4.
  auto value = std::make_shared<T>(from);
  return MakeValue<T>([value] { return *value; },
                      [value, onValue = std::move(onValue)](T v) {
                        *value = v;
                        // An empty callback is accepted; the value is still stored and the tween
                        // runs as usual. Storing comes first, so the getter already agrees with v
                        // while the callback runs.
                        if (onValue) onValue(v);
                      },
                      to, duration);
}

// Local and world rotation differ only in the accessors chosen here; everything after the branch
// is shared. The lambdas hold tr as a raw pointer, which must be non-null (the shortcuts check it
// first) and doesn't keep the transform alive. The angles in end are a target or, when blendable,
// a turn to add.
Tween MakeEuler(Transform* tr, bool local, const Vector3& end, float duration, RotateMode mode,
                bool blendable) {
  std::function<Quaternion()> get;
  std::function<void(const Quaternion&)> set;
  if (local) {
    get = [tr] { return tr->localRotation(); };
    set = [tr](const Quaternion& q) { tr->set_localRotation(q); };
  } else {
    get = [tr] { return tr->rotation(); };
    set = [tr](const Quaternion& q) { tr->set_rotation(q); };
  }
  auto t = std::make_shared<detail::EulerRotationTweener>(std::move(get), std::move(set), end, duration, mode,
                                                          blendable);
  t->target = Ref<Object>(tr);
  return Register(std::move(t));
}

// Builds punches and shakes for all three transform properties. The value of what picks the
// property: 1 is rotation, 2 is scale, and anything else falls through to position. All three work
// on the local property, so the offset is relative to the parent.
Tween MakeOffset(detail::OffsetTweener::Law law, Transform* tr, int what, const Vector3& strength,
                 float duration, int vibrato, float elasticity, bool fadeOut, bool blendable, bool snapping) {
  std::shared_ptr<detail::OffsetTweener> t;
  if (what == 1) {
    // Spelling out the std::function types selects the constructor that takes quaternion
    // accessors; the other two branches select the Vector3 one in the same way. Here strength is
    // in Euler degrees, while for position and scale it is in the units of the property.
    t = std::make_shared<detail::OffsetTweener>(
        law, std::function<Quaternion()>([tr] { return tr->localRotation(); }),
        std::function<void(const Quaternion&)>([tr](const Quaternion& q) { tr->set_localRotation(q); }),
        strength, duration, vibrato, elasticity, fadeOut, blendable);
  } else if (what == 2) {
    t = std::make_shared<detail::OffsetTweener>(
        law, std::function<Vector3()>([tr] { return tr->localScale(); }),
        std::function<void(const Vector3&)>([tr](const Vector3& v) { tr->set_localScale(v); }), strength,
        duration, vibrato, elasticity, fadeOut, blendable);
  } else {
    t = std::make_shared<detail::OffsetTweener>(
        law, std::function<Vector3()>([tr] { return tr->localPosition(); }),
        std::function<void(const Vector3&)>([tr](const Vector3& v) { tr->set_localPosition(v); }), strength,
        duration, vibrato, elasticity, fadeOut, blendable);
  }
  t->target = Ref<Object>(tr);
  // Set directly on the tweener while it is still private to this function, so the manager never
  // receives it half configured.
  t->snapping = snapping;
  return Register(std::move(t));
}

// These values must stay in step with the literal 1 and 2 tested in MakeOffset. kPosition is not
// tested there; it works by reaching the final else, as would any new constant added without its
// own branch.
constexpr int kPosition = 0, kRotation = 1, kScale = 2;

// Follows the pattern of MakeEuler, with position accessors chosen by local. Jump and LocalJump
// are the two callers, and both have ruled out a null transform by then.
Tween MakeJump(Transform* tr, bool local, const Vector3& end, float power, int jumps, float duration,
               bool snapping) {
  std::function<Vector3()> get;
  std::function<void(const Vector3&)> set;
  if (local) {
    get = [tr] { return tr->localPosition(); };
    set = [tr](const Vector3& v) { tr->set_localPosition(v); };
  } else {
    get = [tr] { return tr->position(); };
    set = [tr](const Vector3& v) { tr->set_position(v); };
  }
  auto t = std::make_shared<detail::JumpTweener>(std::move(get), std::move(set), end, power, jumps, duration);
  t->target = Ref<Object>(tr);
  t->snapping = snapping;
  return Register(std::move(t));
}

// One axis of a vector property, so tweens of different axes leave each other alone.
template <class Get, class Set>
Tween MakeAxis(Transform* tr, int axis, float end, float duration, bool snapping, Get get, Set set) {
  // The tween itself is a plain float tween over one component, so its start and end are single
  // numbers. The accessors are copied into the lambdas, which lets them outlive this call.
  Tween t = MakeValue<float>([tr, axis, get] { return get(tr)[axis]; },
                             [tr, axis, get, set](float v) {
                               // The whole vector is read again at every write, not once at the
                               // start. If the position is now (1, 2, 3) and this tween writes 4
                               // on axis 0, the result is (4, 2, 3), with whatever y and z other
                               // tweens have just set. A vector saved at the start would undo
                               // their work.
                               Vector3 p = get(tr);
                               p[axis] = v;
                               set(tr, p);
                             },
                             end, duration, tr);
  // MakeValue has no snapping parameter, so the option is applied through the handle after the
  // tween is registered.
  t.SetSnapping(snapping);
  return t;
}

// These six wrappers give the Transform accessors the free-function shape that MakeAxis calls,
// get(tr) and set(tr, p), so one template serves world position, local position and local scale.
Vector3 WorldPosition(Transform* t) { return t->position(); }
void SetWorldPosition(Transform* t, const Vector3& v) { t->set_position(v); }
Vector3 LocalPosition(Transform* t) { return t->localPosition(); }
void SetLocalPosition(Transform* t, const Vector3& v) { t->set_localPosition(v); }
Vector3 LocalScale(Transform* t) { return t->localScale(); }
void SetLocalScale(Transform* t, const Vector3& v) { t->set_localScale(v); }

// Runs an action on each matching tween of the current manager. The matches are gathered into a
// list of its own before the first action runs, so an action that changes the manager's tweens,
// such as a kill, doesn't disturb the loop. The result counts matches, not changes: pausing three
// tweens of which one was already paused still returns 3.
template <class F>
int ForEach(const std::function<bool(const TweenCore&)>& match, F&& action) {
  auto list = TweenManager::Current().Collect(match);
  for (auto& t : list) action(*t);
  return static_cast<int>(list.size());
}

// The id is copied into the predicate, so it stays valid after the caller's argument is gone. An
// empty id matches nothing; without that test, killing by an empty id would hit every tween that
// was never given one.
std::function<bool(const TweenCore&)> ById(const TweenId& id) {
  return [id](const TweenCore& t) { return !id.empty() && t.id == id; };
}
// Compares object addresses, so only the very object stored as the target matches, not one related
// to it. A null target matches nothing, which keeps tweens made without a target from being
// caught.
std::function<bool(const TweenCore&)> ByTarget(const Object* target) {
  return [target](const TweenCore& t) { return target && t.target.get() == target; };
}
std::function<bool(const TweenCore&)> Any() {
  return [](const TweenCore&) { return true; };
}

}  // namespace

// ---- any value ----

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  // No target is passed here or in the other getter and setter overloads, so the by-target
  // controls can't find these tweens until the caller sets one on the handle.
  return MakeValue<float>(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
         float duration) {
  return MakeValue<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
         float duration) {
  return MakeValue<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 endValue,
         float duration) {
  return MakeValue<Vector4>(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
  return MakeValue<Color>(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
         float duration) {
  // Rotations use their own tweener in place of ValueTweener. It takes a setter by const
  // reference, while the public signature passes the quaternion by value, so the lambda adapts one
  // to the other and owns the moved setter.
  auto t = std::make_shared<detail::QuaternionTweener>(
      std::move(getter), [s = std::move(setter)](const Quaternion& q) { s(q); }, endValue, duration);
  return Register(std::move(t));
}
Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
              float duration) {
  // The getter is copied into both lambdas and not moved, because the setter side needs it too.
  return MakeValue<float>([getter] { return getter().a; },
                          [getter, setter](float a) {
                            // Reading the current colour before each write keeps red, green and
                            // blue as other code last left them. With (1, 0.5, 0, 1) current and
                            // 0.25 as the new alpha, the setter receives (1, 0.5, 0, 0.25).
                            Color c = getter();
                            c.a = a;
                            setter(c);
                          },
                          endAlpha, duration);
}

// ---- plain values ----

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
  // In these overloads the tween owns its running value, so the caller supplies only the two ends
  // and a callback, which may be empty.
  return MakePlain<float>(from, to, duration, std::move(onValue));
}
Tween Value(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onValue) {
  return MakePlain<Vector2>(from, to, duration, std::move(onValue));
}
Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue) {
  return MakePlain<Vector3>(from, to, duration, std::move(onValue));
}
Tween Value(Color from, Color to, float duration, std::function<void(Color)> onValue) {
  return MakePlain<Color>(from, to, duration, std::move(onValue));
}

// A delayed call is a tween with nothing to animate whose completion runs the callback. It is
// therefore registered like the others, and the handle and the controls over all tweens apply to
// it as well.
Tween DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale) {
  // Zero and negative times become 0, so -2 gives a timer of no length and 1.5 stays 1.5. A NaN
  // fails the comparison and also becomes 0.
  auto t = std::make_shared<detail::TimerTweener>(seconds > 0.0f ? seconds : 0.0f);
  t->ease = Ease::Linear;
  t->ignoreTimeScale = ignoreTimeScale;
  // An empty callback leaves onComplete untouched, and the timer is still made and returned.
  if (callback) t->Callbacks().onComplete = std::move(callback);
  return Register(std::move(t));
}

// Does the work of Register by hand because the caller needs a Sequence handle, not a Tween. The
// order matters for the same reason: Add must see the pointer before it is moved out.
Sequence CreateSequence() {
  auto s = std::make_shared<detail::SequenceCore>();
  TweenManager::Current().Add(s);
  return Sequence(std::move(s));
}

// ---- transforms ----

Tween Move(Transform* transform, Vector3 endValue, float duration, bool snapping) {
  // Leaving here means no lambda ever captures a null transform and nothing reaches the manager.
  // The other transform shortcuts use the same guard, each with its own name for the log.
  if (!CheckTarget(transform, "Move")) return {};
  Tween t = MakeValue<Vector3>([transform] { return transform->position(); },
                               [transform](Vector3 v) { transform->set_position(v); }, endValue, duration,
                               transform);
  return t.SetSnapping(snapping);
}
// The single-axis shortcuts differ only in the index, 0 for x, 1 for y and 2 for z, and in the
// accessor pair they pass.
Tween MoveX(Transform* transform, float endValue, float duration, bool snapping) {
  if (!CheckTarget(transform, "MoveX")) return {};
  return MakeAxis(transform, 0, endValue, duration, snapping, WorldPosition, SetWorldPosition);
}
Tween MoveY(Transform* transform, float endValue, float duration, bool snapping) {
  if (!CheckTarget(transform, "MoveY")) return {};
  return MakeAxis(transform, 1, endValue, duration, snapping, WorldPosition, SetWorldPosition);
}
Tween MoveZ(Transform* transform, float endValue, float duration, bool snapping) {
  if (!CheckTarget(transform, "MoveZ")) return {};
  return MakeAxis(transform, 2, endValue, duration, snapping, WorldPosition, SetWorldPosition);
}
Tween LocalMove(Transform* transform, Vector3 endValue, float duration, bool snapping) {
  if (!CheckTarget(transform, "LocalMove")) return {};
  Tween t = MakeValue<Vector3>([transform] { return transform->localPosition(); },
                               [transform](Vector3 v) { transform->set_localPosition(v); }, endValue,
                               duration, transform);
  return t.SetSnapping(snapping);
}
// The local accessors make both the reading and the writing relative to the parent. Mixing a local
// getter with a world setter would make the value jump at the first write.
Tween LocalMoveX(Transform* transform, float endValue, float duration, bool snapping) {
  if (!CheckTarget(transform, "LocalMoveX")) return {};
  return MakeAxis(transform, 0, endValue, duration, snapping, LocalPosition, SetLocalPosition);
}
Tween LocalMoveY(Transform* transform, float endValue, float duration, bool snapping) {
  if (!CheckTarget(transform, "LocalMoveY")) return {};
  return MakeAxis(transform, 1, endValue, duration, snapping, LocalPosition, SetLocalPosition);
}
Tween LocalMoveZ(Transform* transform, float endValue, float duration, bool snapping) {
  if (!CheckTarget(transform, "LocalMoveZ")) return {};
  return MakeAxis(transform, 2, endValue, duration, snapping, LocalPosition, SetLocalPosition);
}

// The false after the transform selects the world accessors, and the last one makes endEuler a
// rotation to reach, not one to add.
Tween Rotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
  if (!CheckTarget(transform, "Rotate")) return {};
  return MakeEuler(transform, false, endEuler, duration, mode, false);
}
Tween RotateQuaternion(Transform* transform, Quaternion endValue, float duration) {
  if (!CheckTarget(transform, "RotateQuaternion")) return {};
  // The quaternion end value leads to the overload of To that interpolates spherically, so no
  // Euler angles or rotate mode are involved.
  Tween t = To([transform] { return transform->rotation(); },
               [transform](Quaternion q) { transform->set_rotation(q); }, endValue, duration);
  // To knows nothing of the transform, so the target is attached afterwards. Without this step
  // KillTarget and the other by-target controls would miss the tween.
  return t.SetTarget(transform);
}
Tween LocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
  if (!CheckTarget(transform, "LocalRotate")) return {};
  return MakeEuler(transform, true, endEuler, duration, mode, false);
}
// Same route as RotateQuaternion, including the target set at the end, but through the local
// rotation.
Tween LocalRotateQuaternion(Transform* transform, Quaternion endValue, float duration) {
  if (!CheckTarget(transform, "LocalRotateQuaternion")) return {};
  Tween t = To([transform] { return transform->localRotation(); },
               [transform](Quaternion q) { transform->set_localRotation(q); }, endValue, duration);
  return t.SetTarget(transform);
}

Tween Scale(Transform* transform, Vector3 endValue, float duration) {
  if (!CheckTarget(transform, "Scale")) return {};
  return MakeValue<Vector3>([transform] { return transform->localScale(); },
                            [transform](Vector3 v) { transform->set_localScale(v); }, endValue, duration,
                            transform);
}
// Spreads one number over the three axes, so 0.5 becomes (0.5, 0.5, 0.5). The null check is left
// to the Vector3 overload, which logs under the same name.
Tween Scale(Transform* transform, float endValue, float duration) {
  return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}
// Scale tweens offer no snapping, so the per-axis ones pass false for it.
Tween ScaleX(Transform* transform, float endValue, float duration) {
  if (!CheckTarget(transform, "ScaleX")) return {};
  return MakeAxis(transform, 0, endValue, duration, false, LocalScale, SetLocalScale);
}
Tween ScaleY(Transform* transform, float endValue, float duration) {
  if (!CheckTarget(transform, "ScaleY")) return {};
  return MakeAxis(transform, 1, endValue, duration, false, LocalScale, SetLocalScale);
}
Tween ScaleZ(Transform* transform, float endValue, float duration) {
  if (!CheckTarget(transform, "ScaleZ")) return {};
  return MakeAxis(transform, 2, endValue, duration, false, LocalScale, SetLocalScale);
}

Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity,
                    bool snapping) {
  if (!CheckTarget(transform, "PunchPosition")) return {};
  // The three flags at the end are fadeOut, blendable and snapping, in that order. Punches always
  // fade out; only the position punch lets the caller choose snapping.
  return MakeOffset(detail::OffsetTweener::Law::Punch, transform, kPosition, punch, duration, vibrato,
                    elasticity, true, false, snapping);
}
Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!CheckTarget(transform, "PunchRotation")) return {};
  return MakeOffset(detail::OffsetTweener::Law::Punch, transform, kRotation, punch, duration, vibrato,
                    elasticity, true, false, false);
}
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!CheckTarget(transform, "PunchScale")) return {};
  return MakeOffset(detail::OffsetTweener::Law::Punch, transform, kScale, punch, duration, vibrato,
                    elasticity, true, false, false);
}
Tween BlendablePunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato,
                             float elasticity) {
  if (!CheckTarget(transform, "BlendablePunchRotation")) return {};
  // Differs from PunchRotation only in the second flag, blendable.
  return MakeOffset(detail::OffsetTweener::Law::Punch, transform, kRotation, punch, duration, vibrato,
                    elasticity, true, true, false);
}
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato, bool snapping,
                    bool fadeOut) {
  if (!CheckTarget(transform, "ShakePosition")) return {};
  // Shakes have no elasticity parameter, so a fixed 1.0 fills that slot, and fadeOut comes from
  // the caller, unlike in the punches.
  return MakeOffset(detail::OffsetTweener::Law::Shake, transform, kPosition, strength, duration, vibrato,
                    1.0f, fadeOut, false, snapping);
}
// Only this overload has a default strength, so a call with just a transform and a duration lands
// here and shakes by 1 on each axis. A strength of 2 is passed on as (2, 2, 2), and the Vector3
// overload does the null check.
Tween ShakePosition(Transform* transform, float duration, float strength, int vibrato, bool snapping,
                    bool fadeOut) {
  return ShakePosition(transform, duration, Vector3(strength, strength, strength), vibrato, snapping,
                       fadeOut);
}
// The strength has no default here, nor in ShakeScale, so callers must give it for each axis.
// Snapping is fixed to false in both.
Tween ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato, bool fadeOut) {
  if (!CheckTarget(transform, "ShakeRotation")) return {};
  return MakeOffset(detail::OffsetTweener::Law::Shake, transform, kRotation, strength, duration, vibrato,
                    1.0f, fadeOut, false, false);
}
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato, bool fadeOut) {
  if (!CheckTarget(transform, "ShakeScale")) return {};
  return MakeOffset(detail::OffsetTweener::Law::Shake, transform, kScale, strength, duration, vibrato, 1.0f,
                    fadeOut, false, false);
}

// Jumps go through MakeJump, whose second argument chooses the space: false here for world, true
// in LocalJump. It decides how endValue is read as well as which position is written.
Tween Jump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration,
           bool snapping) {
  if (!CheckTarget(transform, "Jump")) return {};
  return MakeJump(transform, false, endValue, jumpPower, numJumps, duration, snapping);
}
Tween LocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration,
                bool snapping) {
  if (!CheckTarget(transform, "LocalJump")) return {};
  return MakeJump(transform, true, endValue, jumpPower, numJumps, duration, snapping);
}

// The final true passed to MakeValue makes byValue a change, not a destination: from x = 1, a
// byValue of 2 on x ends at 3 if nothing else moves the object. Two such tweens on one transform
// add up, where two Move tweens would overwrite each other.
Tween BlendableMoveBy(Transform* transform, Vector3 byValue, float duration, bool snapping) {
  if (!CheckTarget(transform, "BlendableMoveBy")) return {};
  Tween t = MakeValue<Vector3>([transform] { return transform->position(); },
                               [transform](Vector3 v) { transform->set_position(v); }, byValue, duration,
                               transform, true);
  return t.SetSnapping(snapping);
}
Tween BlendableLocalMoveBy(Transform* transform, Vector3 byValue, float duration, bool snapping) {
  if (!CheckTarget(transform, "BlendableLocalMoveBy")) return {};
  Tween t = MakeValue<Vector3>([transform] { return transform->localPosition(); },
                               [transform](Vector3 v) { transform->set_localPosition(v); }, byValue, duration,
                               transform, true);
  return t.SetSnapping(snapping);
}
Tween BlendableRotateBy(Transform* transform, Vector3 byEuler, float duration) {
  if (!CheckTarget(transform, "BlendableRotateBy")) return {};
  // The mode is fixed to match the accessors: world rotation with turns about the world axes here,
  // local rotation with LocalAxisAdd in BlendableLocalRotateBy. Change the two together.
  return MakeEuler(transform, false, byEuler, duration, RotateMode::WorldAxisAdd, true);
}
Tween BlendableLocalRotateBy(Transform* transform, Vector3 byEuler, float duration) {
  if (!CheckTarget(transform, "BlendableLocalRotateBy")) return {};
  return MakeEuler(transform, true, byEuler, duration, RotateMode::LocalAxisAdd, true);
}
// Uses the same Vector3 tweener as the blendable moves, so byValue is added and not multiplied: a
// scale of 1 changed by 0.5 ends at 1.5.
Tween BlendableScaleBy(Transform* transform, Vector3 byValue, float duration) {
  if (!CheckTarget(transform, "BlendableScaleBy")) return {};
  return MakeValue<Vector3>([transform] { return transform->localScale(); },
                            [transform](Vector3 v) { transform->set_localScale(v); }, byValue, duration,
                            transform, true);
}

// ---- controls ----

int Kill(const TweenId& id, bool complete) {
  // Like the other controls, this reaches only what the current manager holds. Sequences are added
  // to the same manager, so one with this id is matched too.
  return ForEach(ById(id), [complete](TweenCore& t) { t.Kill(complete); });
}
// The Kill template in the header forwards here for typed object pointers. A null target kills
// nothing and returns 0.
int KillTarget(const Object* target, bool complete) {
  return ForEach(ByTarget(target), [complete](TweenCore& t) { t.Kill(complete); });
}
int KillAll(bool complete) {
  return ForEach(Any(), [complete](TweenCore& t) { t.Kill(complete); });
}
int Complete(const TweenId& id) {
  return ForEach(ById(id), [](TweenCore& t) { t.Complete(); });
}
int CompleteTarget(const Object* target) {
  return ForEach(ByTarget(target), [](TweenCore& t) { t.Complete(); });
}
int Pause(const TweenId& id) {
  return ForEach(ById(id), [](TweenCore& t) { t.Pause(); });
}
int Play(const TweenId& id) {
  return ForEach(ById(id), [](TweenCore& t) { t.Play(); });
}
// The delay choice is handed on to each match unchanged, as it is in Rewind.
int Restart(const TweenId& id, bool includeDelay) {
  return ForEach(ById(id), [includeDelay](TweenCore& t) { t.Restart(includeDelay); });
}
int Rewind(const TweenId& id, bool includeDelay) {
  return ForEach(ById(id), [includeDelay](TweenCore& t) { t.Rewind(includeDelay); });
}
int PauseTarget(const Object* target) {
  return ForEach(ByTarget(target), [](TweenCore& t) { t.Pause(); });
}
int PlayTarget(const Object* target) {
  return ForEach(ByTarget(target), [](TweenCore& t) { t.Play(); });
}
// Tweens already paused are matched as well, so the result is the number of tweens held, not the
// number that were running.
int PauseAll() {
  return ForEach(Any(), [](TweenCore& t) { t.Pause(); });
}
int PlayAll() {
  return ForEach(Any(), [](TweenCore& t) { t.Play(); });
}

// With alsoCheckIfPlaying off, a paused tween still counts; with it on, at least one match must be
// playing. The lambda refers to match and the flag by reference, which holds because both outlive
// the Collect call.
bool IsTweening(const TweenId& id, bool alsoCheckIfPlaying) {
  auto match = ById(id);
  return !TweenManager::Current()
              .Collect([&](const TweenCore& t) { return match(t) && (!alsoCheckIfPlaying || t.playing); })
              .empty();
}
// ByTarget rejects null, so asking about a null target gives false even while tweens without a
// target exist.
bool IsTweeningTarget(const Object* target, bool alsoCheckIfPlaying) {
  auto match = ByTarget(target);
  return !TweenManager::Current()
              .Collect([&](const TweenCore& t) { return match(t) && (!alsoCheckIfPlaying || t.playing); })
              .empty();
}

// The handles are built from the collected pointers, so they control the tweens already running
// and register nothing new. The vector is a snapshot: tweens made later don't appear in it. An
// empty id gives an empty vector.
std::vector<Tween> TweensById(const TweenId& id) {
  std::vector<Tween> out;
  for (auto& t : TweenManager::Current().Collect(ById(id))) out.emplace_back(t);
  return out;
}
std::vector<Tween> TweensByTarget(const Object* target) {
  std::vector<Tween> out;
  for (auto& t : TweenManager::Current().Collect(ByTarget(target))) out.emplace_back(t);
  return out;
}

// Both totals come from the manager's own counts, without building a list through Collect.
int TotalActiveTweens() { return TweenManager::Current().activeCount(); }
int TotalPlayingTweens() { return TweenManager::Current().playingCount(); }

}  // namespace engine::Tweens
