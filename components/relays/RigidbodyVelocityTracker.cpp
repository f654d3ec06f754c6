// The speed-crossing detector.
#include "components/relays/RigidbodyVelocityTracker.h"

#include "engine/reflect/TypeRegistry.h"

// Turns a continuous speed into two edge events by comparing it each physics step with the side
// remembered in IsLower. Nothing is raised while the side stays the same.
void RigidbodyVelocityTracker::Reset() {
  MyRigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void RigidbodyVelocityTracker::FixedUpdate() {
  engine::Rigidbody* body = MyRigidbody.get();
  if (!body) return;
  const bool lower = body->velocity().sqrMagnitude() < VelocityThreshold * VelocityThreshold;
  // IsLower starts true, so a body that is already fast at its first step reports "higher", while
  // a slow one reports nothing. There is no dead band: a speed that jitters around the threshold
  // raises an event at each crossing.
  if (IsLower && !lower) {
    // The side is stored before the event, so listeners read the new one.
    IsLower = false;
    OnHigherVelocityAchieved.Invoke();
  } else if (!IsLower && lower) {
    IsLower = true;
    OnLowerVelocityAchieved.Invoke();
  }
}

ENGINE_REGISTER_TYPE(RigidbodyVelocityTracker) {
  type.Base<engine::Behaviour>();
  type.Reset(&RigidbodyVelocityTracker::Reset);
  type.Field("MyRigidbody", &RigidbodyVelocityTracker::MyRigidbody);
  type.Field("VelocityThreshold", &RigidbodyVelocityTracker::VelocityThreshold);
  type.Field("IsLower", &RigidbodyVelocityTracker::IsLower);
  type.Field("OnHigherVelocityAchieved", &RigidbodyVelocityTracker::OnHigherVelocityAchieved);
  type.Field("OnLowerVelocityAchieved", &RigidbodyVelocityTracker::OnLowerVelocityAchieved);
}
