// The developer-options controller: the menu built by the first instance request, visibility
// notifications, per-feature subscriptions and the two change paths.
#include <gtest/gtest.h>

#include "interface/devtools/tests/DevToolsTestSupport.h"

namespace {

using devtest::Limited;
using devtest::Prop;

/// Records what reaches it, as a feature bridge and an any-change listener would.
class ChangeRecorder : public engine::Behaviour {
 public:
  // Writes "feature:Speed" for the property ID "Speed". The prefix tells the two change paths
  // apart, and the order of the entries in the trace shows which came first.
  void OnFeature(std::string propertyID, DeveloperOptionsDataSerializableBase*) {
    engine::testing::Trace("feature:" + propertyID);
  }
  void OnAny(DeveloperOptionsDataSerializableBase* p) { engine::testing::Trace("any:" + p->ID); }
  void OnVisible(bool v) { engine::testing::Trace(std::string("visible:") + (v ? "on" : "off")); }
};

// Adds nothing to the menu fixture; it gives these tests a suite name of their own.
class DeveloperOptionsControllerTest : public devtest::MenuTest {};

TEST_F(DeveloperOptionsControllerTest, TheFirstInstanceRequestBuildsTheMenuOnce) {
  Feature("Gameplay", {Limited<DevOpsLimitedInt>("Speed", 1, 1, 0, 10)});
  Place();
  // `RawInstance` reports without searching or building, so it has to be checked before `Instance`
  // is called, which does both.
  EXPECT_EQ(DeveloperOptionsController::RawInstance(), nullptr);
  EXPECT_EQ(view->PanelOf("Gameplay"), nullptr);
  EXPECT_EQ(DeveloperOptionsController::Instance(), controller);
  EXPECT_EQ(DeveloperOptionsController::RawInstance(), controller);
  ASSERT_NE(view->PanelOf("Gameplay"), nullptr);
  EXPECT_EQ(DeveloperOptionsController::Instance(), controller);
  // A direct call after the menu exists must add no second set of buttons and panels; the counts
  // below stay at one.
  controller->Initialize();
  EXPECT_EQ(featureRoot->childCount(), 1);  // built once
  EXPECT_EQ(panelRoot->childCount(), 1);

  engine::DestroyImmediate(controller->gameObject());
  EXPECT_EQ(DeveloperOptionsController::RawInstance(), nullptr);
  // With the controller destroyed, asking again gives null and does not report a problem.
  EXPECT_EQ(DeveloperOptionsController::Instance(), nullptr);
  EXPECT_EQ(Problems(), "");
}

TEST_F(DeveloperOptionsControllerTest, SetVisibleRaisesOnlyOnAChange) {
  Feature("Gameplay", {Limited<DevOpsLimitedInt>("Speed", 1, 1, 0, 10)});
  Build();
  auto* rec = Make("Recorder")->AddComponent<ChangeRecorder>();
  // The menu starts hidden, so the first `SetVisible(true)` is a real change. Of the four calls
  // two repeat the current state, which leaves one "on" and one "off".
  controller->OnIsVisibleChanged.AddListener(rec, &ChangeRecorder::OnVisible);
  controller->SetVisible(true);
  controller->SetVisible(true);
  EXPECT_TRUE(canvas->enabled());
  controller->SetVisible(false);
  controller->SetVisible(false);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_EQ(engine::testing::TraceText(), "visible:on visible:off");
}

TEST_F(DeveloperOptionsControllerTest, ChangesReachTheFeatureEventThenTheAnyChangeEvent) {
  auto bound = Limited<DevOpsLimitedInt>("Bound", 1, 1, 0, 10);
  // This flag decides whether a change also reaches the any-change event. Each feature gets one
  // property with it and one without, to cover all four combinations with a subscription.
  bound->UseReflection = true;
  auto plain = Limited<DevOpsLimitedInt>("Plain", 1, 1, 0, 10);
  Feature("Subscribed", {bound, plain});
  auto lonely = Limited<DevOpsLimitedInt>("Lonely", 1, 1, 0, 10);
  lonely->UseReflection = true;
  auto lonelyPlain = Limited<DevOpsLimitedInt>("LonelyPlain", 1, 1, 0, 10);
  Feature("Unsubscribed", {lonely, lonelyPlain});
  Build();
  auto* rec = Make("Recorder")->AddComponent<ChangeRecorder>();
  // One feature is subscribed and the other is left alone on purpose.
  controller->Subscribe("Subscribed", rec, &ChangeRecorder::OnFeature);
  controller->OnAnyPropertyChanged.AddListener(rec, &ChangeRecorder::OnAny);

  struct Case {
    const char* feature;
    DeveloperOptionsDataSerializableBase* property;
    const char* trace;
  };
  const Case cases[] = {
      {"Subscribed", bound.get(), "feature:Bound any:Bound"},
      {"Subscribed", plain.get(), "feature:Plain"},
      // A reflection-bound property of a feature without a bridge still reaches the reflection path.
      {"Unsubscribed", lonely.get(), "any:Lonely"},
      {"Unsubscribed", lonelyPlain.get(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property->ID);
    // Passing true clears the trace, so each case is compared with its own entries.
    engine::testing::TraceText(true);
    // Through the view's slider, as a tester changes it.
    auto* slider = ViewIn<DeveloperOptionsPropertyViewLimitedInt>(c.feature);
    // Checks that the panel has an int view at all before the loop below searches for the right
    // one.
    ASSERT_NE(slider, nullptr);
    engine::GameObject* panel = view->PanelOf(c.feature);
    // Inactive views are included because the second feature's panel is hidden. The title
    // identifies the view: "Bound title" belongs to the property "Bound".
    for (auto* v : panel->GetComponentsInChildren<DeveloperOptionsPropertyViewLimitedInt>(true))
      if (v->TitleText->text() == c.property->ID + " title") v->Slider->set_value(7);
    EXPECT_EQ(engine::testing::TraceText(), c.trace);
    // The value goes from 1 to 7 in each case, including "LonelyPlain", where nobody is told of
    // the change.
    EXPECT_EQ(c.property->GetCurrentValueAsObject().ToString(), "7");
  }
  // Changes alone do not create a feature's event; it comes into being with a subscription.
  EXPECT_EQ(controller->FeatureEventOf("Unsubscribed"), nullptr);
  EXPECT_EQ(Problems(), "");
}

TEST_F(DeveloperOptionsControllerTest, SubscriptionsAreKeptOnceAndUnsubscribingKeepsTheEvent) {
  auto speed = Limited<DevOpsLimitedInt>("Speed", 1, 1, 0, 10);
  Feature("Gameplay", {speed});
  Build();
  auto* rec = Make("Recorder")->AddComponent<ChangeRecorder>();
  controller->Subscribe("Gameplay", rec, &ChangeRecorder::OnFeature);
  // The same object and method a second time is refused. The count stays at 1 and the refusal is
  // the problem line expected at the end.
  controller->Subscribe("Gameplay", rec, &ChangeRecorder::OnFeature);
  EXPECT_EQ(controller->FeatureEventOf("Gameplay")->GetListenerCount(), 1);
  controller->InvokeFeaturePropertyValueChanged("Gameplay", "Speed", speed.get());
  // Reads and clears the trace, so the last check sees what the second call adds and nothing
  // older.
  EXPECT_EQ(engine::testing::TraceText(true), "feature:Speed");
  controller->Unsubscribe("Gameplay", rec, &ChangeRecorder::OnFeature);
  // Unsubscribing from an unknown feature creates no event and reports nothing.
  controller->Unsubscribe("Nobody", rec, &ChangeRecorder::OnFeature);
  ASSERT_NE(controller->FeatureEventOf("Gameplay"), nullptr);
  EXPECT_EQ(controller->FeatureEventOf("Nobody"), nullptr);
  // The event still exists but has no listeners, so this call leaves the trace empty.
  controller->InvokeFeaturePropertyValueChanged("Gameplay", "Speed", speed.get());
  EXPECT_EQ(engine::testing::TraceText(), "");
  EXPECT_EQ(Problems(), "Prevented adding duplicate listener.\n");
}

}  // namespace
