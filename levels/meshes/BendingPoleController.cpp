// Building, bending, aiming and sampling the segmented pole.
#include "levels/meshes/BendingPoleController.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Destroy.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Templates.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// Builds a pole from copies of a template and bends it by giving each segment a fixed extra turn
// over the one before. Setup creates the segments and must run first, since the solving and
// sampling methods work on SegmentInstanceList. SetupByStartEndTransform lets GetAnglePerSegment
// search for the bend, which it does by posing the real segments with UpdateBendByAngle and
// measuring where TipPosition ends up. It then turns the root and applies the result. Update can
// repeat this every frame.
constexpr const char* kTag = "BendingPoleController - ";

// Setup can run in play mode and outside it, and each case has its own destroy call.
void DestroyObject(engine::GameObject* go) {
  if (!go) return;
  if (engine::Application::isPlaying()) {
    engine::Destroy(go);
  } else {
    engine::DestroyImmediate(go);
  }
}
}  // namespace

void BendingPoleController::Setup() {
  // All checks run before the old segments are destroyed, so a refused call leaves the existing
  // pole whole.
  std::string problem;
  if (SegmentCount < 1 || SegmentCount > kMaxSegments) {
    problem = "SegmentCount " + std::to_string(SegmentCount) + " is outside [1, " +
              std::to_string(kMaxSegments) + "]";
  } else if (!(SegmentLength > 0.0f)) {
    problem = "SegmentLength " + std::to_string(SegmentLength) + " is not above 0";
  } else if (!SegmentRootTransform || !StartTransform || !EndTransform) {
    problem = "SegmentRootTransform, StartTransform and EndTransform must be set";
  } else if (!SegmentPrefab || !SegmentPrefab->GetComponentInChildren<BendingPoleSegment>(true)) {
    problem = "SegmentPrefab must be set and carry a BendingPoleSegment";
  }
  if (!problem.empty()) {
    engine::Log::Error(std::string(kTag) + "Setup refused: " + problem + "; the pole stays as it was", this);
    return;
  }

  const Vector3 start = StartTransform->position();
  Vector3 d = Vector3::Normalize(EndTransform->position() - start);
  // Start and end at one place give no direction, so the root's forward stands in for it.
  if (d == Vector3::zero()) d = SegmentRootTransform->forward();
  for (const engine::Ref<BendingPoleSegment>& segment : SegmentInstanceList) {
    if (segment) DestroyObject(segment->gameObject());
  }
  SegmentInstanceList.clear();
  // Both references belong to the segments just removed, and they stay empty if the last copy
  // below turns out to be unusable.
  EndCollider = engine::Ref<engine::Collider>();
  EndSegmentTransform = engine::Ref<engine::Transform>();

  const int n = SegmentCount;
  const float length = SegmentLength;
  const Quaternion look = Quaternion::LookRotation(d, Vector3::up());
  for (int i = 0; i < n; ++i) {
    engine::GameObject* copy = engine::Instantiate(
        SegmentPrefab.get(), start + d * (length * static_cast<float>(i)), look, SegmentRootTransform.get());
    auto* segment = copy ? copy->GetComponentInChildren<BendingPoleSegment>(true) : nullptr;
    // A copy without the component is left out, so the list can be shorter than SegmentCount.
    if (!segment) continue;
    SegmentInstanceList.emplace_back(segment);
    segment->SetLength(length);
    engine::Collider* collider = copy->GetComponentInChildren<engine::Collider>(true);
    // The last copy is picked by its index and obeys DisableLastCollider alone;
    // DisableAllExceptLastCollider acts on the others.
    if (i == n - 1) {
      EndCollider = engine::Ref<engine::Collider>(collider);
      EndSegmentTransform = segment->EndTransform;
      if (collider && DisableLastCollider) collider->set_enabled(false);
    } else if (collider && DisableAllExceptLastCollider) {
      collider->set_enabled(false);
    }
  }
  TotalLength = length * static_cast<float>(n);
}

