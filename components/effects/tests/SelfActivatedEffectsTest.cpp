// Self-activated effects: each trigger moment against wake, start, enabling and disabling twice,
// and destruction; a failing condition in the list does not stop them; the transform placer.
#include "components/effects/SelfActivatedEffects.h"

#include <gtest/gtest.h>

#include <string>

#include "core/conditions/ExecutionChanceSerializableCondition.h"
#include "engine/data/DataFile.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::testing::Trace;
using engine::testing::TraceText;
using Trigger = EffectSelfActivatedBase::TriggerType;

class SelfActivatedEffectsTest : public engine::testing::EngineTest {};

TEST_F(SelfActivatedEffectsTest, EachMomentRunsTheEffectExactlyWhenItComes) {
  struct Case {
    Trigger trigger;
    const char* trace;
  };
  // The life: made inactive; activated (wake and enable); a frame (start); the component disabled and
  // enabled; the object deactivated and activated again; destroyed (disable, then destroy).
  const Case cases[] = {
      {Trigger::Awake, "activate:run"},
      {Trigger::Start, "start:run"},
      {Trigger::OnEnable, "activate:run enable:run reactivate:run"},
      {Trigger::OnDisable, "disable:run deactivate:run destroy:run"},
      {Trigger::OnDestroy, "destroy:run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.trigger));
    GameObject* go = Make("Fx");
    // The object is inactive before the component is added, so the trigger, condition and listener
    // are all in place when wake and enable happen. On an active object those moments would pass
    // before the fields were set.
    go->SetActive(false);
    auto* effect = go->AddComponent<EffectConditionEventBase>();
    effect->ActivationTriggerType = c.trigger;
    // A condition that always fails: nothing consults it.
    auto never = std::make_shared<ExecutionChanceSerializableCondition>();
    never->Chance = -1.0f;
    // Makes sure the condition really fails; only then do the recorded runs prove that the list is
    // not consulted.
    ASSERT_FALSE(never->IsValid());
    effect->ConditionList.push_back(never);
    std::string phase;
    // Captures `phase` by reference, so each run is labelled with the stage in progress. The
    // string must therefore outlive the effect, which holds because the object is destroyed within
    // the same pass.
    effect->Event.AddListener([&phase] { Trace(phase + ":run"); });

    phase = "activate";
    go->SetActive(true);
    phase = "start";
    Step();
    // The second frame shows that the start trigger does not fire again.
    Step();
    phase = "disable";
    effect->set_enabled(false);
    phase = "enable";
    effect->set_enabled(true);
    phase = "deactivate";
    go->SetActive(false);
    phase = "reactivate";
    go->SetActive(true);
    phase = "destroy";
    // Immediate destruction keeps the resulting runs inside the "destroy" phase. The object is
    // active at this point, so it is disabled on the way out, which is why `OnDisable` expects a
    // third run here and `OnDestroy` just this one.
    engine::DestroyImmediate(go);
    EXPECT_EQ(TraceText(true), c.trace);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(SelfActivatedEffectsTest, TheTriggerLoadsFromSceneTextByName) {
  GameObject* tpl = engine::DataFile::LoadTemplateText(R"({"objects": [{"id": "fx", "name": "Fx",
    "components": [{"id": "e", "type": "EffectConditionEventBase", "fields": {"ActivationTriggerType": "OnEnable",
      "Event": [{"target": "p", "method": "Execute"}]}},
     {"id": "p", "type": "EffectSetTransformPosition", "fields": {"PositionToSet": [1, 2, 3],
      "IsLocalPosition": false}}]}]})",
                                                       "fx.json");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(Problems(), "");
  // The test calls no effect method: enabling the copy fires the `OnEnable` trigger, and the bound
  // event executes the placer. The copy's position therefore checks the trigger name, the binding
  // and the field values together.
  GameObject* copy = engine::Instantiate(tpl);
  EXPECT_LT((copy->transform()->position() - engine::Vector3(1, 2, 3)).magnitude(), 1e-5f);
}

TEST_F(SelfActivatedEffectsTest, ThePlacerWritesLocalOrWorldAndIgnoresAMissingTransform) {
  GameObject* parent = Make("Parent");
  parent->transform()->set_position({10, 0, 0});
  GameObject* child = Make("Child", parent->transform());
  auto* placer = child->AddComponent<EffectSetTransformPosition>();
  // With nothing assigned, the placer targets the transform of its own object.
  ASSERT_EQ(placer->TransformToSet.get(), child->transform());
  placer->PositionToSet = {1, 0, 0};
  placer->Execute();
  // A local (1, 0, 0) below a parent at x = 10 gives world x = 11. Written as a world position,
  // the same value gives x = 1, so the two modes cannot be confused.
  EXPECT_LT((child->transform()->position() - engine::Vector3(11, 0, 0)).magnitude(), 1e-5f);
  placer->IsLocalPosition = false;
  placer->Execute();
  EXPECT_LT((child->transform()->position() - engine::Vector3(1, 0, 0)).magnitude(), 1e-5f);
  // Without a target, `Execute` must leave the child where the previous write put it and log
  // nothing.
  placer->TransformToSet = nullptr;
  placer->PositionToSet = {7, 7, 7};
  placer->Execute();
  EXPECT_LT((child->transform()->position() - engine::Vector3(1, 0, 0)).magnitude(), 1e-5f);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
