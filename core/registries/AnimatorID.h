// The animation controller ID tag (plays and triggers, reporting each) and its scene registry.
#pragma once

#include <string>
#include <unordered_map>

#include "core/events/OstrelEvents.h"
#include "core/registries/IDRegistry.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Animator;
}  // namespace engine

class AnimatorID;

/// Maps character IDs to enabled `AnimatorID` tags; a missing ID is reported.
class AnimatorIDMainController : public IDRegistry<AnimatorIDMainController, AnimatorID> {
 public:
  /// The tag under the ID; empty with the error "CharacterID "<id>" not found!" when none.
  engine::Ref<AnimatorID> GetAnimatorID(const std::string& characterID) const;
  /// Triggers (`isTrigger`) or plays `animationID` on the registered tag; an unknown ID logs an error.
  void Play(const std::string& characterID, const std::string& animationID, bool isTrigger,
            int animationLayerIndex);

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<AnimatorID>> _characterIDToAnimatorID;

 private:
  friend IDRegistry;
  static constexpr auto kEntries = &AnimatorIDMainController::_characterIDToAnimatorID;
  static constexpr const char* kName = "AnimatorIDMainController";
  static constexpr const char* kTagName = "AnimatorID";
};

/// Tags an animation controller with a character ID and reports what it plays.
class AnimatorID : public RegisteredIDTag<AnimatorID, AnimatorIDMainController> {
 public:
  /// The animation controller (set in the editor).
  engine::Ref<engine::Animator> _animator;
  /// Raised with the state name after `Play`.
  OstrelEventString OnPlay;
  /// Raised with the trigger name after `Trigger`.
  OstrelEventString OnTrigger;
  /// The tagged animation controller.
  engine::Animator* Animator() const { return _animator.get(); }

  /// Plays the state `animationID` on the layer at once, then raises `OnPlay`.
  void Play(const std::string& animationID, int animationLayerIndex);
  /// Sets the trigger `triggerID`, then raises `OnTrigger`.
  void Trigger(const std::string& triggerID);
};
