// The one-body force, torque, detection-mode and constraint operations.
#include "components/physics/RigidbodyEffects.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Applies single operations to a referenced rigid body: a force, a torque, a detection mode or a
// change of constraint flags. Each effect's Reset takes the body from its own object, and Execute
// or one of the constraint methods then acts on it. The force and torque effects share Blend for
// their random range and can run themselves from OnEnable; the force effect passes through Prepare
// first, which readies body and vector for both of its entry points. With one draw per blend the
// result lies on the straight line between the two vectors.
engine::Vector3 Blend(const engine::Vector3& a, const engine::Vector3& b, bool random) {
  if (!random) return a;
  const float t = engine::Random::value();  // one draw for all three components
  return a + (b - a) * t;
}

// Lets callers leave early with a warning that names the effect type and the object, so a missing
// reference can be traced in the scene.
bool HaveBody(const engine::Ref<engine::Rigidbody>& body, const engine::Behaviour* owner, const char* type) {
  if (body) return true;
  engine::Log::Warning(std::string(type) + " - no rigid body on \"" + owner->name() + "\"; nothing is done",
                       owner);
  return false;
}

}  // namespace

engine::Vector3 RigidbodyAddForceEffect::FinalForce() const { return Blend(Force, Force2, UseRandomForce); }

void RigidbodyAddForceEffect::Reset() {
  Rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void RigidbodyAddForceEffect::OnEnable() {
  if (ExecuteInEnable) Execute();
}

// On false the force is left untouched and must not be used. The body check comes first, so a
// missing body neither dereferences the reference nor consumes a random draw.
bool RigidbodyAddForceEffect::Prepare(engine::Vector3& force) {
  if (!HaveBody(Rigidbody, this, "RigidbodyAddForceEffect")) return false;
  Rigidbody->set_isKinematic(false);
  force = FinalForce();
  // Turned after the blend, so Force and Force2 are both read in the body's local space.
  if (IsForceLocal) force = Rigidbody->transform()->TransformVector(force);
  return true;
}

void RigidbodyAddForceEffect::Execute() {
  engine::Vector3 f;
  if (Prepare(f)) Rigidbody->AddForce(f, ForceMode);
}

void RigidbodyAddForceEffect::ExecuteAt(engine::Transform* positionTransformReference) {
  // Without a reference the force goes through the centre and adds no spin of its own. With one,
  // only its position matters; its rotation does not turn the force.
  if (!positionTransformReference) {
    Execute();
    return;
  }
  engine::Vector3 f;
  if (Prepare(f)) Rigidbody->AddForceAtPosition(f, positionTransformReference->position(), ForceMode);
}

engine::Vector3 RigidbodyAddRotationTorqueEffect::FinalForce() const {
  return Blend(Force, Force2, UseRandomForce);
}

void RigidbodyAddRotationTorqueEffect::Reset() {
  Rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void RigidbodyAddRotationTorqueEffect::OnEnable() {
  if (ExecuteInEnable) Execute();
}

void RigidbodyAddRotationTorqueEffect::Execute() {
  // FinalForce is evaluated only once a body is found, so a missing one uses up no random number.
  if (HaveBody(Rigidbody, this, "RigidbodyAddRotationTorqueEffect"))
    Rigidbody->AddRelativeTorque(FinalForce(), ForceMode);
}

void RigidbodySetCollisionDetectionModeEffect::Reset() {
  Rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void RigidbodySetCollisionDetectionModeEffect::Execute() {
  // A missing body is passed over silently here, unlike in the other effects.
  if (Rigidbody) Rigidbody->set_collisionDetectionMode(Mode);
}

void RigidbodySetConstraintsEffect::Reset() {
  Rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

// XOR flips the bits of the group and keeps the rest: flags 20 (4 | 16) with group 112 become 100
// (4 | 32 | 64). A mixed group therefore stays mixed, and toggling twice restores it.
void RigidbodySetConstraintsEffect::Toggle(int group) {
  if (!HaveBody(Rigidbody, this, "RigidbodySetConstraintsEffect")) return;
  Rigidbody->set_constraints(
      static_cast<engine::RigidbodyConstraints>(static_cast<int>(Rigidbody->constraints()) ^ group));
}

void RigidbodySetConstraintsEffect::Set(int group, bool value) {
  if (!HaveBody(Rigidbody, this, "RigidbodySetConstraintsEffect")) return;
  // Starting from the current flags keeps those outside the group: clearing 14 from 126 leaves
  // 112, and setting 14 on 112 gives 126 again.
  const int flags = static_cast<int>(Rigidbody->constraints());
  Rigidbody->set_constraints(
      static_cast<engine::RigidbodyConstraints>(value ? (flags | group) : (flags & ~group)));
}

ENGINE_REGISTER_TYPE(RigidbodyAddForceEffect) {
  using T = RigidbodyAddForceEffect;
  type.Base<engine::Behaviour>();
  type.Field("Rigidbody", &T::Rigidbody);
  type.Field("Force", &T::Force);
  type.Field("UseRandomForce", &T::UseRandomForce);
  type.Field("Force2", &T::Force2);
  type.Field("ForceMode", &T::ForceMode);
  type.Field("IsForceLocal", &T::IsForceLocal);
  type.Field("ExecuteInEnable", &T::ExecuteInEnable);
  // Execute is overloaded, so the cast is needed to select the version without arguments; the one
  // taking a transform is registered through its other name, ExecuteAt.
  type.Method("Execute", static_cast<void (T::*)()>(&T::Execute));
  type.Method("ExecuteAt", &T::ExecuteAt);
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(RigidbodyAddRotationTorqueEffect) {
  using T = RigidbodyAddRotationTorqueEffect;
  type.Base<engine::Behaviour>();
  type.Field("Rigidbody", &T::Rigidbody);
  type.Field("Force", &T::Force);
  type.Field("UseRandomForce", &T::UseRandomForce);
  type.Field("Force2", &T::Force2);
  type.Field("ForceMode", &T::ForceMode);
  type.Field("ExecuteInEnable", &T::ExecuteInEnable);
  type.Method("Execute", &T::Execute);
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(RigidbodySetCollisionDetectionModeEffect) {
  using T = RigidbodySetCollisionDetectionModeEffect;
  type.Base<engine::Behaviour>();
  type.Field("Rigidbody", &T::Rigidbody);
  type.Field("Mode", &T::Mode);
  type.Method("Execute", &T::Execute);
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(RigidbodySetConstraintsEffect) {
  using T = RigidbodySetConstraintsEffect;
  type.Base<engine::Behaviour>();
  type.Field("Rigidbody", &T::Rigidbody);
  type.Method("ToggleAllConstraints", &T::ToggleAllConstraints);
  type.Method("ToggleAllRotationConstraints", &T::ToggleAllRotationConstraints);
  type.Method("ToggleAllPositionConstraints", &T::ToggleAllPositionConstraints);
  type.Method("SetAllConstraints", &T::SetAllConstraints);
  type.Method("SetAllRotationConstraints", &T::SetAllRotationConstraints);
  type.Method("SetAllPositionConstraints", &T::SetAllPositionConstraints);
  type.Reset(&T::Reset);
}
