// Global 3D physics settings and the queries of the active scene's world.
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/internal/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

using physics_internal::PhysicsService;
using physics_internal::RawHit;
using physics_internal::ToBt;
using physics_internal::World;

namespace {

// Routes the static Physics calls and the PhysicsScene handle to a World. A query picks its world,
// resolves the trigger option to a plain bool here, lets the world collect raw hits or colliders,
// and converts them for the caller through World::Fill, ToHits or Copy. The static queries use the
// active scene's world, while a handle looks its world up on each call and answers with nothing
// when it has none. UseGlobal reads the one setting in PhysicsService at the time of the query, so
// it holds for handles too.
bool HitTriggers(QueryTriggerInteraction q) {
  if (q == QueryTriggerInteraction::UseGlobal) return PhysicsService::Get().queriesHitTriggers;
  return q == QueryTriggerInteraction::Collide;
}

// The static queries need an active world, since the pointer is dereferenced as it comes. Handle
// queries go through WorldOfHandle instead, which may return null.
World& Active() { return *PhysicsService::Get().ActiveWorld(); }

// Converts the raw hits one for one and keeps their order, so the result is sorted just as the
// world's list was.
std::vector<RaycastHit> ToHits(const std::vector<RawHit>& raw) {
  std::vector<RaycastHit> out(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) World::Fill(out[i], raw[i]);
  return out;
}

// Writes only as many hits as fit: 5 raw hits and room for 3 write the first 3 and return 3.
// Entries of `results` past the returned count keep their old contents, so callers must read no
// further than that count.
int ToHits(const std::vector<RawHit>& raw, std::span<RaycastHit> results) {
  std::size_t n = std::min(raw.size(), results.size());
  for (std::size_t i = 0; i < n; ++i) World::Fill(results[i], raw[i]);
  return static_cast<int>(n);
}

// The same cut as the span form of ToHits, for overlaps. A return value equal to the span's size
// can mean an exact fit or that more colliders were found than there was room for.
int Copy(const std::vector<Collider*>& found, std::span<Collider*> results) {
  std::size_t n = std::min(found.size(), results.size());
  std::copy_n(found.begin(), n, results.begin());
  return static_cast<int>(n);
}

// Builds the Bullet box shared by the box overlaps. Negative half extents count as positive, and
// each axis is at least 1e-4, so a flat or zero box still has some volume to test.
btBoxShape QueryBox(const Vector3& halfExtents) {
  Vector3 h(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
            std::max(std::fabs(halfExtents.z), 1e-4f));
  btBoxShape box(ToBt(h));
  // The collision margin is capped at a fifth of the thinnest half extent so that it stays small
  // against a thin box: a smallest half extent of 0.02 gives 0.004, while 1.0 gives the upper
  // limit of 0.01.
  box.setMargin(std::min(0.01f, 0.2f * std::min({h.x, h.y, h.z})));
  return box;
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsService::Get().gravity; }
void Physics::set_gravity(const Vector3& value) { PhysicsService::Get().SetGravity(value); }
bool Physics::autoSimulation() { return PhysicsService::Get().autoSimulation; }
void Physics::set_autoSimulation(bool value) { PhysicsService::Get().autoSimulation = value; }
bool Physics::queriesHitTriggers() { return PhysicsService::Get().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool value) { PhysicsService::Get().queriesHitTriggers = value; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsService::Get().layers.Ignore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsService::Get().layers.Ignored(layer1, layer2);
}

// The handle names the scene that is active now. If another scene becomes active later, the handle
// stays with the first one, unlike the static queries, which follow the active scene.
PhysicsScene Physics::defaultPhysicsScene() { return PhysicsScene(SceneManager::GetActiveScene()); }
PhysicsScene Physics::GetPhysicsScene(Scene* scene) { return PhysicsScene(scene); }

// Does not look at autoSimulation, so it can be used for stepping by hand while automatic stepping
// is off.
void Physics::Simulate(float step) {
  PhysicsService& s = PhysicsService::Get();
  s.StepWorld(s.ActiveWorld(), step);
}

// Covers every world the service lists, not just the active scene's.
void Physics::SyncTransforms() {
  for (World* w : PhysicsService::Get().Worlds()) w->Sync(false);
}

// Collects the full hit list and only tests whether it is empty, so a yes or no answer still does
// the whole ray query.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
  return !Active().RayAll(origin, direction, maxDistance, layerMask, HitTriggers(query)).empty();
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction query) {
  // The world returns hits nearest first, so the front one is the closest. On a miss `hitInfo` is
  // left as it was, so its contents count only when the result is true.
  auto hits = Active().RayAll(origin, direction, maxDistance, layerMask, HitTriggers(query));
  if (hits.empty()) return false;
  World::Fill(hitInfo, hits.front());
  return true;
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction query) {
  return Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, query);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
  return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, query);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction query) {
  return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, query);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask, QueryTriggerInteraction query) {
  return ToHits(Active().RayAll(origin, direction, maxDistance, layerMask, HitTriggers(query)));
}
// The whole list is still gathered in a vector before ToHits cuts it to the span. Because the list
// is sorted, the hits dropped are the farthest ones.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction query) {
  return ToHits(Active().RayAll(ray.origin(), ray.direction(), maxDistance, layerMask, HitTriggers(query)),
                results);
}

