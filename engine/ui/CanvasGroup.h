// Groups part of an interface hierarchy to fade it, switch its controls off, or let the
// pointer pass through it.
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Settings shared by everything below the group's object. Groups combine down the
/// hierarchy (alphas multiply, any group off switches off) up to a group that ignores its parents.
class CanvasGroup : public Behaviour {
 public:
  /// Opacity multiplier for every graphic below, [0, 1].
  float alpha() const { return alpha_; }
  void set_alpha(float value);
  /// When false, no control below reacts to the pointer (they look disabled).
  bool interactable() const { return interactable_; }
  void set_interactable(bool value) { interactable_ = value; }
  /// When false, the pointer passes through every graphic below.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void set_blocksRaycasts(bool value) { blocksRaycasts_ = value; }
  /// When true, groups above this one have no effect on what lies below it.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void set_ignoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  /// Product of the alphas of the enabled groups on `go` and above (up to one ignoring its parents).
  static float EffectiveAlpha(const GameObject* go);
  /// False when an enabled group on `go` or above has `interactable` off.
  static bool AllowsInteraction(const GameObject* go);
  /// False when an enabled group on `go` or above has `blocksRaycasts` off.
  static bool AllowsRaycasts(const GameObject* go);

 private:
  ENGINE_REGISTRY_ACCESS;
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
