// The transform and body effects.
#include "components/effects/TransformEffects.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace transform_effects {

// Applies one-shot changes to transforms and rigid bodies, each made directly inside the call that
// asks for it. The random rotations share two steps: a quaternion is drawn or picked from a list,
// then written in local or world space. A missing single target gives a warning and no change,
// whereas missing entries in a list of transforms are passed over silently. Nothing is remembered
// between calls, so each execution draws afresh.
engine::Quaternion Draw(bool uniform, const engine::Vector3& min, const engine::Vector3& max) {
  if (uniform) return engine::Random::rotationUniform();
  // Separate statements fix the order of the draws as x, y, z. C++ leaves the evaluation order of
  // function arguments open, so drawing inside the `Euler` call could give different rotations for
  // the same random sequence.
  const float x = engine::Random::Range(min.x, max.x);
  const float y = engine::Random::Range(min.y, max.y);
  const float z = engine::Random::Range(min.z, max.z);
  return engine::Quaternion::Euler(x, y, z);
}

}  // namespace transform_effects

namespace {

// Writes `q` relative to the parent when `local` is set, otherwise in world space. `t` must not be
// null; the callers check it first.
void Apply(engine::Transform* t, const engine::Quaternion& q, bool local) {
  if (local)
    t->set_localRotation(q);
  else
    t->set_rotation(q);
}

}  // namespace

void SetRandomRotation::Reset() { Transform = engine::Ref<engine::Transform>(transform()); }

void SetRandomRotation::OnEnable() {
  if (SetOnEnable) Execute();
}

void SetRandomRotation::Execute() {
  engine::Transform* t = Transform.get();
  // Returning before the draw means that a missing target uses up no random numbers.
  if (!t) {
    engine::Log::Warning("SetRandomRotation - no transform set on \"" + name() + "\"; nothing is turned",
                         this);
    return;
  }
  Apply(t, transform_effects::Draw(RandomUniform, RotationLimitMin, RotationLimitMax), UseLocalRotation);
}

void SetRandomRotationFromEulerListEffect::OnEnable() {
  if (ExecuteOnEnable) Execute();
}

void SetRandomRotationFromEulerListEffect::Execute() {
  engine::Transform* t = Transform.get();
  // The empty list has to be caught here, because the pick below would otherwise index a list
  // without entries. When both conditions hold, the warning names the missing transform.
  if (!t || RotationList.empty()) {
    engine::Log::Warning(std::string("SetRandomRotationFromEulerListEffect - ") +
                             (t ? "RotationList is empty" : "no transform set") + " on \"" + name() +
                             "\"; nothing is turned",
                         this);
    return;
  }
  // The index relies on the integer `Range` leaving out its upper bound: four entries give
  // Range(0, 4) and an index from 0 to 3.
  const auto index =
      static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(RotationList.size())));
  Apply(t, engine::Quaternion::Euler(RotationList[index]), IsLocal);
}

void SetRandomRotationMultipleTransforms::OnEnable() {
  if (SetOnEnable) Execute();
}

void SetRandomRotationMultipleTransforms::Execute() {
  const bool shared = UseSameRotationForAllTransforms;
  // The shared rotation is drawn once before the loop, even when the list turns out to hold no
  // live transform. Otherwise `one` is just a placeholder that is not applied.
  const engine::Quaternion one =
      shared ? transform_effects::Draw(RandomUniform, RotationLimitMin, RotationLimitMax)
             : engine::Quaternion();
  for (const engine::Ref<engine::Transform>& entry : TransformList) {
    engine::Transform* t = entry.get();
    if (!t) continue;
    // Without sharing, each live entry gets its own draw. Within Euler limits, three live
    // transforms take nine `Range` calls, against three calls in shared mode.
    Apply(t, shared ? one : transform_effects::Draw(RandomUniform, RotationLimitMin, RotationLimitMax),
          UseLocalRotation);
  }
}

void SetTransformScale::Reset() { Transform = engine::Ref<engine::Transform>(transform()); }

// Both scale commands end here, since the overload without arguments passes `CustomScale`. The
// value replaces the local scale and is not multiplied with it.
void SetTransformScale::SetScale(engine::Vector3 scale) {
  if (engine::Transform* t = Transform.get())
    t->set_localScale(scale);
  else
    engine::Log::Warning("SetTransformScale - no transform set on \"" + name() + "\"; nothing is scaled",
                         this);
}

// The zero and custom commands also pass through this method, so the check for a missing body is
// needed only here.
void SetRigidbodyVelocityEffect::SetVelocity(engine::Vector3 velocity) {
  if (engine::Rigidbody* body = Rigidbody.get())
    body->set_velocity(velocity);
  else
    engine::Log::Warning(
        "SetRigidbodyVelocityEffect - no rigid body set on \"" + name() + "\"; nothing is changed", this);
}

ENGINE_REGISTER_TYPE(SetRandomRotation) {
  using T = SetRandomRotation;
  type.Base<engine::Behaviour>();
  type.Field("SetOnEnable", &T::SetOnEnable);
  type.Field("RandomUniform", &T::RandomUniform);
  type.Field("UseLocalRotation", &T::UseLocalRotation);
  type.Field("RotationLimitMin", &T::RotationLimitMin);
  type.Field("RotationLimitMax", &T::RotationLimitMax);
  type.Field("Transform", &T::Transform);
  type.Method("Execute", &T::Execute);
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(SetRandomRotationFromEulerListEffect) {
  using T = SetRandomRotationFromEulerListEffect;
  type.Base<engine::Behaviour>();
  type.Field("Transform", &T::Transform);
  type.Field("IsLocal", &T::IsLocal);
  type.Field("ExecuteOnEnable", &T::ExecuteOnEnable);
  type.Field("RotationList", &T::RotationList);
  type.Method("Execute", &T::Execute);
}
ENGINE_REGISTER_TYPE(SetRandomRotationMultipleTransforms) {
  using T = SetRandomRotationMultipleTransforms;
  type.Base<engine::Behaviour>();
  type.Field("SetOnEnable", &T::SetOnEnable);
  type.Field("RandomUniform", &T::RandomUniform);
  type.Field("UseLocalRotation", &T::UseLocalRotation);
  type.Field("UseSameRotationForAllTransforms", &T::UseSameRotationForAllTransforms);
  type.Field("RotationLimitMin", &T::RotationLimitMin);
  type.Field("RotationLimitMax", &T::RotationLimitMax);
  type.Field("TransformList", &T::TransformList);
  type.Method("Execute", &T::Execute);
}
ENGINE_REGISTER_TYPE(SetTransformScale) {
  using T = SetTransformScale;
  type.Base<engine::Behaviour>();
  type.Field("Transform", &T::Transform);
  type.Field("CustomScale", &T::CustomScale);
  // `SetScale` is overloaded, so the casts select which version each registered name calls:
  // "SetScale" uses the stored `CustomScale`, "SetScaleValue" takes the scale as an argument.
  type.Method("SetScale", static_cast<void (T::*)()>(&T::SetScale));
  type.Method("SetScaleValue", static_cast<void (T::*)(engine::Vector3)>(&T::SetScale));
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(SetRigidbodyVelocityEffect) {
  using T = SetRigidbodyVelocityEffect;
  type.Base<engine::Behaviour>();
  type.Field("Rigidbody", &T::Rigidbody);
  type.Field("CustomVelocity", &T::CustomVelocity);
  type.Method("SetVelocityToZero", &T::SetVelocityToZero);
  type.Method("SetCustomVelocity", &T::SetCustomVelocity);
  type.Method("SetVelocity", &T::SetVelocity);
}
