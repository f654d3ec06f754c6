// A health value between 0 and its initial health, with events for changes, hurts and death.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"

/// Health of one entity; listeners hear every applied change, every hurt and the death.
class HealthEntityController : public engine::Behaviour {
 public:
  /// When false, decreases are refused (increases still apply).
  bool _canChangeHealth = true;
  /// The maximum, and the health given at start.
  float _initialHealth = 0;
  /// The current health, within 0 .. `_initialHealth` after any change.
  float _currentHealth = 0;
  /// A decrease was refused.
  engine::WiredEvent<> OnNegativeHealthChangePrevented;
  /// Health went down and the entity is still alive.
  engine::WiredEvent<> OnHealthChangedNotDead;
  /// Any applied change.
  engine::WiredEvent<> OnHealthChanged;
  /// Health reached 0.
  engine::WiredEvent<> OnDied;
  /// (current, initial) after any applied change.
  SafeEvent<float, float> OnCurrentHealthChanged;

  /// Fills the entity to its initial health (dying at once when that is 0 or less).
  void Start() override;

  /// Applies `offset` under the rules above and raises the matching events.
  void ChangeHealth(float offset);
  /// Takes all remaining health; does nothing on an entity that is not alive.
  void Die();
  /// Allows or refuses decreases.
  void SetCanChangeHealth(bool value) { _canChangeHealth = value; }

  /// Whether decreases apply.
  bool CanChangeHealth() const { return _canChangeHealth; }
  /// The maximum health.
  float InitialHealth() const { return _initialHealth; }
  /// The current health.
  float CurrentHealth() const { return _currentHealth; }
  /// Current health above 0.
  bool IsAlive() const { return _currentHealth > 0; }
};
