// The thin wrapper through which game code drives a character's animator by state name, speed and triggers.
#pragma once

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Plays named states at once and sets the "Speed" parameter and triggers. Names pass through unchanged; a
/// missing animator, state or parameter is logged once per name and the call does nothing.
class SimpleAnimationController : public engine::Behaviour {
 public:
  /// The animator driven (its own animator when first placed).
  engine::Ref<engine::Animator> Animator;

  /// Plays `stateName` at once (no cross-fade), in the first layer that has it, from its start.
  void ChangeState(const std::string& stateName);
  /// Sets the float parameter "Speed".
  void SetSpeed(float value);
  /// Sets the trigger `triggerName`.
  void SetTrigger(const std::string& triggerName);
  /// Clears the trigger `triggerName`.
  void ResetTrigger(const std::string& triggerName);
  /// `ChangeState("Idle")`.
  void Idle() { ChangeState("Idle"); }
  /// `ChangeState("Move")`.
  void Move() { ChangeState("Move"); }
  /// `ChangeState("Shoot")`.
  void Shoot() { ChangeState("Shoot"); }
  /// `ChangeState("Damage")`.
  void Damage() { ChangeState("Damage"); }
  /// `ChangeState("Die")`.
  void Die() { ChangeState("Die"); }
  /// `ChangeState("Victory")`.
  void Victory() { ChangeState("Victory"); }
  /// Takes its own animator when first placed.
  void Reset();

 private:
  bool Ready();
  bool HasParameter(const std::string& name, engine::AnimatorControllerParameterType type) const;
  void ReportOnce(const std::string& key, const std::string& text);
  std::set<std::string> _reported;
};
