// The effect base: Execute with its pre-event and skip rule, the OnExecute wiring at start, set-up and
// execution on enable, registration by ID while enabled, and the designer data of every effect type
// (scene text wiring, copies with remapped targets).
#include "components/effects/SequenceEffectBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/effects/ProxyIDEffectController.h"
#include "components/effects/tests/SequenceTestSupport.h"
#include "engine/data/DataFile.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

class SequenceEffectBaseTest : public SequenceTest {};

TEST_F(SequenceEffectBaseTest, ExecuteRaisesPreExecuteThenRunsOrCompletesWhenSkipped) {
  struct Case {
    bool skip;
    const char* trace;
  };
  // The pre-event comes first in both cases, so it is raised even for a skipped effect. Skipping
  // replaces the run with a completion, which lets a sequence go on; the probe that does run stays
  // open, so its trace has no "P.done".
  const Case cases[] = {
      {false, "P.pre P>"},
      {true, "P.pre P.done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skip);
    StepProbe* p = Probe("P");
    TracePre(p);
    TraceDone(p);
    p->SetShouldSkip(c.skip);
    p->Execute();
    EXPECT_EQ(Took(), c.trace);
    EXPECT_EQ(p->runs, c.skip ? 0 : 1);
    Destroy(p->gameObject());
    Step();
  }
}

TEST_F(SequenceEffectBaseTest, OnExecuteFollowsEveryCompletionOnceTheComponentHasStarted) {
  StepProbe* p = Probe("P");
  StepProbe* disabled = Probe("Off");
  // Disabled before the first frame, so the start that wires `OnExecute` never reaches this probe.
  disabled->set_enabled(false);
  for (StepProbe* probe : {p, disabled}) {
    const std::string n = probe->name();
    probe->OnExecute.AddListener([n] { engine::testing::Trace(n + ".onExecute"); });
  }
  p->Complete();  // before its start: no OnExecute yet
  EXPECT_EQ(Took(), "");
  Step();
  p->Complete();
  p->SetShouldSkip(true);
  // A skipped effect completes without running, and that completion must reach `OnExecute` too.
  // The two expected entries are this one and the direct `Complete` just before it.
  p->Execute();
  disabled->Complete();  // never started, so never wired
  EXPECT_EQ(Took(), "P.onExecute P.onExecute");
  EXPECT_EQ(Problems(), "");
}

TEST_F(SequenceEffectBaseTest, ExecuteInEnableSetsUpAndExecutesAtEveryEnable) {
  GameObject* go = Make("P");
  // Kept inactive until `_executeInEnable` is set, because the first enable would otherwise pass
  // with the flag still off.
  go->SetActive(false);
  auto* p = go->AddComponent<StepProbe>();
  p->_executeInEnable = true;
  go->SetActive(true);
  p->set_enabled(false);
  p->set_enabled(true);
  EXPECT_EQ(Took(), "P.setup P> P.setup P>");
}

TEST_F(SequenceEffectBaseTest, EffectsRegisterTheirIDWhileEnabled) {
  auto* registry = Make("Registry")->AddComponent<ProxyIDEffectController>();
  // Builds each probe inactive and activates it last, since registration happens at enable and
  // reads the ID and flag as they are then.
  auto enabledProbe = [&](const std::string& name, const std::string& id, bool registers) {
    GameObject* go = Make(name);
    go->SetActive(false);
    auto* p = go->AddComponent<StepProbe>();
    p->_id = id;
    p->_register = registers;
    go->SetActive(true);
    return p;
  };
  // Reads the dictionary directly. `GetEffect` would not do here, because it can also find effects
  // that never registered, and it logs an error when it finds none.
  auto held = [&](const std::string& id) -> SequenceEffectBase* {
    auto it = registry->_idToEffectDict.find(id);
    return it == registry->_idToEffectDict.end() ? nullptr : it->second.get();
  };

  StepProbe* a = enabledProbe("A", "a", true);
  StepProbe* quiet = enabledProbe("Quiet", "q", false);
  StepProbe* anonymous = enabledProbe("Anonymous", "", true);
  EXPECT_EQ(held("a"), a);
  EXPECT_EQ(held("q"), nullptr);
  // Only A is held: Quiet opted out through its flag, and Anonymous has no ID to register under.
  EXPECT_EQ(registry->_idToEffectDict.size(), 1u);

  a->set_enabled(false);
  EXPECT_EQ(held("a"), nullptr);
  a->set_enabled(true);
  EXPECT_EQ(held("a"), a);

  // Disabling unregisters the ID whatever the effect's own flag says.
  quiet->_id = "a";
  // Removal goes by ID and not by which effect is stored, so disabling Quiet drops the entry that
  // belongs to A, although A is still enabled.
  quiet->set_enabled(false);
  EXPECT_EQ(held("a"), nullptr);
  // Disabling an effect with an empty ID must pass without a logged problem.
  anonymous->set_enabled(false);
  EXPECT_EQ(Problems(), "");
}

TEST_F(SequenceEffectBaseTest, WithoutARegistryAnEffectIsNotRegisteredButStillExecutesOnEnable) {
  GameObject* go = Make("P");
  go->SetActive(false);
  auto* p = go->AddComponent<StepProbe>();
  p->_id = "p";
  p->_register = true;
  p->_executeInEnable = true;
  go->SetActive(true);
  // Deactivation takes the unregistering path, which must also stay silent when there is no
  // registry.
  go->SetActive(false);
  EXPECT_EQ(Took(), "P.setup P>");
  EXPECT_EQ(Problems(), "");
}

TEST_F(SequenceEffectBaseTest, SceneTextWiresTheEventsAndCopiesRemapThem) {
  // The composite lists its three steps by component ID. In the switch effect the first event list
  // is empty and the second pings P, so a ping from it proves that `_currentIndex` 1 was loaded.
  GameObject* tpl = engine::DataFile::LoadTemplateText(R"({"objects": [
    {"id": "root", "name": "Script", "components": [{"id": "seq", "type": "CompositeEffect", "fields": {
      "_showLog": false, "_sequenceEffectList": ["ev", "sw", "p"],
      "OnPreExecute": [{"target": "p", "method": "Ping"}]}}]},
    {"id": "evObject", "name": "Ev", "parent": "root", "components": [{"id": "ev", "type": "EventEffect",
      "fields": {"ExecuteEvent": [{"target": "p", "method": "Ping"}]}}]},
    {"id": "swObject", "name": "Sw", "parent": "root", "components": [{"id": "sw", "type": "SwitchEventEffect",
      "fields": {"_currentIndex": 1, "_eventList": [[], [{"target": "p", "method": "Ping"}]]}}]},
    {"id": "pObject", "name": "P", "parent": "root", "components": [{"id": "p", "type": "StepProbe"}]}]})",
                                                       "script.json");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(Problems(), "");

  GameObject* copy = engine::Instantiate(tpl);
  auto* seq = copy->GetComponent<CompositeEffect>();
  ASSERT_NE(seq, nullptr);
  StepProbe* p = copy->transform()->GetChild(2)->gameObject()->GetComponent<StepProbe>();
  ASSERT_EQ(seq->SequenceEffectList().size(), 3u);
  EXPECT_EQ(seq->SequenceEffectList()[2].get(), p);
  // The bound call must point at the probe inside the copy. Had it kept the template's probe, the
  // pings would still be traced under the same name, so the trace alone could not show the
  // mistake.
  EXPECT_EQ(seq->OnPreExecute.boundCalls()[0].target.get(), p);

  seq->Setup();
  Took();
  seq->Execute();
  // The pings come from the composite's pre-event, the event step and the switch step, in that
  // order. The first two steps complete by themselves; the probe then runs and stays open.
  EXPECT_EQ(Took(), "P.ping P.ping P.ping P>");
  EXPECT_EQ(p->runs, 1);
}

}  // namespace
