// The base of every chainable sequence effect: started with `Execute`, it reports completion,
// when it chooses, through `OnExecuted`; composites chain effects on that report.
#pragma once

#include <string>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"

/// A scene component that does one step of a designer's script. Completion is reported by
/// raising `OnExecuted` with the effect itself, inside `Execute` (re-entrantly: a composite
/// then starts its next step inside the same call) or later from a routine. Everything runs
/// on the main thread; listeners may execute other effects, destroy objects and change state.
class SequenceEffectBase : public engine::Behaviour {
 public:
  /// Deepest nesting of `Execute` calls on the stack; a deeper call is refused with an error, because
  /// only a sequence looping back onto itself without waiting gets there.
  static constexpr int kMaxExecuteDepth = 1000;
  /// Nesting beyond which a composite follows synchronously completing steps in a loop instead of
  /// inside their reports, so a straight chain of any length runs in bounded stack.
  static constexpr int kChainLoopDepth = 64;
  /// `Execute` calls on the stack right now.
  static int ExecuteDepth();

  /// Set up and execute whenever the component is enabled.
  bool _executeInEnable = false;
  /// The effect's ID; empty means none.
  std::string _id;
  /// Register the ID with the scene's `ProxyIDEffectController` whenever the component is enabled.
  bool _register = false;
  /// Raised at the start of every `Execute`, before the skip test (designer-bound reactions).
  engine::WiredEvent<> OnPreExecute;
  /// Raised after each completion, once the component has started (see `Start`).
  engine::WiredEvent<> OnExecute;
  /// The completion report; its argument is the effect that completed. Listeners run in subscription order.
  SafeEvent<engine::Ref<SequenceEffectBase>> OnExecuted;

  /// The effect's ID (empty: none).
  const std::string& ID() const { return _id; }
  /// Runs the effect: raises `OnPreExecute`, then completes at once when skipped, else `CustomExecute`.
  /// Refused, with one error, when nested deeper than `kMaxExecuteDepth` (and while such a call unwinds).
  void Execute();
  /// Prepares the effect before a run; composites call it on each step. Does nothing here.
  virtual void Setup() {}
  /// Sets `_shouldSkip`.
  void SetShouldSkip(bool value) { _shouldSkip = value; }

  /// Registers (when `_register`), then sets up and executes (when `_executeInEnable`). Overrides call this
  /// first.
  void OnEnable() override;
  /// Unregisters from the scene's registry, whatever `_register` says. Overrides call this first.
  void OnDisable() override;
  /// Wires `OnExecute` to `OnExecuted`; runs once, before the component's first frame. Overrides call this.
  void Start() override;
  /// Marks the quit, so teardown does not touch the registry.
  void OnApplicationQuit() override { _isQuitting = true; }

 protected:
  /// What the effect does when executed and not skipped; it raises `OnExecuted` when it is done.
  virtual void CustomExecute() = 0;
  /// Raises `OnExecuted` with this effect.
  void ReportExecuted() { OnExecuted.Invoke(engine::Ref<SequenceEffectBase>(this)); }

  /// Set when the application quits; disable handlers then leave the registry alone.
  bool _isQuitting = false;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// `Execute` completes at once without doing the effect.
  bool _shouldSkip = false;
  void RaiseOnExecute(engine::Ref<SequenceEffectBase> effect);
};
