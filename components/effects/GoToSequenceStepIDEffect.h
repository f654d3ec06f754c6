// A sequence effect that makes a composite jump to one of its steps, by ID or by reference.
#pragma once

#include <string>

#include "components/effects/SequenceEffectBase.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

class CompositeEffect;

/// Steers `_compositeEffect`: `PlayEffect(_sequenceEffectBase)` or `PlayEffectWithID(_sequenceEffectStepID)`.
/// The jump runs first, with everything it completes synchronously; the effect then completes only when
/// `_callOnExecute` is set (otherwise it never does).
class GoToSequenceStepIDEffect : public SequenceEffectBase {
 public:
  /// Complete after the jump.
  bool _callOnExecute = false;
  /// Jump to `_sequenceEffectBase` instead of looking a step up by ID.
  bool _useSequenceEffectBase = false;
  /// The step to jump to by reference.
  engine::Ref<SequenceEffectBase> _sequenceEffectBase;
  /// At set-up, take the nearest composite on the own object or above it.
  bool _cacheCompositeEffect = false;

  /// The composite to steer.
  ::CompositeEffect* CompositeEffect() const { return _compositeEffect.get(); }
  /// ID of the step to jump to.
  const std::string& SequenceEffectStepID() const { return _sequenceEffectStepID; }
  /// Sets the composite and the step ID (nothing else).
  void SetupData(::CompositeEffect* compositeEffect, const std::string& sequenceEffectStepID);
  /// The base set-up; then, when `_cacheCompositeEffect`, the nearest composite on the own object or above.
  void Setup() override;

 protected:
  /// The jump, then completion when `_callOnExecute`. Without a composite it logs an error and does nothing.
  void CustomExecute() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The composite to steer.
  engine::Ref<::CompositeEffect> _compositeEffect;
  /// ID of the step to jump to.
  std::string _sequenceEffectStepID;
};
