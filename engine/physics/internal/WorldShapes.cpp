// The 3D world's shapes: Bullet shapes built from collider descriptions, and each body's
// compound of solid colliders with its centre of mass, mass, inertia and detection settings.
#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/internal/World.h"
#include "engine/physics/internal/WorldParts.h"

namespace engine::physics_internal {

namespace {

// Turns a collider description into a Bullet shape with a volume estimate, then assembles a body's
// solid colliders into what Bullet simulates. BuildShape bakes world scale into the geometry, so
// poses carry rotation and position alone. RebuildBody weights collider positions by volume to
// find the centre of mass, picks a single shape or a compound, and calls ConfigureBody for mass,
// inertia and flags. Bullet keeps a body's pose at its centre of mass, while the game object has
// its own origin; b.com links the two, and BodyFrame converts back.
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Measures the shape's box at the identity pose, Bullet's margin included. For a hull or a mesh
// this is more than the true volume, which is enough for weighting colliders against each other.
float AabbVolume(const btCollisionShape& shape) {
  btVector3 mn, mx;
  shape.getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 d = mx - mn;
  return std::max(0.0f, d.x()) * std::max(0.0f, d.y()) * std::max(0.0f, d.z());
}

}  // namespace

std::unique_ptr<btCollisionShape> World::BuildShape(const ColliderShape& desc, const Vector3& worldScale,
                                                    std::unique_ptr<MeshData>& mesh, bool& concave,
                                                    float& volume) {
  // Primitives take the scale without its sign, because a mirrored box, ball or capsule has the
  // same form. The mesh branch uses the signed worldScale instead, so mirrored vertices really are
  // mirrored.
  Vector3 s = Abs(worldScale);
  concave = false;
  mesh.reset();
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet boxes are given by half extents. Size (1, 2, 1) under scale (2, 1, 1) gives half
      // (1, 1, 0.5) and a volume of 8 * 0.5 = 4.
      Vector3 half = Vector3::Scale(Abs(desc.size), s) * 0.5f;
      half = Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // A small margin: Bullet rounds box edges by it, and queries should see sharp boxes.
      box->setMargin(std::min(0.01f, 0.2f * std::min({half.x, half.y, half.z})));
      volume = 8.0f * half.x * half.y * half.z;
      return box;
    }
    case ColliderShape::Kind::Sphere: {
      // A ball cannot be stretched, so the largest axis scale wins: radius 0.5 under scale (2, 1,
      // 1) becomes 1.
      float r = std::max(1e-4f, std::fabs(desc.radius) * std::max({s.x, s.y, s.z}));
      volume = 4.18879f * r * r * r;
      return std::make_unique<btSphereShape>(r);
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(desc.direction, 0, 2);
      float axial = s[axis];
      // The modulo picks the two axes other than the capsule's own; the larger of their scales
      // widens the radius.
      float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = std::max(1e-4f, std::fabs(desc.radius) * across);
      // Bullet's capsule height leaves out the caps. Height 2 with radius 0.5 gives a cylinder of
      // 1; a height below the diameter gives 0, which is a ball.
      float cylinder = std::max(0.0f, std::fabs(desc.height) * axial - 2.0f * r);
      volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShape::Kind::Mesh:
    case ColliderShape::Kind::ConvexMesh: {
      // A hull needs no triangle list, but a triangle mesh needs at least one triple of indices.
      // The empty shape keeps the collider valid, with mesh left null.
      if (desc.vertices.empty() || (desc.kind == ColliderShape::Kind::Mesh && desc.triangles.size() < 3)) {
        volume = 0.0f;
        return std::make_unique<btEmptyShape>();
      }
      auto data = std::make_unique<MeshData>();
      data->positions.reserve(desc.vertices.size() * 3);
      for (const Vector3& v : desc.vertices) {
        data->positions.push_back(v.x * worldScale.x);
        data->positions.push_back(v.y * worldScale.y);
        data->positions.push_back(v.z * worldScale.z);
      }
      // Texture coordinates are kept only when there is one for every vertex; otherwise uv stays
      // empty.
      if (desc.uv.size() == desc.vertices.size()) data->uv.assign(desc.uv.begin(), desc.uv.end());
      if (desc.kind == ColliderShape::Kind::ConvexMesh) {
        auto hull = std::make_unique<btConvexHullShape>(data->positions.data(),
                                                        static_cast<int>(desc.vertices.size()),
                                                        static_cast<int>(3 * sizeof(float)));
        hull->setMargin(0.001f);
        hull->optimizeConvexHull();
        hull->initializePolyhedralFeatures();
        volume = AabbVolume(*hull);
        mesh = std::move(data);
        return hull;
      }
      int vertexCount = static_cast<int>(desc.vertices.size());
      // An incomplete triple at the end of the list is left out by this bound.
      for (std::size_t i = 0; i + 2 < desc.triangles.size(); i += 3) {
        int a = desc.triangles[i], b = desc.triangles[i + 1], c = desc.triangles[i + 2];
        // Bullet reads vertices through these indices without checking them, so a triangle
        // pointing outside the vertex array is dropped here.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        data->indices.insert(data->indices.end(), {a, b, c});
      }
      if (data->indices.empty()) {
        volume = 0.0f;
        return std::make_unique<btEmptyShape>();
      }
      // Bullet keeps pointers into indices and positions and copies neither. Both vectors must
      // stay unresized, and the MeshData must outlive the shape.
      data->array = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
          vertexCount, data->positions.data(), static_cast<int>(3 * sizeof(float)));
      auto shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
      volume = AabbVolume(*shape);
      concave = true;
      // Moving the unique_ptr leaves the MeshData at the same address, so the pointers held by the
      // shape stay good.
      mesh = std::move(data);
      return shape;
    }
  }
  return std::make_unique<btEmptyShape>();
}

