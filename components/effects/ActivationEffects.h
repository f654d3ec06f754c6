// One-shot switches: listed objects on and off, listed behaviours enabled and disabled, and every
// 3D collider below an object.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

/// Activates, deactivates or toggles every listed object that still exists.
class GameObjectActivateEffect : public engine::Behaviour {
 public:
  /// The objects switched (entries that no longer exist are skipped).
  std::vector<engine::Ref<engine::GameObject>> GameObjectList;

  /// Activates every listed object.
  void SetActive() { SetActive(true); }
  /// Deactivates every listed object.
  void SetInactive() { SetActive(false); }
  /// Sets every listed object to `value` (by name: "SetActiveValue").
  void SetActive(bool value);
  /// Flips each listed object from its own state.
  void ToggleActive();
};

/// Enables, disables or toggles every listed behaviour that still exists.
class BehaviourEnableEffect : public engine::Behaviour {
 public:
  /// The behaviours switched (entries that no longer exist are skipped).
  std::vector<engine::Ref<engine::Behaviour>> BehaviourList;

  /// Enables every listed behaviour.
  void SetEnabled() { SetEnabled(true); }
  /// Disables every listed behaviour.
  void SetDisabled() { SetEnabled(false); }
  /// Sets every listed behaviour's switch to `value` (by name: "SetEnabledValue").
  void SetEnabled(bool value);
  /// Flips each listed behaviour from its own switch.
  void ToggleEnabled();
};

/// Switches every 3D collider on its object and its active children.
class ChangeColliderActiveInChildren : public engine::Behaviour {
 public:
  /// Enables them all.
  void EnableAllColliders() { SetAllCollidersEnabled(true); }
  /// Disables them all.
  void DisableAllColliders() { SetAllCollidersEnabled(false); }
  /// Sets them all to `value`.
  void SetAllCollidersEnabled(bool value);
};
