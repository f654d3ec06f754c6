// The hard-hit detector.
#include "components/relays/RigidbodyCollisionTracker.h"

#include "engine/reflect/TypeRegistry.h"

// Lets a collision start through only if the watched body is fast at that moment, then raises a
// wired event. The collision report itself is not read: the decision rests on the velocities of
// the referenced body.
void RigidbodyCollisionTracker::Reset() {
  MyRigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void RigidbodyCollisionTracker::OnCollisionEnter(const engine::Collision&) {
  engine::Rigidbody* body = MyRigidbody.get();
  if (!body) return;
  // Squared lengths are compared with squared thresholds, which needs no square root: at 0.1, a
  // speed of 0.2 gives 0.04 > 0.01 and passes. Squaring drops the sign, so -0.1 acts like 0.1.
  const bool fast =
      body->velocity().sqrMagnitude() > VelocityThreshold * VelocityThreshold ||
      body->angularVelocity().sqrMagnitude() > AngularVelocityThreshold * AngularVelocityThreshold;
  if (fast) OnCollisionAboveThreshold.Invoke();
}

ENGINE_REGISTER_TYPE(RigidbodyCollisionTracker) {
  type.Base<engine::Behaviour>();
  type.Reset(&RigidbodyCollisionTracker::Reset);
  type.Field("MyRigidbody", &RigidbodyCollisionTracker::MyRigidbody);
  type.Field("VelocityThreshold", &RigidbodyCollisionTracker::VelocityThreshold);
  type.Field("AngularVelocityThreshold", &RigidbodyCollisionTracker::AngularVelocityThreshold);
  type.Field("OnCollisionAboveThreshold", &RigidbodyCollisionTracker::OnCollisionAboveThreshold);
}