// Walks from start to tip and hangs each segment on the far end of the one before, so the order of
// the list matters. An angle of 3 turns the segments by 0, 3, 6 and so on degrees from the root.
// CurrentlySetAngle is left alone, which lets the solver try angles freely.
void BendingPoleController::UpdateBendByAngle(float angle) {
  if (!StartTransform) return;
  const Vector3 start = StartTransform->position();
  const Quaternion root = SegmentRootTransform ? SegmentRootTransform->rotation() : Quaternion::identity();
  engine::Transform* previous = nullptr;
  for (std::size_t i = 0; i < SegmentInstanceList.size(); ++i) {
    const BendingPoleSegment* segment = SegmentInstanceList[i].get();
    // A skipped segment adds no length, but those after it still turn by their own index.
    if (!segment || !segment->LengthTransform) continue;
    engine::Transform* part = segment->LengthTransform.get();
    // Reads the pose the previous pass has just written, so position and rotation must be set
    // before moving on.
    const Vector3 position = previous ? previous->position() + previous->forward() * SegmentLength : start;
    // Turned relative to the root, so every segment bends in the root's yz plane.
    part->SetPositionAndRotation(position,
                                 root * Quaternion::Euler(static_cast<float>(i) * angle, 0.0f, 0.0f));
    previous = part;
  }
}

Vector3 BendingPoleController::TipPosition() const {
  if (EndSegmentTransform) return EndSegmentTransform->position();
  // A template without an end mark: the far end of the last stretched part.
  for (auto it = SegmentInstanceList.rbegin(); it != SegmentInstanceList.rend(); ++it) {
    if (*it && (*it)->LengthTransform) {
      const engine::Transform* part = (*it)->LengthTransform.get();
      return part->position() + part->forward() * SegmentLength;
    }
  }
  return StartTransform ? StartTransform->position() : Vector3::zero();
}

// Bisects on the distance from start to tip, which shrinks steadily as the bend grows from 0 to
// 360/n. Turning the whole pole does not change that distance, so the root need not be aimed yet.
// s should be the start transform's position, because the trial poses begin there, and
// SegmentCount should match the segments built by Setup.
float BendingPoleController::GetAnglePerSegment(Vector3 s, Vector3 e) {
  const float target = Vector3::Distance(s, e);
  const float n = static_cast<float>(SegmentCount);
  // Twenty segments of 5 reach 100, so a target of 99.99 or more gives 0 at once, without posing
  // the segments.
  if (SegmentCount < 1 || target >= SegmentLength * n - 0.01f) return 0.0f;
  float lo = 0.0f;
  // At 360/n degrees the segments close into a regular polygon and the tip is back at the start,
  // so larger bends need no search.
  float hi = 360.0f / n;
  float b = hi * 0.5f;
  for (int i = 0; i < IterationCount; ++i) {
    UpdateBendByAngle(b);
    const float d = Vector3::Distance(s, TipPosition());
    if (std::fabs(d - target) < OkError) return b;
    // For 20 segments of 5 the first try is 9 degrees, with the tip about 63.7 away. A target of
    // 50 then moves lo to 9 and tries 13.5 next.
    if (d > target) {  // the tip is too far: more bend
      lo = b;
      b = (b + hi) * 0.5f;
    } else {
      hi = b;
      b = (b + lo) * 0.5f;
    }
  }
  return b;
}

void BendingPoleController::SetupByStartEndTransform() {
  if (SegmentInstanceList.empty() || !StartTransform || !EndTransform) return;
  // The search swings the segments through trial poses, so the tip collider is off meanwhile.
  if (EndCollider) EndCollider->set_enabled(false);
  const float previousAngle = CurrentlySetAngle;
  const Vector3 start = StartTransform->position();
  const Vector3 end = EndTransform->position();
  const float a = GetAnglePerSegment(start, end);
  // Leaves the last trial pose for the stored angle before the collider comes back on.
  UpdateBendByAngle(previousAngle);
  if (EndCollider && !DisableLastCollider) EndCollider->set_enabled(true);
  CurrentlySetAngle = a;

  const Vector3 f = end - start;
  const float pitch =
      f == Vector3::zero() ? 0.0f : Quaternion::LookRotation(f, Vector3::up()).eulerAngles().x;
  // Turning the first segment back by half the total bend points the chord from start to tip along f.
  const float half = a * static_cast<float>(SegmentCount - 1) * 0.5f;
  if (SegmentRootTransform) {
    // An end on the other side in z mirrors both the root angle and the sign of the bend below, so
    // a level pole arches upwards either way.
    if (end.z > start.z) {
      SegmentRootTransform->set_localRotation(Quaternion::Euler(pitch - half, 0.0f, 0.0f));
    } else {
      SegmentRootTransform->set_localRotation(Quaternion::Euler(180.0f - (pitch - half), 0.0f, 0.0f));
    }
  }
  // Must follow the root's new rotation, because the segment rotations are computed from it.
  UpdateBendByAngle(end.z > start.z ? a : -a);
}

