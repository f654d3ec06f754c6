// Ballistic aim, sampled flight path and launch.
#include "components/physics/Projectile.h"

#include <array>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Time.h"

// Aims a body at a target, samples the flight it would take and launches it. SolveBallisticArc
// feeds both aim overloads, which turn the chosen velocity into a rotation; FireToPosition gives
// that rotation to the body and hands over to Fire. Fire stores the launch pose in _isFired,
// _firedPosition and _firedRotation, and the instance path methods read it back, so the curve
// stays where the shot began while the body moves on. Those methods settle start, rotation and
// step count, then leave the sampling to the static GetPath.
int Projectile::SolveBallisticArc(engine::Vector3 proj_pos, float proj_speed, engine::Vector3 target,
                                  float gravity, engine::Vector3& s0, engine::Vector3& s1) {
  s0 = s1 = engine::Vector3::zero();
  const engine::Vector3 d = target - proj_pos;
  const engine::Vector3 h(d.x, 0.0f, d.z);
  const double x = h.magnitude();
  const double y = d.y;
  const double v = proj_speed;
  const double g = gravity;
  const double v2 = v * v;
  // Negative when the speed cannot reach the target. With v = 10, g = 10 and a target 8 away at
  // equal height it is 10000 − 6400 = 3600, so r = 60 and the angles are atan2(40, 80) ≈ 26.6° and
  // atan2(160, 80) ≈ 63.4°.
  const double discriminant = v2 * v2 - g * (g * x * x + 2.0 * y * v2);
  if (discriminant < 0.0) return 0;
  const double r = std::sqrt(discriminant);
  const double low = std::atan2(v2 - r, g * x);
  const double high = std::atan2(v2 + r, g * x);
  const engine::Vector3 u = h.normalized();
  auto velocity = [&](double angle) {
    return u * static_cast<float>(std::cos(angle) * v) +
           engine::Vector3::up() * static_cast<float>(std::sin(angle) * v);
  };
  s0 = velocity(low);
  // The two angles meet at the edge of the range: with the same speed and gravity a target 10 away
  // gives a zero root and 45° twice. s1 then stays zero.
  if (low == high) return 1;
  s1 = velocity(high);
  return 2;
}

engine::Quaternion Projectile::GetRotationToFireAtPosition(engine::Vector3 sourceposition,
                                                           engine::Vector3 targetPosition, float speed,
                                                           float gravityScale, bool useSmallerAngle) {
  engine::Vector3 s0, s1;
  // World gravity points down with a negative y, while the solver wants a positive magnitude,
  // hence the sign change.
  const int n = SolveBallisticArc(sourceposition, speed, targetPosition,
                                  -engine::Physics::gravity().y * gravityScale, s0, s1);
  if (n <= 0) return engine::Quaternion::identity();
  // With one solution s1 is zero and has no direction to look along, so s0 is taken whatever
  // useSmallerAngle says.
  return engine::Quaternion::LookRotation(n == 1 || useSmallerAngle ? s0 : s1, engine::Vector3::up());
}

engine::Quaternion Projectile::GetRotationToFireAtPosition(engine::Vector3 targetPosition) const {
  if (!Rigidbody) return engine::Quaternion::identity();
  return GetRotationToFireAtPosition(Rigidbody->position(), targetPosition, Speed, GravityScale,
                                     UseSmallerAngle);
}

std::vector<engine::Vector3> Projectile::GetPath(bool useSphereOverlap, engine::Vector3 position,
                                                 engine::Quaternion rotation, float speed, float time,
                                                 int stepCount, float sphereRadius, int mask,
                                                 float gravityScale) {
  std::vector<engine::Vector3> path;
  // Also keeps the division by stepCount below from meeting zero.
  if (stepCount <= 0) return path;
  if (stepCount > kMaxPathSteps) stepCount = kMaxPathSteps;
  path.reserve(static_cast<std::size_t>(stepCount));
  const engine::Vector3 v = (rotation * engine::Vector3::forward()) * speed;
  // The ½ of ½·g·t² is folded in here, so the loop only multiplies by t².
  const engine::Vector3 a = engine::Physics::gravity() * (0.5f * gravityScale);
  // The points start at t = 0 and end one step short of time: 10 s in 500 steps gives 0.02 s
  // spacing and a last point at 9.98 s.
  const float step = time / static_cast<float>(stepCount);
  std::array<engine::Collider*, 1> overlap{};  // one buffer for every point
  std::array<engine::RaycastHit, 1> cast{};
  for (int k = 0; k < stepCount; ++k) {
    const float t = static_cast<float>(k) * step;
    const engine::Vector3 p = position + v * t + a * (t * t);
    // Stored before the test, so the point that touches something is still part of the path.
    path.push_back(p);
    if (useSphereOverlap) {
      // The start point is tested too, so a launch from inside a collider of the mask returns that
      // single point.
      if (engine::Physics::OverlapSphereNonAlloc(p, sphereRadius, overlap, mask) > 0) break;
    } else if (k > 0) {
      const engine::Vector3 from = path[path.size() - 2];
      const engine::Vector3 d = p - from;
      const float distance = d.magnitude();
      // Two equal points, as with no speed and no gravity, give the cast no direction, so the
      // segment is skipped.
      if (distance > 0.0f &&
          engine::Physics::SphereCastNonAlloc(engine::Ray(from, d), sphereRadius, cast, distance, mask) > 0)
        break;
    }
  }
  return path;
}

