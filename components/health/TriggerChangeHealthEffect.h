// A trigger that changes the health of an entering entity once per contact.
#pragma once

#include <set>
#include <string>

#include "components/health/HealthEntityController.h"
#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"

/// Changes health on entry: once ever, or once per entity.
class TriggerChangeHealthEffect : public engine::Behaviour {
 public:
  /// The change applied (negative hurts).
  float _healthChange = 1;
  /// Only entities whose own object carries `_tag` count while on.
  bool _triggerColliderShouldHaveTag = false;
  /// The tag required when the filter is on.
  std::string _tag = "Player";
  /// Destroys this trigger's object after a change.
  bool _canDestroy = false;
  /// Only the first entity ever is changed while on; otherwise each entity once.
  bool _canOnlyBeTriggeredOnce = true;
  /// Set after the first change.
  bool _isTriggered = false;
  /// Raised after each change.
  engine::WiredEvent<> OnHealthChange;

  /// Applies the rules above to the entering collider.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  std::set<int> _collidedHealthControllerSet;
};
