// The 3D world's transform sync: transforms moved by code pushed into Bullet before each step
// and query (a scan of change stamps when nothing moved), and the body pose API.
#include "engine/object/GameObject.h"
#include "engine/physics/internal/World.h"
#include "engine/physics/internal/WorldParts.h"
#include "engine/scene/Scene.h"

namespace engine::physics_internal {

// Carries poses between game transforms and Bullet, in both bulk and single-body form. Sync
// handles moved bodies first, then moved colliders, then rebuilds, and last the separate collider
// objects of bodies queued in posed_. SyncBody and SetBodyPose do the same for one body at once,
// without waiting for that queue. Poses handed to Bullet are shifted by b.com, and BodyFrame takes
// the shift out again.
void World::PlaceOwnObjects(Rigidbody* body) {
  BodyState& b = *body->state_;
  btTransform frame = BodyFrame(body);
  for (Collider* c : b.colliders) {
    ColliderState& s = *c->state_;
    // A collider without its own object is part of the body's shape and moves with it.
    if (!s.object) continue;
    s.object->setWorldTransform(frame * s.localToBody);
    // Refreshes the broadphase box now, so a query before the next step finds the object in its
    // new place.
    dynamics_->updateSingleAabb(s.object.get());
  }
}

void World::TeleportToTransform(Rigidbody* body) {
  BodyState& b = *body->state_;
  Transform* t = body->transform();
  btTransform com = btTransform(ToBt(t->rotation()), ToBt(t->position())) * Offset(b.com);
  b.motion->pose = com;
  b.rb->setWorldTransform(com);
  // The interpolation transform of a kinematic body is left alone, because Bullet measures that
  // body's velocity from it.
  if (!body->isKinematic()) {
    b.rb->setInterpolationWorldTransform(com);
    b.rb->activate(true);
  }
  if (b.rb->isInWorld() && b.HasSolids()) dynamics_->updateSingleAabb(b.rb.get());
  MarkPosed(body);
  b.havePoses = false;
}

// The flag keeps a body from being queued twice; Sync clears it when it empties the queue.
void World::MarkPosed(Rigidbody* body) {
  BodyState& b = *body->state_;
  if (b.poseChanged) return;
  b.poseChanged = true;
  posed_.push_back(body);
}

void World::SyncBody(Rigidbody* body) {
  BodyState& b = *body->state_;
  std::uint64_t stamp = body->transform()->changeStamp();
  // An equal stamp means the transform has not changed since the last call, so the body is left
  // undisturbed and asleep if it was.
  if (stamp == b.stamp) return;
  b.stamp = stamp;
  TeleportToTransform(body);
  PlaceOwnObjects(body);
}

Vector3 World::BodyPosition(const Rigidbody* body) const {
  const BodyState& b = *body->state_;
  // A requested move that Sync has not applied yet is already reported as the position.
  if (b.hasMovePosition) return b.movePosition;
  return FromBt(BodyFrame(body).getOrigin());
}

Quaternion World::BodyRotation(const Rigidbody* body) const {
  const BodyState& b = *body->state_;
  if (b.hasMoveRotation) return b.moveRotation;
  return FromBt(BodyFrame(body).getRotation());
}

// Relative to the body's origin and axes, not a world position.
Vector3 World::BodyCenterOfMass(const Rigidbody* body) const { return FromBt(body->state_->com); }

// A null position or rotation keeps that part of the current pose.
void World::SetBodyPose(Rigidbody* body, const Vector3* position, const Quaternion* rotation) {
  // Takes in pending transform changes first; otherwise a later SyncBody would see the old change
  // and overwrite the pose set here.
  SyncBody(body);
  BodyState& b = *body->state_;
  btTransform frame = BodyFrame(body);
  if (position) {
    frame.setOrigin(ToBt(*position));
    // Setting a pose directly cancels a pending move of the same part; a pending rotation survives
    // a position change.
    b.hasMovePosition = false;
  }
  if (rotation) {
    frame.setRotation(ToBt(rotation->normalized()));
    b.hasMoveRotation = false;
  }
  btTransform com = frame * Offset(b.com);
  b.motion->pose = com;
  b.rb->setWorldTransform(com);
  if (body->isKinematic()) {
    b.movedByApi = true;
  } else {
    b.rb->setInterpolationWorldTransform(com);
    b.rb->activate(true);
  }
  if (b.rb->isInWorld() && b.HasSolids()) dynamics_->updateSingleAabb(b.rb.get());
  PlaceOwnObjects(body);
}

void World::Sync(bool applyMoves) {
  bool all = service_.syncEverything;
  lastSync_ = {};
  std::vector<Rigidbody*> movingBodies;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* body = bodies_[i];
    if (bodies_.Moved(i, all)) {
      ++lastSync_.bodiesSynced;
      if (physics_core::LeftWorld(body->state_->scene, body->gameObject(), service_, this)) {
        // Set aside until the end, so bodies_ is not altered while this loop indexes it.
        movingBodies.push_back(body);
        continue;
      }
      TeleportToTransform(body);
    }
    BodyState& b = *body->state_;
    if (applyMoves && (b.hasMovePosition || b.hasMoveRotation)) {
      btTransform frame = BodyFrame(body);
      if (b.hasMovePosition) frame.setOrigin(ToBt(b.movePosition));
      if (b.hasMoveRotation) frame.setRotation(ToBt(b.moveRotation.normalized()));
      btTransform com = frame * Offset(b.com);
      b.motion->pose = com;
      // Bullet fetches a kinematic pose from the motion state during the step and derives velocity
      // from the change; a dynamic body jumps straight away.
      if (body->isKinematic()) {
        b.movedByApi = true;
      } else {
        b.rb->setWorldTransform(com);
        b.rb->setInterpolationWorldTransform(com);
        b.rb->activate(true);
      }
      b.hasMovePosition = b.hasMoveRotation = false;
      MarkPosed(body);
    }
  }
  std::vector<Collider*> moving, reattach;
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (!colliders_.Moved(i, all)) continue;
    Collider* c = colliders_[i];
    Transform* t = c->gameObject()->transform();
    ColliderState& s = *c->state_;
    ++lastSync_.collidersSynced;
    if (physics_core::LeftWorld(s.scene, c->gameObject(), service_, this)) {
      moving.push_back(c);
      continue;
    }
    // Scale is baked into the shape, and a changed parent chain may mean another body, so a new
    // relative pose would not be enough.
    if (!physics_core::ChainUnchanged(t, s.chain) || !SameScale(t->lossyScale(), s.scale)) {
      reattach.push_back(c);
      continue;
    }
    if (s.body && s.body->transform() == t) {
      // On the body's own object the collider's pose relative to the body cannot have changed.
      MarkPosed(s.body);
    } else if (s.body) {
      UpdateLocalPose(s);
      BodyState& b = *s.body->state_;
      // With a single shape the body's centre of mass is the collider's own origin, so moving the
      // collider means a new centre and a rebuild.
      if (s.childIndex >= 0 && b.single) {
        RebuildBody(s.body);
      } else if (s.childIndex >= 0) {
        // The child moves against the existing centre of mass, which is not recomputed here. The
        // last argument updates the compound's bounds.
        b.compound->updateChildTransform(s.childIndex, Offset(-b.com) * s.localToBody, true);
        if (b.rb->isInWorld()) dynamics_->updateSingleAabb(b.rb.get());
      } else {
        // A separate object is placed from s.localToBody in the queue pass below.
        MarkPosed(s.body);
      }
    } else if (s.object) {
      s.object->setWorldTransform(ColliderPose(c, c->shape()));
      dynamics_->updateSingleAabb(s.object.get());
    }
  }
  for (Collider* c : reattach) ColliderChanged(c);
  // Own-object colliders follow their bodies' new poses.
  for (std::size_t i = 0; i < posed_.size(); ++i) {
    Rigidbody* body = posed_[i];
    // A body whose state is gone has nothing left to place.
    if (!body->state_) continue;
    PlaceOwnObjects(body);
    body->state_->poseChanged = false;
  }
  posed_.clear();
  // Objects that changed scene by reparenting move to their new scene's world.
  physics_core::MoveToTheirWorlds(service_, *this, movingBodies, moving);
}

}  // namespace engine::physics_internal
