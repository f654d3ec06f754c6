// One 3D physics world on Bullet: the bodies and colliders of its scenes, the transform sync,
// the step, the contacts and the queries. Its members are defined by concept in World.cpp (life
// and step), WorldSync.cpp, WorldContacts.cpp, WorldQueries.cpp and WorldShapes.cpp. Engine-internal.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/core/ContactBook.h"
#include "engine/physics/core/StampWatch.h"
#include "engine/physics/internal/PhysicsService.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::physics_internal {

class World;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// What a Bullet collision object stands for (its user pointer).
struct ObjectTag {
  /// The collider of a collider's own object; null for a body's compound object.
  Collider* collider = nullptr;
  /// The body: the owner of a compound, or the body a collider's own object follows; null when static.
  Rigidbody* body = nullptr;
};

/// Triangle data a mesh collider's Bullet shape reads (kept alive with the shape).
struct MeshData {
  std::vector<float> positions;  // x, y, z per vertex, scaled into the collider's frame
  std::vector<int> indices;      // three per triangle
  std::vector<Vector2> uv;       // per vertex, may be empty
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

/// A collider's life inside a world.
struct ColliderState {
  World* world = nullptr;
  /// Per-world id, never reused; contacts carry it.
  int id = 0;
  /// Creation serial of the collider (dispatch and overlap order).
  std::uint64_t seq = 0;
  Collider* collider = nullptr;
  /// The body it is attached to (null: static).
  Rigidbody* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshData> mesh;
  /// True when the shape is a triangle mesh (not convex).
  bool concave = false;
  /// Its own Bullet object: static colliders, triggers, and meshes on kinematic bodies.
  std::unique_ptr<btCollisionObject> object;
  /// Index among the body's compound children, −1 when it has its own object.
  int childIndex = -1;
  /// Pose relative to the body's transform (position and rotation, no scale).
  btTransform localToBody = btTransform::getIdentity();
  /// The transform's change stamp when last synced.
  std::uint64_t stamp = 0;
  /// The world scale the shape was built for.
  Vector3 scale{1, 1, 1};
  /// Shape volume, for the centre of mass.
  float volume = 0.0f;
  ObjectTag tag;
  /// The scene the collider was registered from (a change means it moved to another world).
  Scene* scene = nullptr;
  /// Its transform and every ancestor up to the root when it was attached: unchanged chain, unchanged body.
  std::vector<Transform*> chain;
  /// The shape must be rebuilt at the next attach.
  bool shapeDirty = false;
  /// The mesh-as-hull warning was given.
  bool convexWarned = false;
  /// Replaced shapes kept until every compound that held them has been rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> oldShapes;
  std::vector<std::unique_ptr<MeshData>> oldMeshes;
};

/// Motion state that hands kinematic targets to Bullet.
struct BodyMotion : btMotionState {
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& t) const override { t = pose; }
  void setWorldTransform(const btTransform& t) override { pose = t; }
};

/// A body's life inside a world.
struct BodyState {
  World* world = nullptr;
  Rigidbody* body = nullptr;
  std::unique_ptr<BodyMotion> motion;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  /// Set when the body's only solid collider is its shape directly (no compound): Bullet sweeps only
  /// convex bodies for continuous detection.
  ColliderState* single = nullptr;
  /// True when the body has at least one solid collider in its shape.
  bool HasSolids() const { return single || (compound && compound->getNumChildShapes() > 0); }
  /// Attached colliders (compound children and own objects).
  std::vector<Collider*> colliders;
  /// Centre of mass in the body's frame.
  btVector3 com{0, 0, 0};
  std::uint64_t stamp = 0;
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  /// A kinematic body moved through the body API writes its pose back after the next step.
  bool movedByApi = false;
  /// Own-object colliders must follow the body's new pose.
  bool poseChanged = false;
  btVector3 impulse{0, 0, 0}, angularImpulse{0, 0, 0};
  /// Linear velocity before the last step (relative velocities of contacts).
  btVector3 preStepVelocity{0, 0, 0};
  /// The body's pose before the step in progress (where interpolation starts after a teleport).
  btTransform preStepFrame = btTransform::getIdentity();
  /// Transform poses after the last two steps, for interpolation.
  Vector3 prevPosition, currPosition;
  Quaternion prevRotation, currRotation;
  bool havePoses = false;
  /// Damping factors cached for (drag, dt).
  float dampingDt = -1.0f, dampingDrag = -1.0f, dampingAngular = -1.0f;
  ObjectTag tag;
  /// The scene the body was registered from.
  Scene* scene = nullptr;
};

