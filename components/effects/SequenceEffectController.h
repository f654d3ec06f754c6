// Starts one composite sequence when its object is enabled, and forwards scene controls to it.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class CompositeEffect;

/// The designers' starter of a composite: `Execute` re-caches, sets up and plays it from its first step.
class SequenceEffectController : public engine::Behaviour {
 public:
  /// The composite to run.
  engine::Ref<CompositeEffect> _effect;
  /// Execute whenever the component is enabled.
  bool _executeOnEnable = true;

  /// `CacheEffectsFromChildren`, `Setup` and `Execute` on the composite, in this order (an error when none
  /// is set). From the second call on every step warns once about its duplicate listener.
  void Execute();
  /// The composite's `PlayNextEffect` (an error when none is set).
  void PlayNextEffect();
  /// The composite's `PlayEffectWithID` (an error when none is set).
  void PlayEffectWithID(const std::string& id);

  /// `Execute` when `_executeOnEnable`.
  void OnEnable() override;

 private:
  CompositeEffect* Composite(const char* operation);
};