// Follows the same steps as the ray version with hit info, but sweeps a sphere: the front hit is
// the first contact along the path, and a miss leaves `hitInfo` untouched.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction query) {
  auto hits = Active().SphereSweepAll(origin, radius, direction, maxDistance, layerMask, HitTriggers(query));
  if (hits.empty()) return false;
  World::Fill(hitInfo, hits.front());
  return true;
}
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction query) {
  // The full overload needs somewhere to write its hit; this one is thrown away and only the
  // result is kept.
  RaycastHit hit;
  return SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, layerMask, query);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction query) {
  return SphereCast(ray.origin(), radius, ray.direction(), hitInfo, maxDistance, layerMask, query);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction query) {
  return SphereCastAll(ray.origin(), radius, ray.direction(), maxDistance, layerMask, query);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction query) {
  return ToHits(
      Active().SphereSweepAll(origin, radius, direction, maxDistance, layerMask, HitTriggers(query)));
}
int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                float maxDistance, int layerMask, QueryTriggerInteraction query) {
  return ToHits(Active().SphereSweepAll(ray.origin(), radius, ray.direction(), maxDistance, layerMask,
                                        HitTriggers(query)),
                results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction query) {
  // A negative radius counts as its absolute value and a tiny one is raised to 1e-4: -2 tests a
  // sphere of radius 2, and 0 tests very nearly a point. A sphere looks the same however it is
  // turned, so the identity rotation will do.
  btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
  return Active().Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), layerMask,
                          HitTriggers(query), false);
}
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction query) {
  // Runs the full overlap first and then copies what fits, so a small span shortens the output but
  // not the search.
  return Copy(OverlapSphere(position, radius, layerMask, query), results);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction query) {
  btBoxShape box = QueryBox(halfExtents);
  // The orientation is normalized first, so a quaternion that has drifted from unit length still
  // describes a plain rotation.
  return Active().Overlap(box, btTransform(ToBt(orientation.normalized()), ToBt(center)), layerMask,
                          HitTriggers(query), false);
}
int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation, int layerMask,
                                QueryTriggerInteraction query) {
  return Copy(OverlapBox(center, halfExtents, orientation, layerMask, query), results);
}
// Uses the same radius rule as OverlapSphere, so both test the same sphere for the same input.
// Only whether the list is empty matters here; its contents are not passed on.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction query) {
  btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
  return !Active()
              .Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), layerMask,
                       HitTriggers(query), true)
              .empty();
}

// ---------------------------------------------------------------------------------------------

PhysicsScene::PhysicsScene(Scene* scene) : scene_(scene) {}

namespace {
// Gives handle methods a single null test that covers both an invalid handle and a scene for which
// the service has no world. Each caller then returns its own neutral answer: false, 0 or empty.
World* WorldOfHandle(const PhysicsScene& s) {
  if (!s.IsValid()) return nullptr;
  return PhysicsService::Get().WorldOf(s.scene());
}
}  // namespace