/// What the shared contact bookkeeping needs of the 3D world.
struct ContactTraits {
  using Collider = engine::Collider;
  using State = ColliderState;
  using Point = ContactPoint;
  using Collision = engine::Collision;
  /// The body's velocity before the step (a kinematic body's current one); zero when static.
  static Vector3 VelocityOf(const ColliderState& s);
  static void Flip(ContactPoint& p) { p.normal = -p.normal; }
  /// Raises the 3D trigger or collision callback of the event.
  static void Deliver(Component* c, const physics_core::ContactEvent<ContactTraits>& e, Collider* other);
};
using ContactEvent = physics_core::ContactEvent<ContactTraits>;

/// One query hit before it becomes a `RaycastHit`.
struct RawHit {
  ColliderState* state = nullptr;
  float distance = 0.0f;
  btVector3 point, normal;
  int triangle = -1;
};

class Dispatcher;
class PairFilter;

/// A Bullet world.
class World {
 public:
  using BodyType = Rigidbody;
  using ColliderType = Collider;

  /// A world of `service`; the default one is shared by the build-list scenes and the persistent scene.
  World(PhysicsService& service, bool isDefault);
  /// Detaches every body and collider still registered.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The owning service (settings, layer matrix).
  PhysicsService& service() { return service_; }
  /// True for the shared default world.
  bool isDefault() const { return isDefault_; }
  /// Whether the fixed-step loop steps this world.
  bool autoSimulation = true;
  /// True while the step's contact callbacks run.
  bool dispatching() const { return dispatching_; }
  /// True when no collider is registered.
  bool empty() const { return colliders_.empty(); }

  /// Registers a body; colliders below it with no nearer body move onto it.
  void AddBody(Rigidbody* body);
  /// Unregisters a body; its colliders go to the next body up or become static.
  void RemoveBody(Rigidbody* body);
  /// Registers a collider on its nearest body (or static).
  void AddCollider(Collider* collider);
  /// Unregisters a collider and forgets its pairs (no exit callbacks).
  void RemoveCollider(Collider* collider);
  /// The collider's geometry or trigger flag changed.
  void ColliderChanged(Collider* collider);
  /// Mass, constraints or detection mode changed; `kinematicSwitched` when the kinematic flag did (which
  /// re-attaches every collider: meshes become hulls on dynamic bodies and triangles again on kinematic
  /// ones).
  void BodyChanged(Rigidbody* body, bool kinematicSwitched);
  /// Detaches everything (the world is going away).
  void DetachAll();
  /// Every registered body and collider whose object lies in `root`'s subtree.
  void CollectSubtree(GameObject* root, std::vector<Rigidbody*>& bodies, std::vector<Collider*>& colliders);

  /// Pushes moved transforms in; `applyMoves` also applies pending `MovePosition`/`MoveRotation` targets.
  void Sync(bool applyMoves);
  /// Sync, step, write back, collect and dispatch contacts.
  void Step(float dt);
  /// Writes interpolated or extrapolated poses for the frame's leftover fraction `alpha` of a step of `dt`.
  void Interpolate(float alpha, float dt);
  /// Figures of the last sync.
  const SyncStats& lastSync() const { return lastSync_; }
  /// Pushes the service's gravity to every body.
  void GravityChanged();

  // Body API helpers (Rigidbody forwards here while it is in this world).
  /// Teleports one body to its transform if code moved the transform since the last sync.
  void SyncBody(Rigidbody* body);
  /// The pending move target, else the simulated pose (the transform's origin, not the centre of mass).
  Vector3 BodyPosition(const Rigidbody* body) const;
  Quaternion BodyRotation(const Rigidbody* body) const;
  /// Moves a body at once (null leaves that part alone); cancels the matching pending move.
  void SetBodyPose(Rigidbody* body, const Vector3* position, const Quaternion* rotation);
  /// Centre of mass in the body's frame.
  Vector3 BodyCenterOfMass(const Rigidbody* body) const;

