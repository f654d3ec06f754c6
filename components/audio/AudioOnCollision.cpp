// The collision sound.
#include "components/audio/AudioOnCollision.h"

#include "components/audio/AudioSingleEffectPitchBridge.h"
#include "core/utilities/PhysicsUtilityZyr.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"

// Turns the start of a contact into a play request by ID. No player is referenced here: a matching
// layer leads to the pitch players' static `Play`, and the player found there still applies its
// own `CanPlay` and interval tests.
void AudioOnCollision::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider();
  if (!other) return;  // destroyed within the step that found the contact
  if (PhysicsUtilityZyr::IsInLayerMask(other->gameObject(), CollisionLayerMask))
    AudioSingleEffectPitchBridge::Play(PitchBridgeID);
}

ENGINE_REGISTER_TYPE(AudioOnCollision) {
  type.Base<engine::Behaviour>();
  type.Field("CollisionLayerMask", &AudioOnCollision::CollisionLayerMask);
  type.Field("PitchBridgeID", &AudioOnCollision::PitchBridgeID);
}