std::vector<engine::Vector3> Projectile::GetPath() {
  if (!Rigidbody) return {};
  // After a launch the stored rotation is used, because the body's own may change in flight.
  return GetPathForRotation(_isFired ? _firedRotation : Rigidbody->rotation());
}

std::vector<engine::Vector3> Projectile::GetPathForRotation(engine::Quaternion rotation) {
  if (!Rigidbody) return {};
  const float fixedStep = engine::Time::fixedDeltaTime();
  // The raised value is written back to the public field, so it shows up as the component's
  // setting from then on.
  if (GizmoStepTime < fixedStep) GizmoStepTime = fixedStep;
  // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
  if (!(GizmoStepTime > 0.0f)) return {};
  const engine::Vector3 start = _isFired ? _firedPosition : Rigidbody->position();
  // A span of a whole number of steps gives that many points, whatever the rounding of the two floats.
  const double steps = std::ceil(static_cast<double>(GizmoTime) / GizmoStepTime - 1e-4);
  // With the defaults, 10 / 0.02f lands slightly above 500, and without the small subtraction ceil
  // would give 501.
  if (!(steps > 0.0)) return {};  // a negative or unset time span
  // Paths may be asked for repeatedly, so the flag limits the warning to one per instance.
  if (steps > kMaxPathSteps && !_warnedSteps) {
    engine::Log::Warning("Projectile - GizmoTime over GizmoStepTime asks " + std::to_string(steps) +
                             " points; " + std::to_string(kMaxPathSteps) + " are sampled",
                         this);
    _warnedSteps = true;
  }
  // The cut keeps the whole time span and widens the spacing: 1000 s at 0.02 s asks 50000 points
  // and gets 10000, 0.1 s apart.
  const int stepCount = steps > kMaxPathSteps ? kMaxPathSteps : static_cast<int>(steps);
  return GetPath(UseSphereOverlap, start, rotation, Speed, GizmoTime, stepCount, SphereRadius, CastMask,
                 GravityScale);
}

// The pose is recorded before the body is made dynamic, and the velocity is built from the
// recorded rotation, so launch and drawn path share one direction. A further call replaces the
// stored pose.
void Projectile::Fire() {
  if (!Rigidbody) return;
  _isFired = true;
  _firedPosition = Rigidbody->position();
  _firedRotation = Rigidbody->rotation();
  if (Collider) Collider->set_enabled(true);
  Rigidbody->set_isKinematic(false);
  Rigidbody->set_velocity((_firedRotation * engine::Vector3::forward()) * Speed);
}

void Projectile::FireToPosition(engine::Vector3 position) {
  if (!Rigidbody) return;
  // Must come before Fire, which reads its direction back from the body.
  Rigidbody->set_rotation(GetRotationToFireAtPosition(position));
  Fire();
}

void Projectile::FireToTestPosition() {
  if (GizmosTestTransform) FireToPosition(GizmosTestTransform->position());
}

void Projectile::Reset() { Rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>()); }

void Projectile::OnDrawGizmos() {
  if (!DrawGizmos || !Rigidbody) return;
  auto drawPath = [](const std::vector<engine::Vector3>& path) {
    // Counting from 1 and looking back draws nothing for an empty or one-point path and avoids an
    // unsigned size() − 1.
    for (std::size_t i = 1; i < path.size(); ++i) engine::Gizmos::DrawLine(path[i - 1], path[i]);
  };
  engine::Gizmos::set_color(GizmoColor);
  drawPath(GetPath());
  if (GizmoDrawPathFromTestTransform && GizmosTestTransform) {
    const engine::Quaternion aim = GetRotationToFireAtPosition(GizmosTestTransform->position());
    engine::Gizmos::set_color(GizmosTestTransformPathColor);
    drawPath(GetPathForRotation(aim));
    engine::Gizmos::set_color(GizmoColorTestDirection);
    engine::Gizmos::DrawLine(Rigidbody->position(), Rigidbody->position() + aim * engine::Vector3::forward());
  }
}

ENGINE_REGISTER_TYPE(Projectile) {
  using C = Projectile;
  type.Base<engine::Behaviour>();
  type.Field("Rigidbody", &C::Rigidbody);
  type.Field("Collider", &C::Collider);
  type.Field("UseSmallerAngle", &C::UseSmallerAngle);
  type.Field("Speed", &C::Speed);
  type.Field("GravityScale", &C::GravityScale);
  type.Field("SphereRadius", &C::SphereRadius);
  type.Field("CastMask", &C::CastMask);
  type.Field("_isFired", &C::_isFired);
  type.Field("_firedPosition", &C::_firedPosition);
  type.Field("_firedRotation", &C::_firedRotation);
  type.Field("UseSphereOverlap", &C::UseSphereOverlap);
  type.Field("DrawGizmos", &C::DrawGizmos);
  type.Field("GizmoTime", &C::GizmoTime);
  type.Field("GizmoStepTime", &C::GizmoStepTime);
  type.Field("GizmoColor", &C::GizmoColor);
  type.Field("GizmosTestTransformPathColor", &C::GizmosTestTransformPathColor);
  type.Field("GizmoColorTestDirection", &C::GizmoColorTestDirection);
  type.Field("GizmosTestTransform", &C::GizmosTestTransform);
  type.Field("GizmoDrawPathFromTestTransform", &C::GizmoDrawPathFromTestTransform);
  type.Method("Fire", &C::Fire);
  type.Method("FireToPosition", &C::FireToPosition);
  type.Method("FireToTestPosition", &C::FireToTestPosition);
  type.Reset(&C::Reset);
}
