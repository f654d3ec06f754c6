// A sequence effect that plays the sequence effects on its object and below it one after another,
// each started when the one before reports completion; composites nest.
#pragma once

#include <string>
#include <vector>

#include "components/effects/SequenceEffectBase.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

/// Plays `SequenceEffectList` in order. Whenever a step reports completion the composite starts the step
/// after that one (whichever step reported); after the last step it reports its own completion. A finished
/// composite completes at once when executed again, until `Setup`, `ResetToFirstStep` or a jump moves its
/// index back. A scene object carries at most one composite.
class CompositeEffect : public SequenceEffectBase {
 public:
  /// The steps in playing order; may be filled in the editor, refilled by `CacheEffectsFromChildren`.
  std::vector<engine::Ref<SequenceEffectBase>> _sequenceEffectList;
  /// Log every step start (info) and every step completion (warning).
  bool _showLog = true;
  /// Cache the steps whenever the component is enabled.
  bool _cacheInEnable = false;
  /// Set the steps up whenever the component is enabled.
  bool _setupInEnable = false;
  /// Position of the step started last; −1 = before the first step.
  int _currentEffectIndex = -1;

  /// The steps, in playing order.
  const std::vector<engine::Ref<SequenceEffectBase>>& SequenceEffectList() const {
    return _sequenceEffectList;
  }

  /// Refills the list with the effects on the own object and below it (active objects only), in hierarchy
  /// order, less the composite itself and whatever nested composites own (they are cached first).
  void CacheEffectsFromChildren();
  /// Sets every step up and listens to its completion (a second set-up adds no second listener), then
  /// goes back before the first step. A set-up reached again from one of its steps returns at once.
  void Setup() override;
  /// Goes back before the first step (nothing else).
  void ResetToFirstStep() { _currentEffectIndex = -1; }
  /// Starts the step after the current one at once (without waiting for the current one); when there is
  /// none the composite reports its completion. A step that no longer exists is passed over with a warning.
  void PlayNextEffect();
  /// Makes `effectBase` the current step and executes it (a nested composite replays from its first
  /// step). An effect that is not a step logs an error, leaves the index at −1 and plays nothing.
  void PlayEffect(engine::Ref<SequenceEffectBase> effectBase);
  /// Plays the first step whose ID equals `id` (an empty `id` matches the first step without ID); when none
  /// matches it logs "PlayEffectWithID "<id>" not found in sequence <name>" and does nothing else.
  void PlayEffectWithID(const std::string& id);

  /// The base enable handler, then caching (when `_cacheInEnable`), then set-up (when `_setupInEnable`).
  void OnEnable() override;

 protected:
  /// `PlayNextEffect()`.
  void CustomExecute() override { PlayNextEffect(); }

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The search for nested composites includes inactive scene objects.
  bool _cacheInactive = false;
  // Completion listener on every step.
  void OnStepExecuted(engine::Ref<SequenceEffectBase> effect);
  // Position of `effect` in the list by identity, −1 when absent.
  int IndexOf(const engine::Ref<SequenceEffectBase>& effect) const;
  // Executes the step at `_currentEffectIndex`, logging the start; a vanished step is passed over. Steps
  // that report completion deep inside a synchronous chain are followed from here in a loop.
  void ExecuteCurrent();

  bool _settingUp = false;
  // `ExecuteCurrent` calls of this composite on the stack.
  int _executing = 0;
  // A step's completion was taken while nested deeply; the innermost `ExecuteCurrent` moves on.
  bool _advancePending = false;
};
