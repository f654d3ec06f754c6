// Registration of the relays: every type is found by name with the designer fields and commands
// that data files and wired events address, and a template copy carries wired calls and settings.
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

// Checks the names by which relays are reached at run time, then checks that a template copy works
// on its own objects. The first test walks a table of type, field and method names and looks each
// one up in the type registry. The second builds a template with a body, a child and two relays,
// instantiates it, and compares the copy's settings and references with the copy's own parts.
struct TypeCase {
  const char* type;
  // Names that must resolve through FindField. The check goes one way: a registered field that is
  // not listed here goes unnoticed.
  std::vector<std::string> fields;
  std::vector<std::string> methods;
};

// Names are matched as text, so renaming a registered member means changing its row too. Empty
// lists check just that the type can be found. Some rows include run-time state such as
// "_wasDisabled" beside the settings.
const TypeCase kTypeCases[] = {
    {"OnCollision2DGameOver", {}, {}},
    {"OnCollisionDestroy", {"UseLayerMaskFilter", "LayerMask", "OnBeforeDestroy"}, {}},
    {"OnCollisionEnterStayDispatch",
     {"Receiver", "UseLayerMaskFilter", "LayerMaskFilter", "InvokeEnter", "InvokeStay"},
     {}},
    {"OnCollisionEnterOstrelEvent",
     {"UseLayerMaskFilter", "LayerMaskFilter", "UseCustomIDFilter", "CustomIDList",
      "OnFirstCollisionEnterEvent", "OnCollisionEnterEvent", "OnFirstCollisionEnterPositionEvent",
      "OnCollisionEnterPositionEvent", "_didInvokeFirstCollisionEnter"},
     {}},
    {"OnCollisionStayEffect", {"UseLayerMaskFilter", "LayerMaskFilter", "OnCollisionStayEvent"}, {}},
    {"OnDestroyInstantiate", {"Prefab"}, {}},
    {"OnTrigger2DCustomDestroy", {}, {}},
    {"OnTrigger3DCustomDestroy", {}, {}},
    {"OnTriggerEnterDespawnDespawnable", {}, {}},
    {"OnTriggerEnterDispatch", {"Receiver", "UseLayerMaskFilter", "LayerMaskFilter"}, {}},
    {"OnTriggerEnterOstrelEvent", {"UseLayerMaskFilter", "LayerMaskFilter", "OnTriggerEnterEvent"}, {}},
    {"OnTriggerExitOstrelEvent", {"UseLayerMaskFilter", "LayerMaskFilter", "OnTriggerExitEvent"}, {}},
    {"OnUnsetupDespawnToPool", {"ReparentToPoolOnDespawn", "_myTransform"}, {}},
    {"OnVisibleChangeDispatch", {"Receiver"}, {}},
    {"TriggerEnterExitController", {}, {}},
    {"RigidbodyCollisionTriggerController", {"UseLayerMask", "Mask"}, {}},
    {"RigidbodyCollisionTracker",
     {"MyRigidbody", "VelocityThreshold", "AngularVelocityThreshold", "OnCollisionAboveThreshold"},
     {}},
    {"RigidbodyVelocityTracker",
     {"MyRigidbody", "VelocityThreshold", "IsLower", "OnHigherVelocityAchieved", "OnLowerVelocityAchieved"},
     {}},
    {"RigidbodySleepTracker", {"RB"}, {}},
    {"RigidbodySleepTrackerManager",
     {"VelocityThreshold", "AngularVelocityThreshold", "AllSleep", "TrackerList"},
     {"CheckSleep"}},
    {"DistancePassedTriggerController",
     {"_canTrack", "TargetTransform", "_lastPosition", "TargetDistance", "CurrentDistance",
      "DistanceAxisScale", "OnDistancePassedOstrelEvent"},
     {}},
    {"EnableTrigger", {"TriggerOnFirstEnable", "_wasDisabled", "OnEnableEvent"}, {}},
    {"DisableTrigger", {"TriggerOnFirstDisable", "_wasDisabled", "OnDisableEvent"}, {}},
    {"DestroyTrigger", {"_allowOnlyInGameplay", "OnDestroyEvent"}, {}},
    {"InvokeTimedTrigger",
     {"Delay", "InvokeOnEnable", "Event"},
     {"TriggerDelayedInvoke", "TriggerDelayedInvokeCustomDelay", "CancelDelayedInvoke",
      "TriggerEventInvoke"}},
};

