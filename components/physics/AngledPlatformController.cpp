// The weight-driven tilt.
#include "components/physics/AngledPlatformController.h"

#include <algorithm>
#include <cmath>

#include "core/utilities/PhysicsUtilityZyr.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {

// Picks the body that counts for a collision, or null when the object's layer is outside the mask.
// Enter and exit both use it, so the body listed on contact is the one looked up on release.
engine::Rigidbody* BodyOf(const engine::Collision& collision, engine::LayerMask mask) {
  engine::GameObject* go = collision.gameObject();
  if (!go || !PhysicsUtilityZyr::IsInLayerMask(go, mask)) return nullptr;
  engine::Collider* c = collision.collider();
  return c ? c->GetComponentInParent<engine::Rigidbody>() : go->GetComponent<engine::Rigidbody>();
}

}  // namespace

void AngledPlatformController::Reset() {
  MyRigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void AngledPlatformController::OnCollisionEnter(const engine::Collision& collision) {
  // Duplicates are kept on purpose: a body entered twice is listed twice, and its mass then counts
  // twice in the moment.
  if (engine::Rigidbody* body = BodyOf(collision, LayerMask)) RigidbodyList.emplace_back(body);
}

void AngledPlatformController::OnCollisionExit(const engine::Collision& collision) {
  engine::Rigidbody* body = BodyOf(collision, LayerMask);
  if (!body) return;
  auto it = std::find_if(RigidbodyList.begin(), RigidbodyList.end(),
                         [body](const auto& r) { return r.get() == body; });
  if (it != RigidbodyList.end()) RigidbodyList.erase(it);
}

void AngledPlatformController::FixedUpdate() {
  // Bodies destroyed while they lay on the platform leave no exit callback behind.
  std::erase_if(RigidbodyList, [](const auto& r) { return !r; });
  // With nothing listed the platform holds its angle; it does not swing back to level.
  if (RigidbodyList.empty() || !MyRigidbody) return;
  // Brings the angle into a signed range, so that 350 becomes -10 and can be compared with a
  // negative lower limit.
  float a = MyRigidbody->rotation().eulerAngles().z;
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  const float px = MyRigidbody->position().x;
  float moment = 0;
  // A body on the +x side gives a negative moment, and a negative turn lowers that side: mass 2 at
  // 3 units to the right adds 2 * -3 = -6.
  for (const auto& body : RigidbodyList) moment += body->mass() * (px - body->position().x);
  // Only the upper limit scales the fraction, for tilts to both sides; the zero test avoids a
  // division by zero.
  const float t = AngleLimits.y != 0 ? std::clamp(std::fabs(a) / AngleLimits.y, 0.0f, 1.0f) : 0.0f;
  const float s = RotationCurve ? RotationCurve->Evaluate(t) : 0.0f;
  // With a = 22.5, s = 0.5, a moment of -6, a step of 0.02 and a factor of 0.5, the turn is -0.03,
  // so next is 22.47.
  const float next = std::clamp(a + s * moment * engine::Time::fixedDeltaTime() * RotationFactor,
                                AngleLimits.x, AngleLimits.y);
  MyRigidbody->MoveRotation(engine::Quaternion::Euler(0, 0, next));
}

ENGINE_REGISTER_TYPE(AngledPlatformController) {
  using T = AngledPlatformController;
  type.Base<engine::Behaviour>();
  type.Field("LayerMask", &T::LayerMask);
  type.Field("MyRigidbody", &T::MyRigidbody);
  type.Field("RigidbodyList", &T::RigidbodyList);
  type.Field("AngleLimits", &T::AngleLimits);
  type.Field("RotationFactor", &T::RotationFactor);
  type.Field("RotationCurve", &T::RotationCurve);
  type.Reset(&T::Reset);
}