// Worked out afresh on every call rather than stored, so a handle taken while the scene was loaded
// turns invalid by itself once the scene is unloaded.
bool PhysicsScene::IsValid() const {
  Scene* s = scene_.get();
  return s && s->isLoaded() && !s->isTemplateStore();
}

// A handle without a world counts as empty, so true does not prove that the handle is valid.
bool PhysicsScene::IsEmpty() const {
  World* w = WorldOfHandle(*this);
  return !w || w->empty();
}

void PhysicsScene::Simulate(float step) {
  World* w = WorldOfHandle(*this);
  // Stepping without a world is logged, whereas the queries and the autoSimulation setter stay
  // silent in that case.
  if (!w) {
    Log::Error("PhysicsScene.Simulate was called on a physics scene that is not valid.");
    return;
  }
  PhysicsService::Get().StepWorld(w, step);
}

// Reads the world's own flag, which is separate from the global one behind
// Physics::autoSimulation. Without a world the answer is false.
bool PhysicsScene::autoSimulation() const {
  World* w = WorldOfHandle(*this);
  return w && w->autoSimulation;
}

void PhysicsScene::set_autoSimulation(bool value) {
  if (World* w = WorldOfHandle(*this)) w->autoSimulation = value;
}

// Works like the static ray query with hit info, but in the handle's world. `hitInfo` is written
// only when the result is true.
bool PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                           float maxDistance, int layerMask, QueryTriggerInteraction query) const {
  World* w = WorldOfHandle(*this);
  if (!w) return false;
  auto hits = w->RayAll(origin, direction, maxDistance, layerMask, HitTriggers(query));
  if (hits.empty()) return false;
  World::Fill(hitInfo, hits.front());
  return true;
}

int PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                          float maxDistance, int layerMask, QueryTriggerInteraction query) const {
  World* w = WorldOfHandle(*this);
  if (!w) return 0;
  return ToHits(w->RayAll(origin, direction, maxDistance, layerMask, HitTriggers(query)), results);
}

bool PhysicsScene::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit& hitInfo, float maxDistance, int layerMask,
                              QueryTriggerInteraction query) const {
  World* w = WorldOfHandle(*this);
  if (!w) return false;
  auto hits = w->SphereSweepAll(origin, radius, direction, maxDistance, layerMask, HitTriggers(query));
  if (hits.empty()) return false;
  World::Fill(hitInfo, hits.front());
  return true;
}

// Applies the radius rule of Physics::OverlapSphere. With no world it returns 0 and leaves
// `results` untouched.
int PhysicsScene::OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results,
                                int layerMask, QueryTriggerInteraction query) const {
  World* w = WorldOfHandle(*this);
  if (!w) return 0;
  btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
  return Copy(w->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), layerMask,
                         HitTriggers(query), false),
              results);
}

int PhysicsScene::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                             const Quaternion& orientation, int layerMask,
                             QueryTriggerInteraction query) const {
  World* w = WorldOfHandle(*this);
  if (!w) return 0;
  // Goes through the same helper as Physics::OverlapBox, so size limits and margin agree between
  // the two.
  btBoxShape box = QueryBox(halfExtents);
  return Copy(w->Overlap(box, btTransform(ToBt(orientation.normalized()), ToBt(center)), layerMask,
                         HitTriggers(query), false),
              results);
}

// Compares scenes, not worlds: handles on two scenes that share the default world are unequal, and
// two empty handles are equal.
bool operator==(const PhysicsScene& a, const PhysicsScene& b) { return a.scene() == b.scene(); }

}  // namespace engine

namespace {
// The lambda runs during static initialization and the constant exists only to trigger it. The
// numbers must match the values of the enum in the header.
[[maybe_unused]] const bool kPhysicsEnums = [] {
  engine::EnumRegistry::Add("QueryTriggerInteraction", "UseGlobal", 0);
  engine::EnumRegistry::Add("QueryTriggerInteraction", "Ignore", 1);
  engine::EnumRegistry::Add("QueryTriggerInteraction", "Collide", 2);
  return true;
}();
}  // namespace
