// Shared fixture of the sequence effect tests: a probe step that traces its runs and completes when
// told, helpers that build composites in a hierarchy, and tracers on completion events.
#pragma once

#include <string>
#include <vector>

#include "components/effects/CompositeEffect.h"
#include "components/effects/SequenceEffectBase.h"
#include "engine/testing/EngineTest.h"

namespace sequence_test {

/// A step that traces "<name>>" when it runs and completes at once (tracing "<<name>" once its report has
/// returned) when `completeAtOnce`, or later through `Complete`. Its set-up traces "<name>.setup".
class StepProbe : public SequenceEffectBase {
 public:
  /// Complete inside `Execute`.
  bool completeAtOnce = false;
  /// Number of runs so far.
  int runs = 0;

  /// Reports completion now.
  void Complete() { ReportExecuted(); }
  /// Traces the set-up.
  void Setup() override { engine::testing::Trace(name() + ".setup"); }
  /// Traces "<name>.ping" (a target for bound calls).
  void Ping() { engine::testing::Trace(name() + ".ping"); }

 protected:
  void CustomExecute() override;
};

/// A step that executes a given effect when it runs, then completes at once when `completeAfter`.
class ExecuteOtherProbe : public SequenceEffectBase {
 public:
  /// The effect to execute.
  engine::Ref<SequenceEffectBase> other;
  /// Report completion after the other effect's `Execute` returned.
  bool completeAfter = true;

 protected:
  void CustomExecute() override;
};

}  // namespace sequence_test

/// Fixture: objects of a sequence hierarchy and tracers on their events.
class SequenceTest : public engine::testing::EngineTest {
 protected:
  using StepProbe = sequence_test::StepProbe;

  /// A probe on a new object `name` under `parent` (a root when null).
  StepProbe* Probe(const std::string& name, engine::GameObject* parent = nullptr,
                   bool completeAtOnce = false);
  /// A composite on a new object `name` under `parent`, without logging (tests of the logs switch it on).
  CompositeEffect* Composite(const std::string& name, engine::GameObject* parent = nullptr);
  /// A composite over new probes named `steps`, cached and set up; the probes complete when told.
  CompositeEffect* Sequence(const std::string& name, const std::vector<std::string>& steps,
                            bool completeAtOnce = false);
  /// The probe named `name` (searched among the loaded objects).
  static StepProbe* ProbeNamed(const std::string& name);
  /// Traces "<name>.done" whenever `effect` reports completion (added after the listeners it has so far).
  static void TraceDone(SequenceEffectBase* effect);
  /// Traces "<name>.pre" on every `OnPreExecute` of `effect`.
  static void TracePre(SequenceEffectBase* effect);
  /// Names of the steps of `composite`, space-separated ("-" for an empty or dead slot).
  static std::string Steps(const CompositeEffect* composite);
  /// Texts logged at `level`, one per line.
  std::string Logged(engine::LogLevel level) const;
  /// The trace so far, then cleared.
  static std::string Took() { return engine::testing::TraceText(true); }
};
