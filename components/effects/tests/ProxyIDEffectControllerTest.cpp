// The effect registry: first registration wins, the duplicate error, removal by ID whichever effect
// holds it, the full-scene scan on a miss, and the scene-singleton lookup.
#include "components/effects/ProxyIDEffectController.h"

#include <gtest/gtest.h>

#include <string>

#include "components/effects/tests/SequenceTestSupport.h"
#include "engine/object/Destroy.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

class ProxyIDEffectControllerTest : public SequenceTest {
 protected:
  ProxyIDEffectController* registry = nullptr;
  void SetUp() override { registry = Make("Registry")->AddComponent<ProxyIDEffectController>(); }

  /// A probe enabled with its ID set.
  StepProbe* Registered(const std::string& name, const std::string& id, bool registers = true) {
    GameObject* go = Make(name);
    go->SetActive(false);
    auto* p = go->AddComponent<StepProbe>();
    p->_id = id;
    p->_register = registers;
    go->SetActive(true);
    return p;
  }
  std::size_t Held() const { return registry->_idToEffectDict.size(); }
};

TEST_F(ProxyIDEffectControllerTest, TheFirstRegistrationWinsAndDisablingTheRefusedOneClearsTheID) {
  StepProbe* a = Registered("A", "x");
  StepProbe* b = Registered("B", "x");
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log->entries()[0].text,
            "ProxyIDEffectController - duplicate SequenceEffectBase ID \"x\" on game object \"B\" and \"A\"");
  EXPECT_EQ(log->entries()[0].contextId, b->GetInstanceID());
  EXPECT_EQ(registry->GetEffect("x").get(), a);
  registry->Register(a);  // already its own: nothing
  EXPECT_EQ(log->entries().size(), 1u);

  // B going away removes A's entry; the next lookup scans the scene and finds A first again (B, still on
  // an active object, is refused once more).
  log->Clear();
  b->set_enabled(false);
  EXPECT_EQ(Held(), 0u);
  EXPECT_EQ(registry->GetEffect("x").get(), a);
  EXPECT_EQ(
      Logged(LogLevel::Error),
      "ProxyIDEffectController - duplicate SequenceEffectBase ID \"x\" on game object \"B\" and \"A\"\n");
}

TEST_F(ProxyIDEffectControllerTest, AMissScansEveryEffectOnActiveObjectsThenReportsWithoutContext) {
  StepProbe* quiet = Registered("Quiet", "q", false);
  StepProbe* disabled = Registered("Disabled", "d", false);
  disabled->set_enabled(false);
  Registered("Hidden", "h", false)->gameObject()->SetActive(false);
  Registered("Anonymous", "", true);
  EXPECT_EQ(Held(), 0u);

  EXPECT_EQ(registry->GetEffect("q").get(), quiet);
  EXPECT_EQ(Held(), 2u);  // the scan entered the disabled effect too
  EXPECT_EQ(registry->GetEffect("d").get(), disabled);
  EXPECT_EQ(Problems(), "");

  EXPECT_EQ(registry->GetEffect("h"), nullptr);
  EXPECT_EQ(registry->GetEffect(""), nullptr);
  ASSERT_EQ(log->entries().size(), 2u);
  EXPECT_EQ(log->entries()[0].text, "ProxyIDEffectController - Cannot find effect with ID = \"h\"");
  EXPECT_EQ(log->entries()[0].contextId, 0);
  EXPECT_EQ(log->entries()[1].text, "ProxyIDEffectController - Cannot find effect with ID = \"\"");
}

TEST_F(ProxyIDEffectControllerTest, ADestroyedEffectLeavesItsIDFree) {
  StepProbe* a = Registered("A", "x");
  Destroy(a->gameObject());
  Step();
  StepProbe* b = Registered("B", "x");
  EXPECT_EQ(registry->GetEffect("x").get(), b);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ProxyIDEffectControllerTest, InstanceIsTheLiveRegistryOfTheScene) {
  EXPECT_EQ(ProxyIDEffectController::Instance().get(), registry);
  Destroy(registry->gameObject());
  Step();
  EXPECT_EQ(ProxyIDEffectController::Instance(), nullptr);
  auto* second = Make("Second")->AddComponent<ProxyIDEffectController>();
  EXPECT_EQ(ProxyIDEffectController::Instance().get(), second);
}

}  // namespace
