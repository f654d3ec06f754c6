// Clock and height placement of the one-shot bob.
#include "components/procedural/ChangeYByTime.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Moves the target's height along a repeating curve until MaxCurveTime has passed, then puts it
// back at the height taken on enable. Update advances the clock, turns the time within the current
// cycle into an offset between the two limits, and hands the resulting height to SetHeight, which
// does nothing without a target.
void ChangeYByTime::Reset() { MyTransform = engine::Ref<engine::Transform>(transform()); }

void ChangeYByTime::OnEnable() {
  if (MyTransform) StartY = MyTransform->position().y;
}

void ChangeYByTime::Update() {
  if (!CanUpdate || Lifetime > MaxCurveTime) return;
  Lifetime += engine::Time::deltaTime();
  // Reached in just one frame, which lands exactly on StartY; after it the guard at the top leaves
  // the height alone.
  if (Lifetime > MaxCurveTime) {
    SetHeight(StartY);
    return;
  }
  float u = 0.0f;
  if (CurveTime > 0.0f) {
    // Lifetime 2.5 with CurveTime 2 wraps to 0.5, so u = 0.25.
    u = engine::Mathf::Repeat(Lifetime, CurveTime) / CurveTime;
  } else if (!_warnedCurveTime) {
    _warnedCurveTime = true;
    engine::Log::Warning("ChangeYByTime on '" + gameObject()->name() +
                             "' needs a CurveTime above 0; it holds the curve's start.",
                         this);
  }
  // Without a curve k is 0, which holds the height at MinYOffset above StartY.
  const float k = YCurve ? YCurve->Evaluate(u) : 0.0f;
  SetHeight(StartY + engine::Mathf::Lerp(MinYOffset, MaxYOffset, k));
}

void ChangeYByTime::SetHeight(float y) const {
  if (!MyTransform) return;
  engine::Vector3 p = MyTransform->position();
  p.y = y;
  MyTransform->set_position(p);
}

ENGINE_REGISTER_TYPE(ChangeYByTime) {
  using C = ChangeYByTime;
  type.Base<engine::Behaviour>();
  type.Field("CanUpdate", &C::CanUpdate);
  type.Field("MaxYOffset", &C::MaxYOffset);
  type.Field("MinYOffset", &C::MinYOffset);
  type.Field("StartY", &C::StartY);
  type.Field("YCurve", &C::YCurve);
  type.Field("CurveTime", &C::CurveTime);
  type.Field("MaxCurveTime", &C::MaxCurveTime);
  type.Field("Lifetime", &C::Lifetime);
  type.Field("MyTransform", &C::MyTransform);
  type.Reset(&C::Reset);
}
