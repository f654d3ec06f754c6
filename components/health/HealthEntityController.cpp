// Health changes, clamping and the order of their events.
#include "components/health/HealthEntityController.h"

#include <algorithm>

#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

void HealthEntityController::Start() {
  // An initial health of 0 or less is not a decrease, so it passes and announces the death.
  ChangeHealth(_initialHealth);
}

void HealthEntityController::Die() {
  // A dead entity is already dead: passing −0 would raise the change and death events again
  // and pay death rewards twice.
  if (!IsAlive()) return;
  ChangeHealth(-_currentHealth);
}

void HealthEntityController::ChangeHealth(float offset) {
  if (offset < 0 && !_canChangeHealth) {
    OnNegativeHealthChangePrevented.Invoke();
    return;
  }
  const float old = _currentHealth;
  if (old <= 0 && offset < 0) return;  // a dead entity takes no damage
  const float top = std::max(0.0f, _initialHealth);
  _currentHealth = std::clamp(old + offset, 0.0f, top);
  engine::Ref<HealthEntityController> self(this);
  OnHealthChanged.Invoke();
  if (!self) return;
  OnCurrentHealthChanged.Invoke(_currentHealth, _initialHealth);
  if (!self) return;
  if (_currentHealth <= 0) {
    OnDied.Invoke();
  } else if (_currentHealth < old) {
    OnHealthChangedNotDead.Invoke();
  }
}

ENGINE_REGISTER_TYPE(HealthEntityController) {
  type.Base<engine::Behaviour>();
  type.Field("_canChangeHealth", &HealthEntityController::_canChangeHealth);
  type.Field("_initialHealth", &HealthEntityController::_initialHealth);
  type.Field("_currentHealth", &HealthEntityController::_currentHealth);
  type.Field("OnNegativeHealthChangePrevented", &HealthEntityController::OnNegativeHealthChangePrevented);
  type.Field("OnHealthChangedNotDead", &HealthEntityController::OnHealthChangedNotDead);
  type.Field("OnHealthChanged", &HealthEntityController::OnHealthChanged);
  type.Field("OnDied", &HealthEntityController::OnDied);
}
