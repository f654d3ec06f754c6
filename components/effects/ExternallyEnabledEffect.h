// A sequence effect that completes only when something outside calls `Continue`.
#pragma once

#include "components/effects/SequenceEffectBase.h"
#include "engine/reflect/TypeRegistry.h"

/// `Execute` does nothing; `Continue` completes the effect while `_canContinue` is set, whether or not it
/// was executed (a composite holding it then continues after its position).
class ExternallyEnabledEffect : public SequenceEffectBase {
 public:
  /// Completes the effect when `_canContinue`; otherwise nothing (a designer command).
  void Continue();
  /// Sets `_canContinue`.
  void SetCanContinue(bool value) { _canContinue = value; }

 protected:
  /// Nothing: the effect waits for `Continue`.
  void CustomExecute() override {}

 private:
  ENGINE_REGISTRY_ACCESS;
  /// `Continue` completes the effect only while this is set.
  bool _canContinue = true;
};