TEST(RelaysTypeRegistration, EveryTypeIsFoundWithItsDesignerFieldsAndCommands) {
  for (const TypeCase& c : kTypeCases) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
    // Stops the whole test at the first unknown type, because the pointer is used right below.
    // Missing members are only expected, so several can be reported in one run.
    ASSERT_NE(type, nullptr);
    for (const std::string& f : c.fields) EXPECT_NE(type->FindField(f), nullptr) << f;
    for (const std::string& m : c.methods) EXPECT_NE(type->FindMethod(m), nullptr) << m;
  }
  // The loop has already asserted that this type exists. "CanTrack" is registered as a property,
  // apart from the field "_canTrack" in the table, and needs its own lookup.
  const engine::TypeInfo* counter = engine::TypeRegistry::Find("DistancePassedTriggerController");
  EXPECT_NE(counter->FindProperty("CanTrack"), nullptr);
}

// Copying needs a running engine with objects, unlike the plain registry lookups above.
class RelaysTypeCopyTest : public engine::testing::EngineTest {};

// A copy's wired call targets the copy's own objects, and the body reference follows the copy.
TEST_F(RelaysTypeCopyTest, TemplateCopyCarriesSettingsWiredCallsAndOwnBody) {
  engine::GameObject* tpl = engine::CreateTemplate("Ball");
  // Added before the tracker, so the body is already there when the tracker is placed.
  tpl->AddComponent<engine::Rigidbody>();
  auto* tracker = tpl->AddComponent<RigidbodyVelocityTracker>();
  // Differs from the tracker's default of 0.1, so a copy that fell back to defaults would be
  // noticed.
  tracker->VelocityThreshold = 3;
  // A child of the template, so the copy gets its own Light and the wired call has a counterpart
  // to be redirected to.
  engine::GameObject* light = engine::GameObject::Create("Light", tpl->transform());
  // The call is stored as target, method name and argument, and the test inspects it without
  // raising the event.
  tracker->OnHigherVelocityAchieved.AddBoundCall(engine::Ref<engine::Object>(light), "SetActive",
                                                 engine::Value(false));
  auto* events = tpl->AddComponent<OnCollisionEnterOstrelEvent>();
  events->UseCustomIDFilter = true;
  events->CustomIDList = {"Ground"};

  engine::GameObject* copy = engine::Instantiate(tpl);
  auto* copied = copy->GetComponent<RigidbodyVelocityTracker>();
  EXPECT_EQ(copied->VelocityThreshold, 3.0f);
  // Comparing with the copy's own body rules out a reference that still points at the template's.
  EXPECT_EQ(copied->MyRigidbody.get(), copy->GetComponent<engine::Rigidbody>());
  // Asserted, because the next check reads the first entry.
  ASSERT_EQ(copied->OnHigherVelocityAchieved.boundCallCount(), 1);
  // Child 0 of the copy is its own Light. If the target still pointed at the template's Light,
  // raising the event on a copy would switch off the template's child.
  EXPECT_EQ(copied->OnHigherVelocityAchieved.boundCalls()[0].target.get(),
            copy->transform()->GetChild(0)->gameObject());
  auto* copiedEvents = copy->GetComponent<OnCollisionEnterOstrelEvent>();
  EXPECT_TRUE(copiedEvents->UseCustomIDFilter);
  EXPECT_EQ(copiedEvents->CustomIDList, std::vector<std::string>{"Ground"});
}

}  // namespace
}  // namespace relays_testing
