// Scatters a set of pieces with random torques and impulses, then destroys them later.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/WiredEvent.h"

/// Detaches each piece, gives it a body, a random spin and a random push, and destroys it later.
class ExplodeEffect : public engine::Behaviour {
 public:
  /// Runs `Execute` when enabled.
  bool _executeOnEnable = false;
  /// The impulse of each push.
  float _forceAmount = 20;
  /// Draws the push from `_forceAmountRange` while on.
  bool _useForceAmountRange = false;
  /// Range of the push.
  engine::Vector2 _forceAmountRange{10, 20};
  /// The spin torque.
  float _rotationImpulse = 180;
  /// Draws the spin from `_rotationImpulseRange` while on.
  bool _useRotationImpulseRange = false;
  /// Range of the spin.
  engine::Vector2 _rotationImpulseRange{180, 360};
  /// Seconds of scaled time before each piece is destroyed.
  float _delayBeforeDestroy = 3;
  /// Spins relative to the body while on, in world space otherwise.
  bool _isRotationTorqueRelative = false;
  /// How the spin applies.
  engine::ForceMode _torqueForceMode = engine::ForceMode::Acceleration;
  /// The pieces.
  std::vector<engine::Ref<engine::GameObject>> _objects;
  /// Raised before the pieces fly.
  engine::WiredEvent<> OnBeforeExplode;

  /// Scatters every piece, in list order.
  void Execute();
  void OnEnable() override;
};
