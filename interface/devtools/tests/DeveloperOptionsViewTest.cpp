// The developer-options menu view: buttons, panels and property views built from the features,
// the error for an unmapped type, panel switching, the close button, and the slider and toggle
// views' texts, user changes and resets.
#include <gtest/gtest.h>

#include <algorithm>

#include "interface/devtools/tests/DevToolsTestSupport.h"

namespace {

using devtest::Limited;
using devtest::PointerDown;
using devtest::Prop;

// Checks the menu as a user sees it. Each test fills the feature list, lets `Build` create the
// menu, then presses buttons or moves sliders and toggles, and compares the texts, the active
// panels and the stored property values. `Problems` is compared last in most tests, so an
// unexpected report fails them even when the widgets look right. Properties have to be added
// before `Build`, since the views are made from the list at that moment.
class DeveloperOptionsViewTest : public devtest::MenuTest {};

// One entry per direct child, in order, each ended by ";". A child without a text below it shows
// as "?", so a missing label appears in the comparison instead of crashing the test.
std::string Labels(engine::Transform* root) {
  std::string out;
  for (int i = 0; i < root->childCount(); ++i) {
    auto* text = root->GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>(true);
    out += (text ? text->text() : "?") + ";";
  }
  return out;
}

TEST_F(DeveloperOptionsViewTest, TwoFeaturesBuildButtonsPanelsAndOneViewPerMappedType) {
  Feature(
      "Gameplay",
      {Prop<DevOpsBool>("God", false, false), Limited<DevOpsLimitedFloat>("Gravity", 9.8f, 9.8f, 0.0f, 20.0f),
       Prop<DevOpsString>("Name", std::string("x"), std::string("x"))},
      "Tuning of the run");
  Feature("Look", {Prop<DevOpsColor>("Tint", engine::Color(1, 0, 0, 1), engine::Color(1, 1, 1, 1)),
                   Limited<DevOpsLimitedInt>("Lanes", 3, 3, 1, 5)});
  Build();
  EXPECT_EQ(Labels(featureRoot), "Gameplay feature;Look feature;");
  // Fatal, because the children 0 and 1 are fetched by index further down.
  ASSERT_EQ(panelRoot->childCount(), 2);
  // One view per mapped property, in order; the string has no view template.
  engine::GameObject* gameplay = view->PanelOf("Gameplay");
  ASSERT_NE(gameplay, nullptr);
  // Three properties but two views: "God" and "Gravity" have templates, while "Name" is a string
  // and is reported instead.
  EXPECT_EQ(gameplay->transform()->childCount(), 2);
  EXPECT_NE(gameplay->GetComponentInChildren<DeveloperOptionsPropertyViewBool>(true), nullptr);
  EXPECT_NE(gameplay->GetComponentInChildren<DeveloperOptionsPropertyViewLimitedFloat>(true), nullptr);
  engine::GameObject* look = view->PanelOf("Look");
  ASSERT_NE(look, nullptr);
  EXPECT_NE(look->GetComponentInChildren<DeveloperOptionsPropertyViewColor>(true), nullptr);
  EXPECT_NE(look->GetComponentInChildren<DeveloperOptionsPropertyViewLimitedInt>(true), nullptr);
  // One line for the one unmapped property; the other four must add none.
  EXPECT_EQ(Problems(),
            "DeveloperOptionsView - no view template for the property type "
            "Quillfen.DeveloperOptions.DevOpsString of \"Name\"\n");

  // The panel texts, and the description root only with a description.
  auto* gameplayView = panelRoot->GetChild(0)->gameObject()->GetComponent<DeveloperOptionsFeatureView>();
  EXPECT_EQ(gameplayView->TitleText->text(), "Gameplay feature");
  EXPECT_TRUE(gameplayView->DescriptionRoot->activeSelf());
  EXPECT_EQ(gameplayView->DescriptionText->text(), "Tuning of the run");
  auto* lookView = panelRoot->GetChild(1)->gameObject()->GetComponent<DeveloperOptionsFeatureView>();
  // "Look" was made without a description, so its root is switched off.
  EXPECT_FALSE(lookView->DescriptionRoot->activeSelf());

  // The first panel is shown; a feature button switches.
  EXPECT_EQ(view->CurrentFeatureID, "Gameplay");
  EXPECT_TRUE(gameplay->activeSelf());
  EXPECT_FALSE(look->activeSelf());
  // Buttons follow the feature order, so child 1 belongs to "Look".
  PointerDown(featureRoot->GetChild(1)->gameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(view->CurrentFeatureID, "Look");
  EXPECT_FALSE(gameplay->activeSelf());
  EXPECT_TRUE(look->activeSelf());
  view->SetCurrentFeature("Missing");  // hides the current one and shows nothing
  EXPECT_FALSE(look->activeSelf());
  // The requested ID is kept even though no panel belongs to it.
  EXPECT_EQ(view->CurrentFeatureID, "Missing");
}

TEST_F(DeveloperOptionsViewTest, TheCanvasFollowsVisibilityAndTheCloseButtonCloses) {
  Feature("Gameplay", {Limited<DevOpsLimitedInt>("Lanes", 3, 3, 1, 5)});
  Build();
  EXPECT_FALSE(canvas->enabled());
  controller->SetVisible(true);
  EXPECT_TRUE(canvas->enabled());
  // The press goes through the button to the controller, which is why both its flag and the canvas
  // are checked.
  PointerDown(closeButton);
  EXPECT_FALSE(controller->IsVisible);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_EQ(Problems(), "");
}

TEST_F(DeveloperOptionsViewTest, AnEmptyListOrARepeatedIDIsReported) {
  // Nothing was added to `data`, so the list is empty. The build still completes, with no buttons,
  // no panels and an empty current ID.
  Build();
  EXPECT_EQ(featureRoot->childCount(), 0);
  EXPECT_EQ(panelRoot->childCount(), 0);
  EXPECT_EQ(view->CurrentFeatureID, "");
  EXPECT_EQ(Problems(), "DeveloperOptionsView - the feature list is empty; the menu has no features\n");
}

TEST_F(DeveloperOptionsViewTest, ASecondFeatureWithAnIDInUseIsLeftOut) {
  Feature("Gameplay", {Limited<DevOpsLimitedInt>("Lanes", 3, 3, 1, 5)});
  // The second feature shares the ID but holds another property. It must add neither a button nor
  // a panel.
  Feature("Gameplay", {Limited<DevOpsLimitedInt>("Other", 3, 3, 1, 5)});
  Build();
  EXPECT_EQ(Labels(featureRoot), "Gameplay feature;");
  EXPECT_EQ(panelRoot->childCount(), 1);
  EXPECT_EQ(Problems(),
            "DeveloperOptionsView - feature ID \"Gameplay\" is used by more than one feature; only the first "
            "is shown\n");
}

TEST_F(DeveloperOptionsViewTest, SliderViewsWriteTheirNumbersAndResetToTheClampedDefault) {
  // Both defaults lie outside their limits, one above (30 with a maximum of 20) and one below (-4
  // with a minimum of 1), so the resets below test both ends.
  auto gravity = Limited<DevOpsLimitedFloat>("Gravity", 2.5f, 30.0f, 0.5f, 20.0f);
  auto lanes = Limited<DevOpsLimitedInt>("Lanes", 3, -4, 1, 5);
  Feature("Gameplay", {gravity, lanes});
  Build();
  auto* f = ViewIn<DeveloperOptionsPropertyViewLimitedFloat>("Gameplay");
  auto* i = ViewIn<DeveloperOptionsPropertyViewLimitedInt>("Gameplay");
  // Fatal, as both pointers are used without further checks.
  ASSERT_TRUE(f && i);
  EXPECT_EQ(f->TitleText->text(), "Gravity title");
  // The float view writes two decimals unless told otherwise; the int view below writes none.
  EXPECT_EQ(f->MinValueText->text() + " " + f->CurrentValueText->text() + " " + f->MaxValueText->text(),
            "0.50 2.50 20.00");
  EXPECT_EQ(i->MinValueText->text() + " " + i->CurrentValueText->text() + " " + i->MaxValueText->text(),
            "1 3 5");
  EXPECT_FLOAT_EQ(f->Slider->value(), 2.5f);
  // Whole steps keep the slider from giving the int property a fraction.
  EXPECT_TRUE(i->Slider->wholeNumbers());

  // Takes effect at the next write of the text. The slider's 7.24 is stored in full and shown as
  // "7.2": the setting rounds the text, not the value.
  f->DecimalCount = 1;
  f->Slider->set_value(7.24f);
  EXPECT_FLOAT_EQ(gravity->CurrentValue, 7.24f);
  EXPECT_EQ(f->CurrentValueText->text(), "7.2");
  i->Slider->set_value(4.0f);
  EXPECT_EQ(lanes->CurrentValue, 4);
  EXPECT_EQ(i->CurrentValueText->text(), "4");

  // A reset goes through the slider, so the stored value is the default clamped to the limits.
  PointerDown(f->ResetButton.get());
  // The default of 30 ends up as 20, the maximum, and the text follows with one decimal.
  EXPECT_FLOAT_EQ(gravity->CurrentValue, 20.0f);
  EXPECT_EQ(f->CurrentValueText->text(), "20.0");
  PointerDown(i->ResetButton.get());
  // Here the default of -4 is raised to the minimum, 1.
  EXPECT_EQ(lanes->CurrentValue, 1);
  EXPECT_EQ(i->CurrentValueText->text(), "1");
  EXPECT_EQ(Problems(), "");
}

TEST_F(DeveloperOptionsViewTest, ToggleViewShowsTheValueSilentlyAndResetsThroughTheToggle) {
  // The current value differs from the default, so that showing the value and resetting it give
  // different toggle states.
  auto god = Prop<DevOpsBool>("God", true, false);
  Feature("Gameplay", {god});
  Build();
  int changes = 0;
  auto* b = ViewIn<DeveloperOptionsPropertyViewBool>("Gameplay");
  ASSERT_NE(b, nullptr);
  b->OnCurrentValueChanged.AddListener([&changes] { ++changes; }, ListenerKey::Address(&changes));
  EXPECT_TRUE(b->Toggle->isOn());
  EXPECT_EQ(changes, 0);
  // Setting the toggle stands for a user's click: it stores the value and raises one change.
  b->Toggle->set_isOn(false);
  EXPECT_FALSE(god->CurrentValue);
  EXPECT_EQ(changes, 1);
  b->Toggle->set_isOn(true);
  EXPECT_EQ(changes, 2);
  // The toggle is on and the default is off, so the reset flips it and raises the third change by
  // the same path as a click.
  PointerDown(b->ResetButton.get());
  EXPECT_FALSE(god->CurrentValue);
  EXPECT_FALSE(b->Toggle->isOn());
  EXPECT_EQ(changes, 3);
  PointerDown(b->ResetButton.get());  // already at its default: the toggle does not change
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(Problems(), "");
}

TEST_F(DeveloperOptionsViewTest, TheMappingChoicesAreEveryConcretePropertyTypeAndTheFirstMappingWins) {
  const auto choices = DeveloperOptionsViewDataMappingController::ViewDataMapping::GetFilteredTypeList();
  // Changes with the number of concrete property types, so adding one means raising this count.
  EXPECT_EQ(choices.size(), 13u);
  for (const char* name : {"DevOpsBool", "DevOpsVector2Int", "DevOpsLimitedVector3"})
    EXPECT_NE(std::find(choices.begin(), choices.end(), std::string("Quillfen.DeveloperOptions.") + name),
              choices.end())
        << name;
  EXPECT_EQ(std::find(choices.begin(), choices.end(),
                      "Quillfen.DeveloperOptions.DeveloperOptionsDataSerializableBase"),
            choices.end());
  // `Place` is enough, since the mapping can be searched without a menu having been built.
  Place();
  auto* mapping = view->ViewDataMappingController.get();
  // Bool now has two entries, the int template at the front and the bool template from `Place`
  // behind it. The search must stop at the first.
  mapping->ViewDataMappingList.insert(
      mapping->ViewDataMappingList.begin(),
      {"Quillfen.DeveloperOptions.DevOpsBool", engine::Ref<engine::GameObject>(intTemplate)});
  EXPECT_EQ(mapping->GetTemplateForType(engine::TypeRegistry::Of<DevOpsBool>()), intTemplate);
  // A type without an entry gives null; in a built menu such a property gets the "no view
  // template" report.
  EXPECT_EQ(mapping->GetTemplateForType(engine::TypeRegistry::Of<DevOpsString>()), nullptr);
}

}  // namespace