// TransformPoint applies scale to the centre offset; the rotation is taken alone because the
// shape's size already contains the scale.
btTransform World::ColliderPose(const Collider* collider, const ColliderShape& desc) {
  Transform* t = collider->transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(desc.center)));
}

// ---------------------------------------------------------------------------------------------
// Body compounds

btTransform World::BodyFrame(const Rigidbody* body) const {
  const BodyState& b = *body->state_;
  // A kinematic body's newest pose is in its motion state, and a dynamic body's is in Bullet's own
  // transform.
  const btTransform& com = body->isKinematic() ? b.motion->pose : b.rb->getWorldTransform();
  // Steps back from the centre of mass to the object's origin: with com (0, 1, 0), no turn and a
  // pose at (5, 3, 0), the origin is (5, 2, 0).
  return com * Offset(-b.com);
}

// Needs s.body to be set. It refreshes the stored relative pose alone; a compound child or
// separate object has to be moved by the caller.
void World::UpdateLocalPose(ColliderState& s) {
  Transform* bt = s.body->transform();
  btTransform bodyPose(ToBt(bt->rotation()), ToBt(bt->position()));
  s.localToBody = bodyPose.inverse() * ColliderPose(s.collider, s.collider->shape());
}

void World::RebuildBody(Rigidbody* body) {
  BodyState& b = *body->state_;
  btRigidBody& rb = *b.rb;
  // Read before b.com changes, since BodyFrame undoes the old centre of mass. A body not yet in
  // the world starts from its transform.
  btTransform frame =
      rb.isInWorld() ? BodyFrame(body)
                     : btTransform(ToBt(body->transform()->rotation()), ToBt(body->transform()->position()));
  if (rb.isInWorld()) dynamics_->removeRigidBody(&rb);

  std::vector<ColliderState*> solids;
  for (Collider* c : b.colliders)
    if (!c->state_->object) solids.push_back(c->state_.get());
  btVector3 com(0, 0, 0);
  float total = 0.0f;
  for (ColliderState* s : solids) {
    // The floor gives colliders of zero volume some weight, so the division below is sound.
    // Volumes 1 at x = 0 and 3 at x = 4 put the centre at x = 3.
    float w = std::max(s->volume, 1e-9f);
    com += s->localToBody.getOrigin() * w;
    total += w;
  }
  if (total > 0.0f) com /= total;
  auto compound = std::make_unique<btCompoundShape>();
  b.single = nullptr;
  btCollisionShape* shape = b.empty.get();
  // One solid collider not turned against the body is the body's shape itself (continuous detection needs a
  // convex shape); otherwise the solid colliders make a compound.
  if (solids.size() == 1 && !solids[0]->concave &&
      std::fabs((Offset(-com) * solids[0]->localToBody).getRotation().getW()) > 0.99999f) {
    b.single = solids[0];
    solids[0]->childIndex = 0;
    shape = solids[0]->shape.get();
  } else {
    for (std::size_t i = 0; i < solids.size(); ++i) {
      compound->addChildShape(Offset(-com) * solids[i]->localToBody, solids[i]->shape.get());
      solids[i]->childIndex = static_cast<int>(i);
    }
    if (!solids.empty()) shape = compound.get();
  }
  b.com = com;
  // The body must point at the new shape before b.compound is replaced, because that assignment
  // destroys the old compound.
  rb.setCollisionShape(shape);
  b.compound = std::move(compound);
  ConfigureBody(body);
  // Uses the old object frame with the new centre of mass, so the object stays in place when its
  // colliders change.
  btTransform comPose = frame * Offset(b.com);
  rb.setWorldTransform(comPose);
  rb.setInterpolationWorldTransform(comPose);
  b.motion->pose = comPose;
  // A body without solid colliders pairs with nothing; its triggers have their own objects.
  dynamics_->addRigidBody(&rb, 1, solids.empty() ? 0 : -1);
  if (body->isKinematic()) {
    // Without solid colliders Bullet has nothing to do for it each step; its triggers are moved by the sync.
    rb.forceActivationState(solids.empty() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  } else {
    // Forced, because Bullet's plain setter will not leave DISABLE_DEACTIVATION, the state a
    // formerly kinematic body may still have.
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  PlaceOwnObjects(body);
}

void World::ConfigureBody(Rigidbody* body) {
  BodyState& b = *body->state_;
  btRigidBody& rb = *b.rb;
  bool kinematic = body->isKinematic_;
  // Bullet takes zero mass to mean immovable, so a dynamic body gets a tiny positive mass at
  // least.
  float mass = kinematic ? 0.0f : std::max(body->mass_, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (b.HasSolids())
      rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a solid ball of radius 0.5
  }
  rb.setMassProps(mass, inertia);
  rb.updateInertiaTensor();
  // Read after setMassProps, which itself changes the static flag.
  int flags = rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                    : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  rb.setCollisionFlags(flags);
  // Stops addRigidBody from overwriting the body's own gravity, set on the next line, with the
  // world's.
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(body->useGravity_ && !kinematic ? ToBt(service_.gravity) : btVector3(0, 0, 0));
  // Bits 2, 4 and 8 lock movement along x, y and z; 16, 32 and 64 lock turning about them. The
  // value 80 (16 + 64) gives the angular factor (0, 1, 0).
  int c = static_cast<int>(body->constraints_);
  rb.setLinearFactor(btVector3((c & 2) ? 0.0f : 1.0f, (c & 4) ? 0.0f : 1.0f, (c & 8) ? 0.0f : 1.0f));
  rb.setAngularFactor(btVector3((c & 16) ? 0.0f : 1.0f, (c & 32) ? 0.0f : 1.0f, (c & 64) ? 0.0f : 1.0f));
  // Turns an energy per unit of mass into a speed by v = sqrt(2E): a threshold of 0.005 gives 0.1,
  // used for both linear and angular speed.
  float sleep = std::sqrt(2.0f * std::max(body->sleepThreshold_, 0.0f));
  rb.setSleepingThresholds(sleep, sleep);
  if (body->collisionDetectionMode_ != CollisionDetectionMode::Discrete && b.HasSolids()) {
    btVector3 mn, mx;
    rb.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    float smallest = std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
    // For a unit cube the smallest half extent is 0.5, so the sweep starts above 0.25 of motion in
    // a step and uses a ball of radius 0.2.
    rb.setCcdMotionThreshold(smallest * 0.5f);
    rb.setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    // Zero switches Bullet's sweep off, which matters when a body returns to discrete detection.
    rb.setCcdMotionThreshold(0.0f);
    rb.setCcdSweptSphereRadius(0.0f);
  }
  b.dampingDt = -1.0f;
}

}  // namespace engine::physics_internal