// Every segment covers an equal share of t. With 4 segments, t = 0.6 gives 2.4, which is 0.4 of
// the way along segment 2. A null rotationTransform tells the caller that no segment was found.
Vector3 BendingPoleController::GetParametrizedPosition(float t, engine::Transform*& rotationTransform) const {
  rotationTransform = nullptr;
  const int n = static_cast<int>(SegmentInstanceList.size());
  if (n == 0) return StartTransform ? StartTransform->position() : Vector3::zero();
  const float u = engine::Mathf::Clamp01(t);
  // These defaults serve t = 1, the far end of the last segment, where the floor below would give
  // an index past the list.
  int k = n - 1;
  float local = 1.0f;
  if (u < 1.0f) {
    k = static_cast<int>(std::floor(u * static_cast<float>(n)));
    // Rounding can lift the product to n for a t just below 1; the cap then makes local 1.
    if (k > n - 1) k = n - 1;
    local = u * static_cast<float>(n) - static_cast<float>(k);
  }
  const BendingPoleSegment* segment = SegmentInstanceList[static_cast<std::size_t>(k)].get();
  if (!segment || !segment->LengthTransform)
    return StartTransform ? StartTransform->position() : Vector3::zero();
  rotationTransform = segment->LengthTransform.get();
  return rotationTransform->position() + rotationTransform->forward() * (SegmentLength * local);
}

void BendingPoleController::Update() {
  if (RefreshBendInUpdate) UpdateBendByAngle(CurrentlySetAngle);
  // Runs second, so with both switches on the solved pose replaces the re-applied one.
  if (RefreshSetupByStartEndTransformInUpdate) SetupByStartEndTransform();
}

void BendingPoleController::OnDrawGizmosSelected() {
  if (SegmentInstanceList.empty()) return;
  engine::Transform* frame = nullptr;
  const Vector3 p = GetParametrizedPosition(GizmoT, frame);
  if (!frame) return;
  const engine::Color previous = engine::Gizmos::color();
  engine::Gizmos::set_color(engine::Color::red());
  engine::Gizmos::DrawLine(p, p + frame->right());
  engine::Gizmos::set_color(engine::Color::green());
  engine::Gizmos::DrawLine(p, p + frame->up());
  // Puts the colour back so that later gizmo drawing is not left green.
  engine::Gizmos::set_color(previous);
}

ENGINE_REGISTER_TYPE(BendingPoleController) {
  using C = BendingPoleController;
  type.Base<engine::Behaviour>();
  type.Field("SegmentRootTransform", &C::SegmentRootTransform);
  type.Field("StartTransform", &C::StartTransform);
  type.Field("EndTransform", &C::EndTransform);
  type.Field("SegmentPrefab", &C::SegmentPrefab);
  type.Field("SegmentCount", &C::SegmentCount);
  type.Field("SegmentLength", &C::SegmentLength);
  type.Field("SegmentInstanceList", &C::SegmentInstanceList);
  type.Field("EndSegmentTransform", &C::EndSegmentTransform);
  type.Field("EndCollider", &C::EndCollider);
  type.Field("DisableAllExceptLastCollider", &C::DisableAllExceptLastCollider);
  type.Field("DisableLastCollider", &C::DisableLastCollider);
  type.Field("IterationCount", &C::IterationCount);
  type.Field("OkError", &C::OkError);
  type.Field("TotalLength", &C::TotalLength);
  type.Field("CurrentlySetAngle", &C::CurrentlySetAngle);
  type.Field("RefreshBendInUpdate", &C::RefreshBendInUpdate);
  type.Field("RefreshSetupByStartEndTransformInUpdate", &C::RefreshSetupByStartEndTransformInUpdate);
  type.Field("GizmoT", &C::GizmoT);
  type.Method("Setup", &C::Setup);
  type.Method("SetupByStartEndTransform", &C::SetupByStartEndTransform);
}
