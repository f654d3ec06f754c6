// The proxy: running another effect by ID and completing with it (for that run only) or at once, continue
// mode, restarting a composite, failures (no registry, missing effect) and set-ups that loop back.
#include "components/effects/ProxyIDEffect.h"

#include <gtest/gtest.h>

#include <string>

#include "components/effects/CompositeEffect.h"
#include "components/effects/ExternallyEnabledEffect.h"
#include "components/effects/ProxyIDEffectController.h"
#include "components/effects/tests/SequenceTestSupport.h"
#include "engine/object/Destroy.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// Fixture for tests that read one shared trace. Proxies sit on objects named "P" and probes act as
// the targets. `Took` clears the trace as it reads it, so each expectation covers only what
// happened since the previous one.
class ProxyIDEffectTest : public SequenceTest {
 protected:
  ProxyIDEffectController* registry = nullptr;
  void SetUp() override { registry = Make("Registry")->AddComponent<ProxyIDEffectController>(); }

  /// A proxy on object "P" for the effect with ID `id`.
  ProxyIDEffect* Proxy(const std::string& id, GameObject* parent = nullptr) {
    auto* proxy = Make("P", parent ? parent->transform() : nullptr)->AddComponent<ProxyIDEffect>();
    proxy->_otherEffectID = id;
    // Traces the proxy's own completion as "P.done", which is how the tests tell a proxy that
    // finished from one that is still waiting.
    TraceDone(proxy);
    return proxy;
  }
  /// A probe named `name` with the ID `id` (found by the registry's scan).
  StepProbe* Other(const std::string& name, const std::string& id, bool completeAtOnce = false) {
    StepProbe* p = Probe(name, nullptr, completeAtOnce);
    // The ID is assigned after `AddComponent`, so the component is already enabled and has had no
    // chance to register under it. Tests that need an effect registered at enable must set the ID
    // on an inactive object first.
    p->_id = id;
    // This tracer is added before a proxy can subscribe, so "O.done" comes ahead of "P.done" in
    // the expected traces.
    TraceDone(p);
    return p;
  }
};

