// A sequence effect that runs, or continues, another effect found by ID in the scene's registry.
#pragma once

#include <string>

#include "components/effects/SequenceEffectBase.h"
#include "engine/object/Ref.h"

/// Runs the effect registered under `_otherEffectID` and, by default, completes when that effect
/// completes. In continue mode it calls `Continue` on an `ExternallyEnabledEffect` and never completes.
/// A proxy that cannot resolve its effect (while it requires one) or runs without a registry logs an error
/// and does not complete.
class ProxyIDEffect : public SequenceEffectBase {
 public:
  /// ID of the effect to run.
  std::string _otherEffectID;
  /// Continue mode: call `Continue` on the other effect instead of executing it.
  bool _continue = false;
  /// Complete when the other effect completes, instead of right after executing it.
  bool _waitForOtherEffect = true;
  /// When the other effect is a composite, restart it from its first step.
  bool _resetIfComposite = false;
  /// A missing other effect is an error; when false, a missing other effect makes the proxy complete at once.
  bool _requiresOtherEffect = true;
  /// The effect last resolved from the ID.
  engine::Ref<SequenceEffectBase> _otherEffect;

  /// ID of the effect to run.
  const std::string& OtherEffectID() const { return _otherEffectID; }
  /// Sets the ID and the mode, then `Setup()`.
  void SetOtherEffectID(const std::string& id, bool isContinue);
  /// Resolves the other effect (an error when none is found) and, when one is required, sets it up (not
  /// again while that set-up is already running, as with proxies pointing at each other).
  void Setup() override;
  /// The base disable handler, then the completion listener leaves the other effect.
  void OnDisable() override;

 protected:
  /// Resolves and runs (or continues) the other effect.
  void CustomExecute() override;

 private:
  // The other effect completed.
  void OnOtherEffectExecuted(engine::Ref<SequenceEffectBase> effect);
  // Takes the completion listener off the effect it was put on.
  void Unsubscribe();

  // The effect carrying the completion listener while `_didSubscribe`.
  engine::Ref<SequenceEffectBase> _subscribedTo;
  bool _didSubscribe = false;
  bool _settingUp = false;
};
