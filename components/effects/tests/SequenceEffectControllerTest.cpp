// The composite starter: execution on enable, replay from the first step on every Execute (re-caching
// and re-subscribing), the forwarded commands and a missing composite.
#include "components/effects/SequenceEffectController.h"

#include <gtest/gtest.h>

#include <string>

#include "components/effects/CompositeEffect.h"
#include "components/effects/tests/SequenceTestSupport.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

class SequenceEffectControllerTest : public SequenceTest {
 protected:
  /// A controller for `composite` on a new object, enabled after its fields are set.
  SequenceEffectController* Controller(CompositeEffect* composite, bool executeOnEnable) {
    GameObject* go = Make("Starter");
    go->SetActive(false);
    auto* controller = go->AddComponent<SequenceEffectController>();
    controller->_effect = engine::Ref<CompositeEffect>(composite);
    controller->_executeOnEnable = executeOnEnable;
    go->SetActive(true);
    return controller;
  }
};

TEST_F(SequenceEffectControllerTest, EveryExecuteRecachesSetsUpAndReplaysFromTheFirstStep) {
  CompositeEffect* seq = Composite("Seq");
  Probe("A", seq->gameObject());
  SequenceEffectController* controller = Controller(seq, true);
  EXPECT_EQ(Took(), "A.setup A>");
  EXPECT_EQ(Problems(), "");

  Probe("B", seq->gameObject());  // the next Execute finds it
  ProbeNamed("A")->Complete();    // A was the last step of the cached list
  controller->Execute();
  EXPECT_EQ(Took(), "A.setup B.setup A>");
  EXPECT_EQ(Problems(), "Prevented adding duplicate listener.\n");  // A's listener is already there
  log->Clear();
  controller->Execute();
  EXPECT_EQ(Took(), "A.setup B.setup A>");
  EXPECT_EQ(Problems(), "Prevented adding duplicate listener.\nPrevented adding duplicate listener.\n");

  controller->PlayNextEffect();
  EXPECT_EQ(Took(), "B>");
  controller->PlayEffectWithID("");
  EXPECT_EQ(Took(), "A>");
}

TEST_F(SequenceEffectControllerTest, ExecuteOnEnableCanBeSwitchedOff) {
  CompositeEffect* seq = Composite("Seq");
  Probe("A", seq->gameObject());
  SequenceEffectController* controller = Controller(seq, false);
  EXPECT_EQ(Took(), "");
  EXPECT_TRUE(seq->SequenceEffectList().empty());
  controller->_executeOnEnable = true;
  controller->set_enabled(false);
  controller->set_enabled(true);
  EXPECT_EQ(Took(), "A.setup A>");
}

TEST_F(SequenceEffectControllerTest, WithoutACompositeEveryCommandLogsAnError) {
  SequenceEffectController* controller = Controller(nullptr, true);
  controller->PlayNextEffect();
  controller->PlayEffectWithID("x");
  EXPECT_EQ(Logged(LogLevel::Error),
            "SequenceEffectController - Execute: no CompositeEffect set on \"Starter\"\n"
            "SequenceEffectController - PlayNextEffect: no CompositeEffect set on \"Starter\"\n"
            "SequenceEffectController - PlayEffectWithID: no CompositeEffect set on \"Starter\"\n");
}

}  // namespace
