// Feature bridges, the restore bridge and the reflection controller: subscriptions while
// enabled, disabling after the controller is gone, restoring with a removed property, and the
// reflection path writing a bound value or logging exactly one line for a bad binding.
#include "interface/devtools/DeveloperOptionsBridges.h"

#include <gtest/gtest.h>

#include "interface/devtools/tests/DevToolsTestSupport.h"

namespace {

using devtest::Limited;
using devtest::Prop;

// Checks the components that link the developer menu to gameplay: bridges that subscribe to one
// feature, a bridge that caches values and puts them back, and a controller that writes properties
// into fields by name. Tests use `Place` where the component itself should be the first to ask for
// the controller, and thereby build the menu. Results are read from the log, with `Infos` for what
// a component reports on purpose and `Problems` for errors, so an unchanged text means that
// nothing more was heard. Components are added to inactive objects and woken once their fields are
// set.
class DeveloperOptionsBridgesTest : public devtest::MenuTest {
 protected:
  template <class T>
  T* AddDisabled(const std::string& name) {
    // The object is switched off before the component is added, so that fields such as `FeatureID`
    // can be set before it is enabled. The caller has to activate it.
    engine::GameObject* o = Make(name);
    o->SetActive(false);
    return o->AddComponent<T>();
  }
  // Joins the info entries in log order, one per line, without clearing them. A later call
  // therefore returns the earlier lines too unless the test clears the log.
  std::string Infos() const {
    std::string out;
    for (const auto& e : log->entries())
      if (e.level == engine::LogLevel::Info) out += e.text + "\n";
    return out;
  }
};

TEST_F(DeveloperOptionsBridgesTest, AFeatureBridgeHearsItsFeatureWhileEnabled) {
  auto speed = Limited<DevOpsLimitedInt>("Speed", 1, 1, 0, 10);
  Feature("Gameplay", {speed});
  // A second feature of the same property type acts as the control: moving its slider must leave
  // no line from the bridge.
  Feature("Look", {Limited<DevOpsLimitedInt>("Lanes", 1, 1, 0, 10)});
  Place();
  auto* bridge = AddDisabled<DeveloperOptionsFeatureBridgeControllerTest>("Bridge");
  bridge->FeatureID = "Gameplay";
  bridge->gameObject()->SetActive(true);  // asks for the instance: the menu is built
  ASSERT_NE(view->PanelOf("Gameplay"), nullptr);
  // The change travels from the slider through the property view and the controller to the
  // feature's event, where the bridge listens.
  ViewIn<DeveloperOptionsPropertyViewLimitedInt>("Gameplay")->Slider->set_value(6);
  ViewIn<DeveloperOptionsPropertyViewLimitedInt>("Look")->Slider->set_value(6);
  EXPECT_EQ(Infos(), "On property ID changed \"Speed\"\n");
  bridge->set_enabled(false);
  ViewIn<DeveloperOptionsPropertyViewLimitedInt>("Gameplay")->Slider->set_value(2);
  // Same text as before the second change, so the disabled bridge added no line.
  EXPECT_EQ(Infos(), "On property ID changed \"Speed\"\n");
  // The count is zero but the event still exists; unsubscribing does not remove it.
  EXPECT_EQ(controller->FeatureEventOf("Gameplay")->GetListenerCount(), 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(DeveloperOptionsBridgesTest, DisablingAfterTheControllerIsGoneDoesNothing) {
  Feature("Gameplay", {Limited<DevOpsLimitedInt>("Speed", 1, 1, 0, 10)});
  Place();
  auto* bridge = AddDisabled<DeveloperOptionsFeatureBridgeControllerTest>("Bridge");
  bridge->FeatureID = "Gameplay";
  bridge->gameObject()->SetActive(true);
  // Leaves the fixture's `controller` pointer dangling, so the rest of the test works through the
  // bridge alone.
  engine::DestroyImmediate(controller->gameObject());
  bridge->set_enabled(false);
  EXPECT_EQ(Problems(), "");
}

TEST_F(DeveloperOptionsBridgesTest, WithoutAControllerABridgeReportsOnceAndSkips) {
  auto* bridge = AddDisabled<DeveloperOptionsFeatureBridgeControllerTest>("Bridge");
  bridge->FeatureID = "Gameplay";
  bridge->gameObject()->SetActive(true);
  // Enabling again repeats the failed attempt to subscribe, yet one line is expected for both
  // attempts.
  bridge->set_enabled(false);
  bridge->set_enabled(true);
  EXPECT_EQ(Problems(),
            "No DeveloperOptionsController in the scene; subscribing to feature \"Gameplay\" skipped\n");
}

TEST_F(DeveloperOptionsBridgesTest, TheRestoreBridgePutsCachedValuesBackSkippingARemovedProperty) {
  // Current value and default differ (3 and 1), so getting 3 back proves that the cached value was
  // restored and not the default. The tint does the same with red and white.
  auto speed = Limited<DevOpsLimitedInt>("Speed", 3, 1, 0, 10);
  auto god = Prop<DevOpsBool>("God", false, false);
  auto tint = Prop<DevOpsColor>("Tint", engine::Color(1, 0, 0, 1), engine::Color(1, 1, 1, 1));
  DeveloperOptionsDataSO* gameplay = Feature("Gameplay", {speed, god});
  Feature("Look", {tint});
  Build();
  auto* restore = AddDisabled<DeveloperOptionsFeatureValueRestoreBridge>("Restore");
  restore->RestoreCurrentValues();  // before any cache: nothing
  // Enabling is the moment the values are cached: speed 3, god false, tint red. The changes below
  // must come after it.
  restore->gameObject()->SetActive(true);
  speed->SetValue(9);
  god->SetValue(true);
  tint->SetValue(engine::Color(0, 0, 0, 1));
  // Index 1 is "God", in the order given to `Feature`. The local pointer keeps the property alive
  // after it leaves the list.
  gameplay->PropertyList.erase(gameplay->PropertyList.begin() + 1);  // "God" is removed from its feature
  auto* rec = Make("Recorder")->AddComponent<engine::Behaviour>();
  (void)rec;
  // The listener is added after the changes above and before the restore, so it counts what the
  // restore raises. The counter's address serves as the listener's key.
  int anyChanges = 0;
  controller->OnAnyPropertyChanged.AddListener(
      [&anyChanges](DeveloperOptionsDataSerializableBase*) { ++anyChanges; },
      ListenerKey::Address(&anyChanges));
  // Switching the object off triggers the restore: speed goes from 9 back to 3 and the tint from
  // black back to red.
  restore->gameObject()->SetActive(false);
  EXPECT_EQ(speed->CurrentValue, 3);
  EXPECT_TRUE(god->CurrentValue);  // no longer in the feature: left alone
  EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGB(tint->CurrentValue), "FF0000");
  EXPECT_EQ(anyChanges, 0);  // restores are silent
  // The menu's views are not refreshed either.
  EXPECT_EQ(ViewIn<DeveloperOptionsPropertyViewLimitedInt>("Gameplay")->CurrentValueText->text(), "3");

  auto* off = AddDisabled<DeveloperOptionsFeatureValueRestoreBridge>("Off");
  // Must be set before the object is activated and switched off; with it off, the 8 written in
  // between stays.
  off->RestoreCurrentValuesOnGameplayEnd = false;
  off->gameObject()->SetActive(true);
  speed->SetValue(8);
  off->gameObject()->SetActive(false);
  EXPECT_EQ(speed->CurrentValue, 8);
  EXPECT_EQ(Problems(), "");
}

// Adds a property bound to a type and field name, the component that owns the field, and the
// controller that carries values across.
class ReflectionTest : public DeveloperOptionsBridgesTest {
 protected:
  // The feature has to be in the list before the last line, because waking the reflection
  // controller asks for the instance and so builds the menu. That is why `Place` is enough here.
  void SetUpBinding(std::vector<std::string> names, const std::string& id = "Value") {
    // The value starts at 0, like the target's field, so a field still at 0 after a change to 5
    // means nothing was written.
    bound = Prop<DevOpsInt>(id, 0, 0);
    bound->UseReflection = true;
    bound->ReflectionNamesList = std::move(names);
    Feature("Tuning", {bound});
    Place();
    target = Make("Target")->AddComponent<DeveloperOptionsReflectionValueChangeTest>();
    Make("Reflection")->AddComponent<DeveloperOptionsReflectionValueChangeController>();
  }
  std::shared_ptr<DevOpsInt> bound;
  DeveloperOptionsReflectionValueChangeTest* target = nullptr;
};

TEST_F(ReflectionTest, ABoundIntReachesTheFieldOfTheFirstActiveComponent) {
  SetUpBinding({"Quillfen.DeveloperOptions.DeveloperOptionsReflectionValueChangeTest", "Value"});
  // The menu has no view for a plain int; the property is still served by the reflection path.
  EXPECT_EQ(
      Problems(),
      "DeveloperOptionsView - no view template for the property type Quillfen.DeveloperOptions.DevOpsInt of "
      "\"Value\"\n");
  EXPECT_EQ(Infos(), "Log type Quillfen.DeveloperOptions.DeveloperOptionsReflectionValueChangeTest\n");
  log->Clear();
  // No bridge subscribed to the feature: the reflection path is served all the same.
  bound->SetValue(5);
  // Raised by hand, since a plain int has no view whose control could pass the change on.
  controller->InvokeFeaturePropertyValueChanged("Tuning", "Value", bound.get());
  EXPECT_EQ(target->Value, 5);
  // The target reports its new value while a frame runs, so the line is not expected before this
  // step.
  Step();
  EXPECT_EQ(Infos(), "Value changed to 5\n");
  EXPECT_EQ(Problems(), "");
}

TEST_F(ReflectionTest, ABadBindingLogsOneExceptionLineAndWritesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> names;
    const char* problem;
  };
  const std::string type = "Quillfen.DeveloperOptions.DeveloperOptionsReflectionValueChangeTest";
  // A binding that is too short or names a missing field gives one line. A type name that is not
  // found, including a name without its namespace, gives none.
  const Case cases[] = {
      {"one name",
       {type},
       "DeveloperOptionsReflectionValueChangeController - property \"Value\" bound to type "
       "\"Quillfen.DeveloperOptions.DeveloperOptionsReflectionValueChangeTest\" and field \"\" was not "
       "written: the "
       "binding needs a type name and a field name\n"},
      {"no such field",
       {type, "Speed"},
       "DeveloperOptionsReflectionValueChangeController - property \"Value\" bound to type "
       "\"Quillfen.DeveloperOptions.DeveloperOptionsReflectionValueChangeTest\" and field \"Speed\" was not "
       "written: "
       "the type has no such field\n"},
      {"unknown type", {"Quillfen.Nothing", "Value"}, ""},
      {"bare name is not a full name", {"DeveloperOptionsReflectionValueChangeTest", "Value"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpBinding(c.names);
    // Drops the line about the missing int view that each setup causes, so that what follows comes
    // from the binding alone.
    log->Clear();
    bound->SetValue(5);
    controller->InvokeFeaturePropertyValueChanged("Tuning", "Value", bound.get());
    EXPECT_EQ(target->Value, 0);
    EXPECT_EQ(Problems(), c.problem);
    // Fresh scene objects for the next case.
    engine::DestroyImmediate(target->gameObject());
    engine::DestroyImmediate(controller->gameObject());
    // The data asset is shared by all cases. Without this the next "Tuning" would be a second
    // feature with an ID in use and would be left out of the menu.
    data->FeatureList.clear();
  }
}

// Sets up its scene by hand because `SetUpBinding` makes an int property. The binding itself is
// valid here; it is the string "five" that the int field refuses.
TEST_F(ReflectionTest, AValueOfTheWrongTypeForTheFieldIsOneExceptionLine) {
  auto label = Prop<DevOpsString>("Label", std::string("five"), std::string(""));
  label->UseReflection = true;
  label->ReflectionNamesList = {"Quillfen.DeveloperOptions.DeveloperOptionsReflectionValueChangeTest",
                                "Value"};
  Feature("Tuning", {label});
  Place();
  target = Make("Target")->AddComponent<DeveloperOptionsReflectionValueChangeTest>();
  Make("Reflection")->AddComponent<DeveloperOptionsReflectionValueChangeController>();
  log->Clear();
  controller->InvokeFeaturePropertyValueChanged("Tuning", "Label", label.get());
  EXPECT_EQ(target->Value, 0);
  EXPECT_EQ(
      Problems(),
      "DeveloperOptionsReflectionValueChangeController - property \"Label\" bound to type "
      "\"Quillfen.DeveloperOptions.DeveloperOptionsReflectionValueChangeTest\" and field \"Value\" was not "
      "written: field 'Value' cannot take a string\n");
}

}  // namespace