TEST_F(ProxyIDEffectTest, WaitingProxyCompletesWithTheOtherEffectAndOnlyForThatRun) {
  struct Case {
    const char* name;
    bool required;
  };
  // Whether a missing effect is an error has nothing to do with how long the proxy listens.
  const Case cases[] = {{"required", true}, {"not required", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepProbe* o = Other("O", "o");
    ProxyIDEffect* proxy = Proxy("o");
    proxy->_requiresOtherEffect = c.required;
    proxy->Execute();
    EXPECT_EQ(Took(), "O>");
    EXPECT_EQ(proxy->_otherEffect.get(), o);
    o->Complete();
    EXPECT_EQ(Took(), "O.done P.done");
    o->Complete();  // a later completion of the other effect is not the proxy's
    EXPECT_EQ(Took(), "O.done");
    // A second run must subscribe again after the first one unsubscribed. A listener left over
    // from the first run would show up as a duplicate warning in `Problems`.
    proxy->Execute();
    o->Complete();
    EXPECT_EQ(Took(), "O> O.done P.done");
    EXPECT_EQ(Problems(), "");
    Destroy(o->gameObject());
    Destroy(proxy->gameObject());
    // The frame lets both destructions take effect before the next pass creates another effect
    // with the ID "o"; a leftover probe could otherwise answer the lookup.
    Step();
  }
}

TEST_F(ProxyIDEffectTest, WithoutWaitingTheProxyCompletesWhenTheOtherExecuteReturns) {
  struct Case {
    bool otherAtOnce;
    const char* trace;
  };
  // The position of "P.done" tells the two mechanisms apart. In the second case O reports inside
  // its own `Execute`, and "<O" is traced once that report has returned. A listening proxy would
  // put "P.done" before "<O"; here it comes after, so the proxy finished because the call
  // returned.
  const Case cases[] = {
      {false, "O> P.done"},
      {true, "O> O.done <O P.done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherAtOnce);
    StepProbe* o = Other("O", "o", c.otherAtOnce);
    ProxyIDEffect* proxy = Proxy("o");
    proxy->_waitForOtherEffect = false;
    proxy->Execute();
    EXPECT_EQ(Took(), c.trace);
    // A completion after the proxy is done yields "O.done" alone, since no listener was attached
    // in this mode.
    o->Complete();
    EXPECT_EQ(Took(), "O.done");
    Destroy(o->gameObject());
    Destroy(proxy->gameObject());
    Step();
  }
}

TEST_F(ProxyIDEffectTest, ContinueModeContinuesAnExternallyEnabledEffectAndNeverCompletes) {
  auto* external = Make("E")->AddComponent<ExternallyEnabledEffect>();
  external->_id = "e";
  TraceDone(external);
  ProxyIDEffect* proxy = Proxy("");
  // Changing the ID through the setter resolves the effect immediately, so `_otherEffect` can be
  // checked before any `Execute`. The second argument turns continue mode on.
  proxy->SetOtherEffectID("e", true);
  EXPECT_EQ(proxy->OtherEffectID(), "e");
  EXPECT_TRUE(proxy->_continue);
  EXPECT_EQ(proxy->_otherEffect.get(), external);

  proxy->Execute();
  EXPECT_EQ(Took(), "E.done");
  // With continuing forbidden, the same call has no effect on the external effect: no "E.done"
  // and, as before, no "P.done".
  external->SetCanContinue(false);
  proxy->Execute();
  EXPECT_EQ(Took(), "");

  // Something else under the ID cannot be continued.
  Other("O", "o");
  // The setter also sets the new target up, which is why "O.setup" is in the trace before the
  // proxy has run. The following `Execute` must not run O as an ordinary effect.
  proxy->SetOtherEffectID("o", true);
  EXPECT_EQ(Took(), "O.setup");
  proxy->Execute();
  EXPECT_EQ(Took(), "");
  EXPECT_EQ(
      Logged(LogLevel::Error),
      "ProxyIDEffect - the effect with ID = \"o\" on \"O\" is not an ExternallyEnabledEffect; nothing to "
      "continue from P\n");
}

TEST_F(ProxyIDEffectTest, AFinishedCompositeRestartsOnlyWhenAskedTo) {
  struct Case {
    bool reset;
    const char* trace;
  };
  // The composite has one step, A, which has already completed. Without a reset, executing it
  // again finds nothing left to play, so it reports at once and the waiting proxy follows. With a
  // reset, A runs again and stays open, so neither "Seq.done" nor "P.done" appears.
  const Case cases[] = {
      {false, "Seq.done P.done"},
      {true, "A>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reset);
    CompositeEffect* seq = Sequence("Seq", {"A"});
    seq->_id = "seq";
    TraceDone(seq);
    seq->Execute();
    ProbeNamed("A")->Complete();
    // Drops the trace of the first playthrough, so that the expected text holds only what the
    // proxy caused.
    Took();
    ProxyIDEffect* proxy = Proxy("seq");
    proxy->_resetIfComposite = c.reset;
    proxy->Execute();
    EXPECT_EQ(Took(), c.trace);
    Destroy(seq->gameObject());
    Destroy(proxy->gameObject());
    Step();
  }
}

TEST_F(ProxyIDEffectTest, AMissingEffectStopsARequiringProxyAndCompletesTheOther) {
  struct Case {
    bool required;
    const char* trace;
    const char* errors;
  };
  // The registry logs its failed lookup in both cases. A requiring proxy adds its own error and
  // never completes, which would hold up a sequence; the other one completes as if its work were
  // done.
  const Case cases[] = {
      {true, "",
       "ProxyIDEffectController - Cannot find effect with ID = \"nope\"\n"
       "Cannot find Effect with ID = \"nope\" on ProxyIDEffect on P\n"},
      {false, "P.done", "ProxyIDEffectController - Cannot find effect with ID = \"nope\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.required);
    // The log keeps growing until it is cleared, so each case must start empty for `Problems` to
    // match its own text.
    log->Clear();
    ProxyIDEffect* proxy = Proxy("nope");
    proxy->_requiresOtherEffect = c.required;
    proxy->Execute();
    EXPECT_EQ(Took(), c.trace);
    EXPECT_EQ(Problems(), c.errors);
    Destroy(proxy->gameObject());
    Step();
  }
}

TEST_F(ProxyIDEffectTest, SetupResolvesTheOtherEffectAndSetsItUpWhenRequired) {
  struct Case {
    const char* id;
    bool required;
    const char* trace;
    const char* errors;
  };
  // Resolving and setting up are separate. With `_requiresOtherEffect` off the reference is still
  // filled in, but the other effect's `Setup` is not called. The missing-effect text also differs
  // from the one logged by `Execute`.
  const Case cases[] = {
      {"o", true, "O.setup", ""},
      {"o", false, "", ""},
      {"nope", true, "",
       "ProxyIDEffectController - Cannot find effect with ID = \"nope\"\n"
       "Cannot find Effect with ID = \"nope\" - from game object name \"P\"\n"},
  };
  StepProbe* o = Other("O", "o");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.required ? " required" : ""));
    log->Clear();
    ProxyIDEffect* proxy = Proxy(c.id);
    proxy->_requiresOtherEffect = c.required;
    proxy->Setup();
    EXPECT_EQ(Took(), c.trace);
    EXPECT_EQ(Problems(), c.errors);
    // The expected error text doubles as the flag for the expected reference: an empty text means
    // O was found, any other means null.
    EXPECT_EQ(proxy->_otherEffect.get(), *c.errors ? nullptr : o);
    Destroy(proxy->gameObject());
    Step();
  }
}

TEST_F(ProxyIDEffectTest, WithoutARegistryTheProxyLogsAndDoesNotComplete) {
  Destroy(registry->gameObject());
  Step();
  Other("O", "o");
  ProxyIDEffect* proxy = Proxy("o");
  proxy->Setup();
  // `Setup` and `Execute` each look for the registry and each log its absence, hence two identical
  // lines. The second entry, from `Execute`, is checked for carrying the proxy as its context.
  proxy->Execute();
  EXPECT_EQ(Took(), "");
  EXPECT_EQ(Problems(),
            "ProxyIDEffectController is null - called from P\n"
            "ProxyIDEffectController is null - called from P\n");
  ASSERT_EQ(log->entries().size(), 2u);
  EXPECT_EQ(log->entries()[1].contextId, proxy->GetInstanceID());
}

TEST_F(ProxyIDEffectTest, ADisabledProxyStopsListening) {
  StepProbe* o = Other("O", "o");
  ProxyIDEffect* proxy = Proxy("o");
  proxy->Execute();
  // Disabling during the wait must detach the proxy from O; otherwise the completion below would
  // add "P.done" to the trace.
  proxy->set_enabled(false);
  o->Complete();
  EXPECT_EQ(Took(), "O> O.done");
  EXPECT_EQ(Problems(), "");
}

TEST_F(ProxyIDEffectTest, ACompositeHoldsOnAFailingProxyAndGoesOnAfterAWorkingOne) {
  Other("O", "o");
  CompositeEffect* seq = Composite("Seq");
  Make("Broken", seq->transform())->AddComponent<ProxyIDEffect>()->_otherEffectID = "nope";
  Make("Working", seq->transform())->AddComponent<ProxyIDEffect>()->_otherEffectID = "o";
  Probe("C", seq->gameObject());
  // The cached steps follow the order of creation under the composite: Broken at index 0, Working
  // at 1, C at 2.
  seq->CacheEffectsFromChildren();
  seq->Setup();
  Took();
  // Set-up has already logged the missing "nope" and traced the probes; both records are emptied
  // so that the checks below see only the run.
  log->Clear();
  seq->Execute();
  EXPECT_EQ(Took(), "");
  // The failing proxy never reports completion, so nothing advances the index past 0.
  EXPECT_EQ(seq->_currentEffectIndex, 0);
  seq->PlayNextEffect();  // something else moves it on
  // O's completion completes the Working proxy, whose report in turn moves the composite on to C.
  // This checks the whole chain, as neither proxy is traced itself.
  ProbeNamed("O")->Complete();
  EXPECT_EQ(Took(), "O> O.done C>");
}

TEST_F(ProxyIDEffectTest, AProxyLoopingBackToItsCompositeSetsUpOnceAndReplaysTheSequence) {
  CompositeEffect* loop = Composite("Loop");
  loop->_id = "loop";
  StepProbe* a = Probe("A", loop->gameObject());
  auto* again = Make("Again", loop->transform())->AddComponent<ProxyIDEffect>();
  again->_otherEffectID = "loop";
  again->_resetIfComposite = true;
  loop->CacheEffectsFromChildren();
  // The path is composite, proxy, then the same composite again. A single "A.setup" shows that the
  // nested call stops instead of setting the steps up again or recursing without end.
  loop->Setup();  // reaches the composite again through the proxy
  EXPECT_EQ(Took(), "A.setup");
  EXPECT_EQ(again->_otherEffect.get(), loop);

  loop->Execute();
  a->Complete();
  // Each completion of A starts the proxy, which resets the composite and runs A again: one run
  // from `Execute` and two from the proxy make "A> A> A>". The first proxy run attaches its
  // listener, the second finds it present, so two runs give one warning.
  a->Complete();
  EXPECT_EQ(Took(), "A> A> A>");
  // The proxy still listens from its first run, so each later run warns once.
  EXPECT_EQ(Problems(), "Prevented adding duplicate listener.\n");
}

TEST_F(ProxyIDEffectTest, ProxiesPointingAtEachOtherSetEachOtherUpOnce) {
  ProxyIDEffect* first = Proxy("second");
  first->_id = "first";
  auto* second = Make("Q")->AddComponent<ProxyIDEffect>();
  second->_id = "second";
  second->_otherEffectID = "first";
  // Only `first` is set up directly. That `second` holds its reference afterwards shows the call
  // travelled through, and that the test returns at all shows the cycle ends.
  first->Setup();
  EXPECT_EQ(first->_otherEffect.get(), second);
  EXPECT_EQ(second->_otherEffect.get(), first);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ProxyIDEffectTest, TheListenerLeavesTheEffectThatReportedEvenWhenTheIDNowNamesAnother) {
  StepProbe* first = Other("O1", "o");
  ProxyIDEffect* proxy = Proxy("o");
  proxy->Execute();
  ASSERT_EQ(proxy->_otherEffect.get(), first);
  first->set_enabled(false);  // leaves the registry
  first->_id = "old";
  StepProbe* second = Other("O2", "o");
  // Confirms the precondition: the ID now leads to O2 while the proxy is still waiting on O1.
  ASSERT_EQ(registry->GetEffect("o").get(), second);
  Took();
  first->Complete();
  // The second completion adds no "P.done", so the listener was taken off O1 itself. Removing it
  // from whatever "o" names now would have left it attached to O1.
  first->Complete();
  EXPECT_EQ(Took(), "O1.done P.done O1.done");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
