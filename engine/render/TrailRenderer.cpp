// Trail renderers.
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace engine {

// Keeps a time-stamped list of world positions, oldest first, that the line drawing code reads as
// a stroke. `Advance` drops expired points, then samples the object's position, and last decides
// on self-destruction. Points added by hand share the same list and also move the reference point
// from which the next distance is measured.
TrailRenderer::TrailRenderer() = default;

void TrailRenderer::AddPosition(const Vector3& position) {
  points_.push_back({position, static_cast<double>(Time::time())});
  hadPoints_ = true;
  hasLast_ = true;
  lastPosition_ = position;
  lastMoveTime_ = Time::time();
}

void TrailRenderer::AddPositions(const std::vector<Vector3>& positions) {
  for (const auto& p : positions) AddPosition(p);
}

// Forgetting the last position makes the next emitting `Advance` add a point whatever the
// distance.
void TrailRenderer::Clear() {
  points_.clear();
  hasLast_ = false;
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("TrailRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds (" +
                   std::to_string(positionCount()) + " positions).",
               this);
    return Vector3::zero();
  }
  return points_[static_cast<std::size_t>(index)].position;
}

int TrailRenderer::GetPositions(std::vector<Vector3>& out) const {
  out.clear();
  for (const auto& p : points_) out.push_back(p.position);
  return positionCount();
}

// The object's current position is included, so an empty trail still passes one point on.
bool TrailRenderer::TryGetWorldBounds(Bounds& out) const {
  std::vector<Vector3> world;
  GetPositions(world);
  world.push_back(transform()->position());
  return BoundsOfPoints(world, out);
}

void TrailRenderer::Advance() {
  double now = Time::time();
  // A point exactly `time_` old survives: with 5 seconds, one stamped 2.0 stays at 7.0 and goes
  // just after.
  points_.erase(
      std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time > time_; }),
      points_.end());
  Vector3 here = transform()->position();
  if (emitting_ && (!hasLast_ || Vector3::Distance(lastPosition_, here) >= minVertexDistance_)) {
    points_.push_back({here, now});
    hadPoints_ = hasLast_ = true;
    lastPosition_ = here;
    lastMoveTime_ = now;
  }
  // `hadPoints_` spares objects that never left a trail; the time test matters after `Clear`,
  // which empties the list early.
  if (autodestruct_ && hadPoints_ && points_.empty() && now - lastMoveTime_ >= time_) Destroy(gameObject());
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::TrailRenderer) {
  type.Base<StrokeRenderer>();
  type.Field("time", &TrailRenderer::time_);
  type.Field("minVertexDistance", &TrailRenderer::minVertexDistance_);
  type.Field("emitting", &TrailRenderer::emitting_);
  type.Field("autodestruct", &TrailRenderer::autodestruct_);
  type.Method("Clear", &TrailRenderer::Clear);
}
