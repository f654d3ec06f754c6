// Query hits.
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Finds a hit's body and transform through its collider at the time of the call, so the answers
// follow later changes to that collider, while RaycastHitBuilder writes the stored values.
Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider_.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  if (Rigidbody* b = rigidbody()) return b->transform();
  Collider* c = collider_.get();
  return c ? c->transform() : nullptr;
}

// Overwrites every field, so a reused hit keeps nothing from an earlier query.
void RaycastHitBuilder::Set(RaycastHit& hit, Collider* collider, Vector3 point, Vector3 normal,
                            float distance, int triangleIndex, Vector2 uv, Vector3 barycentric) {
  hit.collider_ = Ref<Collider>(collider);
  hit.point_ = point;
  hit.normal_ = normal;
  hit.distance_ = distance;
  hit.triangleIndex_ = triangleIndex;
  hit.textureCoord_ = uv;
  hit.barycentric_ = barycentric;
}

}  // namespace engine
