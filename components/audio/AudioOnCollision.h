// Plays a pitch player when its object's colliders start touching something on chosen layers.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"

/// Collision sound by pitch-player ID.
class AudioOnCollision : public engine::Behaviour {
 public:
  /// Layers whose objects make the sound (none by default).
  engine::LayerMask CollisionLayerMask;
  /// The pitch player's ID.
  std::string PitchBridgeID = "PitchID";

  /// A collision began: plays `PitchBridgeID` when the other object's layer is in the mask.
  void OnCollisionEnter(const engine::Collision& collision) override;
};