  // Queries (each syncs first). Results are nearest first, one per collider.
  /// Every collider on the ray within `maxDistance`.
  std::vector<RawHit> RayAll(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                             bool hitTriggers);
  /// Every collider a sphere of `radius` swept along the ray touches.
  std::vector<RawHit> SphereSweepAll(const Vector3& origin, float radius, const Vector3& direction,
                                     float maxDistance, int mask, bool hitTriggers);
  /// Colliders overlapping a sphere or box, in creation order.
  std::vector<Collider*> Overlap(const btCollisionShape& shape, const btTransform& pose, int mask,
                                 bool hitTriggers, bool firstOnly);
  /// Fills a public hit from a raw one (triangle and texture coordinate included).
  static void Fill(RaycastHit& hit, const RawHit& raw);
  /// Fills a hit on a shape posed at `pose`; `mesh` and `concave` give the triangle's texture coordinate.
  static void FillHit(RaycastHit& hit, Collider* collider, const MeshData* mesh, bool concave,
                      const btTransform& pose, const btVector3& point, const btVector3& normal,
                      float distance, int triangle);

  /// Whether two colliders may touch: not one body, colliding layers, a body for triggers, a dynamic body for
  /// solid contacts.
  bool PairAllowed(const ColliderState& a, const ColliderState& b) const;
  /// The same for two Bullet objects (a body's compound checks its children one by one later).
  bool ObjectPairAllowed(const ObjectTag& a, const ObjectTag& b) const;
  /// A kinematic body, or a dynamic one Bullet has not put to sleep; static colliders never are.
  static bool Awake(const ObjectTag& tag);
  bool Awake(const ColliderState& s) const;

  /// Builds the Bullet shape of a description at a world scale (also used for one-off queries).
  static std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& desc, const Vector3& scale,
                                                      std::unique_ptr<MeshData>& mesh, bool& concave,
                                                      float& volume);
  /// Casts a ray against one collider's shape alone (registered or not).
  static bool RaycastCollider(const Collider* collider, const Ray& ray, float maxDistance, RaycastHit& hit);
  /// The point of a convex hull (world points) nearest to `p`; `p` itself when inside.
  static Vector3 ClosestOnHull(const std::vector<Vector3>& worldPoints, const Vector3& p);
  /// The pose of a collider's shape in world space (centre applied).
  static btTransform ColliderPose(const Collider* collider, const ColliderShape& desc);

  /// The Bullet world itself.
  btDiscreteDynamicsWorld& bullet() { return *dynamics_; }
  /// The world-side state of a collider or body (null while it is in no world).
  static ColliderState* StateOf(const Collider* c) { return c->state_.get(); }
  static BodyState* StateOf(const Rigidbody* b) { return b->state_.get(); }

 private:
  void Attach(Collider* c, Rigidbody* body, bool rebuild);
  void Detach(Collider* c, bool rebuild);
  void RebuildBody(Rigidbody* body);
  void ConfigureBody(Rigidbody* body);
  bool NeedsOwnObject(const ColliderState& s, const Rigidbody* body) const;
  Rigidbody* FindBody(const Collider* c) const;
  btTransform BodyFrame(const Rigidbody* body) const;
  void TeleportToTransform(Rigidbody* body);
  void PlaceOwnObjects(Rigidbody* body);
  void UpdateLocalPose(ColliderState& s);
  void WriteBack();
  void WritePose(Rigidbody* body, const Vector3& position, const Quaternion& rotation);
  void ApplyPreStep(float dt);
  void CollectContacts(std::vector<ContactEvent>& events);
  ColliderState* ColliderOfPoint(const btCollisionObject* object, int stampedIndex) const;
  void ResolveHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                  RawHit& hit) const;
  float CapDistance(const Vector3& origin, float maxDistance) const;

  PhysicsService& service_;
  bool isDefault_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<PairFilter> filter_;

  /// Registered bodies and colliders with the change stamps the sync compares.
  physics_core::StampWatch<Rigidbody> bodies_;
  physics_core::StampWatch<Collider> colliders_;
  /// Bodies whose own-object colliders must follow them at the end of the sync.
  std::vector<Rigidbody*> posed_;
  void MarkPosed(Rigidbody* body);
  /// Collider ids and the pairs touching after the last step.
  physics_core::ContactBook<ContactTraits> contacts_;

  bool stepping_ = false;
  bool dispatching_ = false;
  SyncStats lastSync_;
};

}  // namespace engine::physics_internal
