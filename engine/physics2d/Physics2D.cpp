// Global 2D physics settings and the queries of the active scene's 2D world.
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/World2D.h"

namespace engine {

using physics2d_internal::Collider2DState;
using physics2d_internal::Physics2DService;
using physics2d_internal::World2D;

Rigidbody2D* RaycastHit2D::rigidbody() const {
  // A default hit, as Raycast() returns on a miss, holds no collider and so gives null here.
  Collider2D* c = collider_.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
  // The body's transform wins over the collider's, which matters when the collider sits on a child
  // of the body's object.
  if (Rigidbody2D* b = rigidbody()) return b->transform();
  Collider2D* c = collider_.get();
  return c ? c->transform() : nullptr;
}

namespace {
World2D& Active() { return *Physics2DService::Get().ActiveWorld(); }
}  // namespace

Vector2 Physics2D::gravity() { return Physics2DService::Get().gravity; }
void Physics2D::set_gravity(const Vector2& value) { Physics2DService::Get().SetGravity(value); }
bool Physics2D::autoSimulation() { return Physics2DService::Get().autoSimulation; }
void Physics2D::set_autoSimulation(bool value) { Physics2DService::Get().autoSimulation = value; }
bool Physics2D::queriesHitTriggers() { return Physics2DService::Get().queriesHitTriggers; }
void Physics2D::set_queriesHitTriggers(bool value) { Physics2DService::Get().queriesHitTriggers = value; }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Physics2DService::Get().layers.Ignore(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  return Physics2DService::Get().layers.Ignored(layer1, layer2);
}

void Physics2D::Simulate(float step) {
  Physics2DService& s = Physics2DService::Get();
  // Only the active world is stepped, whereas SyncTransforms() goes through every world the
  // service lists.
  s.StepWorld(s.ActiveWorld(), step);
}

void Physics2D::SyncTransforms() {
  for (World2D* w : Physics2DService::Get().Worlds()) w->Sync(false);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance, int layerMask) {
  World2D& world = Active();
  // Runs the same sync as SyncTransforms() first, so that the ray is tested against current
  // transforms.
  world.Sync(false);
  Vector2 dir = direction.normalized();
  // Written as a negated comparison so that a NaN distance is rejected along with zero and
  // negative ones. A direction that normalizes to zero gives no hits either.
  if (!(distance > 0.0f) || dir == Vector2()) return {};
  // The ray needs a finite end point, so an infinite distance is cut to 100000 units.
  float length = std::isfinite(distance) ? distance : 1e5f;
  bool hitTriggers = Physics2DService::Get().queriesHitTriggers;
  struct Callback : b2RayCastCallback {
    int mask = 0;
    bool hitTriggers = true;
    // Keyed by collider state, not by fixture: a collider made of several pieces yields one hit,
    // the nearest, with that piece's point and normal.
    std::map<Collider2DState*, std::pair<float, std::pair<b2Vec2, b2Vec2>>> best;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider2DState* s = World2D::StateOf(fixture);
      // Returning -1 tells Box2D to skip this fixture and carry on with the ray unchanged. Layer
      // 3, for example, passes only if the mask has bit 8 set.
      if (!s || !(mask & (1 << s->collider->gameObject()->layer()))) return -1.0f;
      if (!hitTriggers && s->collider->isTrigger()) return -1.0f;
      auto it = best.find(s);
      // Box2D reports fixtures in no particular order, so a later piece of the same collider
      // replaces the stored one only when it is closer.
      if (it == best.end() || fraction < it->second.first) best[s] = {fraction, {point, normal}};
      return 1.0f;  // keep going: every collider on the ray is wanted
    }
  } cb;
  cb.mask = layerMask;
  cb.hitTriggers = hitTriggers;
  b2Vec2 p1(origin.x, origin.y), p2(origin.x + dir.x * length, origin.y + dir.y * length);
  world.box2d().RayCast(&cb, p1, p2);
  std::vector<std::pair<float, Collider2DState*>> order;
  for (auto& [s, hit] : cb.best) order.emplace_back(hit.first, s);
  // The map is ordered by pointer address, which can differ between runs. Sorting by fraction puts
  // the nearest first, and seq settles equal fractions the same way each time.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->seq < b.second->seq;
  });
  std::vector<RaycastHit2D> out;
  for (auto& [fraction, s] : order) {
    const auto& hit = cb.best[s];
    RaycastHit2D h;
    h.point_ = Vector2(hit.second.first.x, hit.second.first.y);
    h.normal_ = Vector2(hit.second.second.x, hit.second.second.y);
    // The direction has unit length, so the fraction scales straight to world units: 0.25 of a ray
    // of length 20 is a distance of 5.
    h.distance_ = fraction * length;
    // The fraction refers to the distance the caller asked for; when that is infinite, the
    // division gives 0.
    h.fraction_ = std::isfinite(distance) ? fraction : fraction * length / distance;
    h.collider_ = Ref<Collider2D>(s->collider);
    out.push_back(h);
  }
  return out;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int layerMask) {
  // The full list is gathered and sorted, so its front is the nearest hit. This costs as much as
  // RaycastAll().
  auto hits = RaycastAll(origin, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D() : hits.front();
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
  b2Vec2 p(point.x, point.y);
  // A box 0.0002 units wide around the point gathers the candidates; TestPoint then decides
  // exactly, so the margin never adds a collider by itself.
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  auto found = Active().Query(box, layerMask, Physics2DService::Get().queriesHitTriggers,
                              [&](b2Fixture* f) { return f->TestPoint(p); });
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, int layerMask) {
  b2CircleShape circle;
  circle.m_p = b2Vec2(0, 0);
  // A negative radius counts as its absolute value, and the lower limit of b2_linearSlop keeps a
  // zero radius usable as a tiny circle.
  circle.m_radius = std::max(std::fabs(radius), b2_linearSlop);
  // The circle is centred on its own origin and this transform carries it to the query point, both
  // for the box and for the overlap test.
  b2Transform at(b2Vec2(point.x, point.y), b2Rot(0));
  b2AABB box;
  circle.ComputeAABB(&box, at, 0);
  return Active().Query(box, layerMask, Physics2DService::Get().queriesHitTriggers, [&](b2Fixture* f) {
    // The box only narrows the candidates; this tests the real shapes, so a collider near a corner
    // of the box but outside the circle is dropped. Child index 0 is the only one that circles and
    // polygons have.
    return b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
  });
}

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, int layerMask) {
  // The result is the first entry in the order Query gives, not the collider closest to the point.
  auto found = OverlapCircleAll(point, radius, layerMask);
  return found.empty() ? nullptr : found.front();
}

}  // namespace engine
