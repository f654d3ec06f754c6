// Template copies of the relays carry their wired calls and settings and point at their own body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/relays/OnCollisionEnterOstrelEvent.h"
#include "components/relays/RigidbodyVelocityTracker.h"
#include "components/relays/tests/RelaysTestSupport.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace relays_testing {
namespace {

class RelaysTypeCopyTest : public engine::testing::EngineTest {};

// A copy's wired call targets the copy's own objects, and the body reference follows the copy.
TEST_F(RelaysTypeCopyTest, TemplateCopyCarriesSettingsWiredCallsAndOwnBody) {
  engine::GameObject* tpl = engine::CreateTemplate("Ball");
  tpl->AddComponent<engine::Rigidbody>();
  auto* tracker = tpl->AddComponent<RigidbodyVelocityTracker>();
  tracker->VelocityThreshold = 3;
  engine::GameObject* light = engine::GameObject::Create("Light", tpl->transform());
  tracker->OnHigherVelocityAchieved.AddBoundCall(engine::Ref<engine::Object>(light), "SetActive",
                                                 engine::Value(false));
  auto* events = tpl->AddComponent<OnCollisionEnterOstrelEvent>();
  events->UseCustomIDFilter = true;
  events->CustomIDList = {"Ground"};

  engine::GameObject* copy = engine::Instantiate(tpl);
  auto* copied = copy->GetComponent<RigidbodyVelocityTracker>();
  EXPECT_EQ(copied->VelocityThreshold, 3.0f);
  EXPECT_EQ(copied->MyRigidbody.get(), copy->GetComponent<engine::Rigidbody>());
  ASSERT_EQ(copied->OnHigherVelocityAchieved.boundCallCount(), 1);
  EXPECT_EQ(copied->OnHigherVelocityAchieved.boundCalls()[0].target.get(),
            copy->transform()->GetChild(0)->gameObject());
  auto* copiedEvents = copy->GetComponent<OnCollisionEnterOstrelEvent>();
  EXPECT_TRUE(copiedEvents->UseCustomIDFilter);
  EXPECT_EQ(copiedEvents->CustomIDList, std::vector<std::string>{"Ground"});
}

}  // namespace
}  // namespace relays_testing
