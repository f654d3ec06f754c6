// The probes and helpers shared by the sequence effect tests.
#include "components/effects/tests/SequenceTestSupport.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace sequence_test {

// Counts and traces the run first, so a listener reacting to the completion already sees it
// recorded. Unless `completeAtOnce` is set, the step stays open until a test calls `Complete`.
void StepProbe::CustomExecute() {
  ++runs;
  engine::testing::Trace(name() + ">");
  if (!completeAtOnce) return;
  // The name is copied before reporting, because listeners run inside `ReportExecuted` and may
  // destroy this object. After that call no member is touched.
  const std::string own = name();
  ReportExecuted();
  engine::testing::Trace("<" + own);
}

void ExecuteOtherProbe::CustomExecute() {
  engine::testing::Trace(name() + ">");
  // An unset or dead reference is passed over, and the step can still complete. Otherwise the
  // other effect's whole `Execute` is traced before this step reports.
  if (SequenceEffectBase* e = other.get()) e->Execute();
  if (completeAfter) ReportExecuted();
}

}  // namespace sequence_test

// Registration lets scene text create the probe by type name and bind events to `Complete` and
// `Ping`.
ENGINE_REGISTER_TYPE(sequence_test::StepProbe) {
  type.Base<SequenceEffectBase>();
  type.Method("Complete", &sequence_test::StepProbe::Complete);
  type.Method("Ping", &sequence_test::StepProbe::Ping);
}
ENGINE_REGISTER_TYPE(sequence_test::ExecuteOtherProbe) {
  type.Base<SequenceEffectBase>();
  type.Field("other", &sequence_test::ExecuteOtherProbe::other);
}

SequenceTest::StepProbe* SequenceTest::Probe(const std::string& name, engine::GameObject* parent,
                                             bool completeAtOnce) {
  engine::GameObject* go = Make(name, parent ? parent->transform() : nullptr);
  auto* probe = go->AddComponent<StepProbe>();
  probe->completeAtOnce = completeAtOnce;
  return probe;
}

CompositeEffect* SequenceTest::Composite(const std::string& name, engine::GameObject* parent) {
  auto* composite = Make(name, parent ? parent->transform() : nullptr)->AddComponent<CompositeEffect>();
  // Composites are silenced here so that their own messages do not mix with the log texts the
  // tests compare.
  composite->_showLog = false;
  return composite;
}

// The probes must exist before the children are cached, and the list must be cached before set-up,
// which works on it.
CompositeEffect* SequenceTest::Sequence(const std::string& name, const std::vector<std::string>& steps,
                                        bool completeAtOnce) {
  CompositeEffect* composite = Composite(name);
  for (const std::string& step : steps) Probe(step, composite->gameObject(), completeAtOnce);
  composite->CacheEffectsFromChildren();
  composite->Setup();
  // Discards the ".setup" entries, so the caller starts with an empty trace.
  engine::testing::TraceText(true);
  return composite;
}

SequenceTest::StepProbe* SequenceTest::ProbeNamed(const std::string& name) {
  for (StepProbe* p : engine::FindObjectsOfType<StepProbe>(true))
    if (p->name() == name) return p;
  // Callers use the result without a check, so a test must ask only for names it has created. With
  // duplicate names the first match wins.
  return nullptr;
}

void SequenceTest::TraceDone(SequenceEffectBase* effect) {
  // The name is read when the event fires, from the effect passed in, and becomes "?" if that
  // reference is empty. `TracePre` differs: it keeps the name the effect had when the tracer was
  // added.
  effect->OnExecuted.AddListener(
      [](engine::Ref<SequenceEffectBase> e) { engine::testing::Trace((e ? e->name() : "?") + ".done"); },
      ListenerKey::Owned(effect, 1));
}

void SequenceTest::TracePre(SequenceEffectBase* effect) {
  const std::string name = effect->name();
  effect->OnPreExecute.AddListener([name] { engine::testing::Trace(name + ".pre"); });
}

std::string SequenceTest::Steps(const CompositeEffect* composite) {
  std::string out;
  for (const engine::Ref<SequenceEffectBase>& step : composite->SequenceEffectList()) {
    if (!out.empty()) out += ' ';
    // An empty slot still takes a place, so a list of A, nothing and B reads "A - B" and positions
    // remain visible.
    out += step ? step->name() : "-";
  }
  return out;
}

std::string SequenceTest::Logged(engine::LogLevel level) const {
  std::string out;
  // Every text ends with a line break, including the last, so expected strings must too; no
  // entries give an empty string.
  for (const std::string& t : log->Texts(level)) out += t + "\n";
  return out;
}
