// A developer-options menu built in a few lines for the tests: feature assets, a controller, a
// menu view over a canvas, and view templates for the bool, colour, float and int properties.
#pragma once

#include <memory>
#include <string>

#include "core/utilities/MonoUtilityZyr.h"
#include "engine/object/Destroy.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "interface/devtools/ColorInputField.h"
#include "interface/devtools/DeveloperOptionsController.h"
#include "interface/devtools/DeveloperOptionsPropertyViews.h"
#include "interface/devtools/DeveloperOptionsView.h"

namespace devtest {

/// A property of type P with its ID and values.
template <class P, class T>
std::shared_ptr<P> Prop(const std::string& id, T current, T def) {
  // P is named by the caller and T is deduced from both values, so `current` and `def` must have
  // the same type: 9.8f with 9.8f compiles, 1 with 9.8f does not.
  auto p = std::make_shared<P>();
  p->ID = id;
  // Gives "Speed title" for the ID "Speed". The controller tests pick a view out of a panel by
  // this exact suffix, so a change here must be made there too.
  p->TitleText = id + " title";
  p->CurrentValue = current;
  p->DefaultValue = def;
  return p;
}
/// A limited property of type P.
template <class P, class T>
std::shared_ptr<P> Limited(const std::string& id, T current, T def, T min, T max) {
  // The limits are stored without clamping the two values or checking that `min` is below `max`.
  // The view tests rely on this: they pass a default of -4 with limits 1 to 5 to see what a reset
  // makes of it.
  auto p = Prop<P>(id, current, def);
  p->MinimumValue = min;
  p->MaximumValue = max;
  return p;
}

/// Presses `c`'s object as the pointer would, through its event trigger.
inline void PointerDown(engine::Component* c) {
  // Looks on the object of `c` itself, not on its children or parents. The fixture adds no trigger
  // by hand, so this also checks that the control has got one by the time it is pressed.
  auto* trigger = c->GetComponent<engine::EventTrigger>();
  // A fatal assertion leaves just this helper. The calling test is marked as failed but goes on
  // with its next statement.
  ASSERT_NE(trigger, nullptr) << c->name() << " has no event trigger";
  engine::PointerEventData data;
  trigger->OnPointerDown(data);
}

/// Fixture with a full menu; `Build()` after filling `data`.
class MenuTest : public engine::testing::EngineTest {
 protected:
  // Runs before the test body, so a test finds an empty feature list and finished templates, and
  // can fill `data` straight away. The menu itself does not exist until `Place`.
  MenuTest() {
    data = engine::CreateAsset<DeveloperOptionsDataManager>("Features");
    // Templates: feature button, panel, and one view per mapped property type.
    buttonTemplate = engine::CreateTemplate("FeatureButton");
    buttonTemplate->AddComponent<engine::RectTransform>();
    buttonTemplate->AddComponent<engine::Button>();
    // The label is a child with its own text. The view tests read a button's caption by taking the
    // first text found below the button.
    engine::GameObject::Create("Label", buttonTemplate->transform())->AddComponent<engine::Text>();

    panelTemplate = engine::CreateTemplate("Panel");
    // The references of each template are set by hand here, since no content file is loaded that
    // could fill them in.
    auto* featureView = panelTemplate->AddComponent<DeveloperOptionsFeatureView>();
    featureView->TitleText = engine::Ref<engine::Text>(
        engine::GameObject::Create("Title", panelTemplate->transform())->AddComponent<engine::Text>());
    // The description's root and its text are the same object, so switching the root off for a
    // feature without a description hides the text with it.
    engine::GameObject* description = engine::GameObject::Create("Description", panelTemplate->transform());
    featureView->DescriptionRoot = engine::Ref<engine::GameObject>(description);
    featureView->DescriptionText = engine::Ref<engine::Text>(description->AddComponent<engine::Text>());
    // A child of its own for the property views, apart from the title and the description, so that
    // counting the children of a feature's panel counts property views alone.
    featureView->RootTransform = engine::Ref<engine::RectTransform>(
        engine::GameObject::Create("Properties", panelTemplate->transform())
            ->AddComponent<engine::RectTransform>());

    boolTemplate = engine::CreateTemplate("BoolView");
    auto* boolView = boolTemplate->AddComponent<DeveloperOptionsPropertyViewBool>();
    boolView->Toggle = engine::Ref<engine::Toggle>(
        engine::GameObject::Create("Toggle", boolTemplate->transform())->AddComponent<engine::Toggle>());
    // The reset button sits on a separate child from the toggle, so that a press on one does not
    // go through the trigger of the other.
    boolView->ResetButton = engine::Ref<engine::Button>(
        engine::GameObject::Create("Reset", boolTemplate->transform())->AddComponent<engine::Button>());
    ViewTexts(boolView, boolTemplate);

    floatTemplate = engine::CreateTemplate("FloatView");
    // The float and int views are different types with the same member names, which is why one
    // template helper can wire both.
    auto* floatView = floatTemplate->AddComponent<DeveloperOptionsPropertyViewLimitedFloat>();
    SliderControls(floatView, floatTemplate);

    intTemplate = engine::CreateTemplate("IntView");
    auto* intView = intTemplate->AddComponent<DeveloperOptionsPropertyViewLimitedInt>();
    SliderControls(intView, intTemplate);

    colorTemplate = engine::CreateTemplate("ColorView");
    auto* colorView = colorTemplate->AddComponent<DeveloperOptionsPropertyViewColor>();
    engine::GameObject* field = engine::GameObject::Create("Field", colorTemplate->transform());
    // The input field, the colour field and the background image share one object. The swatch that
    // shows the colour is a separate child, so the two images can be coloured independently.
    auto* input = field->AddComponent<engine::InputField>();
    auto* colorField = field->AddComponent<ColorInputField>();
    colorField->InputField = engine::Ref<engine::InputField>(input);
    colorField->InputFieldBGImage = engine::Ref<engine::Image>(field->AddComponent<engine::Image>());
    colorField->ImageToColor = engine::Ref<engine::Image>(
        engine::GameObject::Create("Swatch", colorTemplate->transform())->AddComponent<engine::Image>());
    colorView->ColorInputField = engine::Ref<ColorInputField>(colorField);
    colorView->ResetButton = engine::Ref<engine::Button>(
        engine::GameObject::Create("Reset", colorTemplate->transform())->AddComponent<engine::Button>());
  }

  // V needs nothing but a `TitleText` reference. It is a template because the views are passed as
  // their concrete types, without a common base being assumed.
  template <class V>
  static void ViewTexts(V* view, engine::GameObject* root) {
    view->TitleText = engine::Ref<engine::Text>(
        engine::GameObject::Create("Title", root->transform())->AddComponent<engine::Text>());
  }
  // V must have the three number texts, a slider and a reset button under these exact member
  // names, or the instantiation fails to compile. It wires the title too, so callers must not call
  // `ViewTexts` again.
  template <class V>
  static void SliderControls(V* view, engine::GameObject* root) {
    ViewTexts(view, root);
    // Creates one child with a text per call. Capturing by reference is fine because the lambda
    // does not outlive this function.
    auto text = [&](const char* n) {
      return engine::Ref<engine::Text>(
          engine::GameObject::Create(n, root->transform())->AddComponent<engine::Text>());
    };
    view->MinValueText = text("Min");
    view->MaxValueText = text("Max");
    view->CurrentValueText = text("Current");
    view->Slider = engine::Ref<engine::Slider>(
        engine::GameObject::Create("Slider", root->transform())->AddComponent<engine::Slider>());
    view->ResetButton = engine::Ref<engine::Button>(
        engine::GameObject::Create("Reset", root->transform())->AddComponent<engine::Button>());
  }

  /// A feature asset with `properties`.
  DeveloperOptionsDataSO* Feature(
      const std::string& id, std::vector<std::shared_ptr<DeveloperOptionsDataSerializableBase>> properties,
      const std::string& description = "") {
    // Features are shown in the order of these calls. Neither a repeated ID nor an empty list is
    // rejected here, as tests use both to provoke the view's reports. Call it before the menu is
    // built.
    auto* f = engine::CreateAsset<DeveloperOptionsDataSO>(id);
    f->ID = id;
    f->TitleText = id + " feature";
    f->DescriptionText = description;
    // The list is moved but its elements are shared pointers, so a test that kept its own pointer
    // sees and changes the very property the menu shows.
    f->PropertyList = std::move(properties);
    data->FeatureList.push_back(engine::Ref<DeveloperOptionsDataSO>(f));
    return f;
  }

  /// Places the controller, the view and the mapping (bool, colour, float and int mapped when
  /// `mapAll`, else the int view only), without asking for the instance.
  void Place(bool mapAll = true) {
    engine::GameObject* menu = Make("DeveloperOptions");
    menu->SetActive(false);  // wakes once its references are in place
    // The raw pointer is kept in the fixture so that tests can check `enabled()` on it, which is
    // how the menu is shown and hidden.
    canvas = menu->AddComponent<engine::Canvas>();
    menu->AddComponent<engine::RectTransform>();
    auto* mapping = menu->AddComponent<DeveloperOptionsViewDataMappingController>();
    // Mappings are keyed by the full type name, so the bool entry becomes
    // "Quillfen.DeveloperOptions.DevOpsBool". A bare name would not match.
    const std::string ns = "Quillfen.DeveloperOptions.";
    // The int view is mapped in both modes. The string and plain int properties have no entry in
    // either, and tests count on the problem line this causes.
    mapping->ViewDataMappingList.push_back(
        {ns + "DevOpsLimitedInt", engine::Ref<engine::GameObject>(intTemplate)});
    if (mapAll) {
      mapping->ViewDataMappingList.push_back(
          {ns + "DevOpsBool", engine::Ref<engine::GameObject>(boolTemplate)});
      mapping->ViewDataMappingList.push_back(
          {ns + "DevOpsLimitedFloat", engine::Ref<engine::GameObject>(floatTemplate)});
      mapping->ViewDataMappingList.push_back(
          {ns + "DevOpsColor", engine::Ref<engine::GameObject>(colorTemplate)});
    }
    featureRoot = Make("Features", menu->transform())->AddComponent<engine::RectTransform>();
    panelRoot = Make("Panels", menu->transform())->AddComponent<engine::RectTransform>();
    closeButton = Make("Close", menu->transform())->AddComponent<engine::Button>();
    view = menu->AddComponent<DeveloperOptionsView>();
    // All references are set while the menu object is still inactive; moving the activation above
    // this block would let the view wake with empty ones.
    view->ViewDataMappingController = engine::Ref<DeveloperOptionsViewDataMappingController>(mapping);
    view->Canvas = engine::Ref<engine::Canvas>(canvas);
    view->CloseButton = engine::Ref<engine::Button>(closeButton);
    view->FeatureRootTransform = engine::Ref<engine::RectTransform>(featureRoot);
    view->PropertyRootTransform = engine::Ref<engine::RectTransform>(panelRoot);
    view->FeatureButtonTemplate = engine::Ref<engine::GameObject>(buttonTemplate);
    view->PropertyRootTemplate = engine::Ref<engine::GameObject>(panelTemplate);
    menu->SetActive(true);
    // This object is active from the start, so `Data` and `View` are filled in after the component
    // exists. That works because the menu is built at the first `Instance` request, so nothing may
    // ask for the instance before both are set.
    controller = Make("Controller")->AddComponent<DeveloperOptionsController>();
    controller->Data = engine::Ref<DeveloperOptionsDataManager>(data);
    controller->View = engine::Ref<DeveloperOptionsView>(view);
  }
  /// `Place`, then the first `Instance` request builds the menu.
  void Build(bool mapAll = true) {
    Place(mapAll);
    // The `Instance` call is what builds the menu, so this line is more than a check and cannot be
    // dropped. It also proves that the instance found is the one just placed.
    ASSERT_EQ(DeveloperOptionsController::Instance(), controller);
  }

  /// The property view of type V in the panel of `featureID` (the first one).
  template <class V>
  V* ViewIn(const std::string& featureID) {
    // Gives null for a feature without a panel. The search includes inactive objects, because the
    // panels of features other than the current one are switched off.
    engine::GameObject* panel = view->PanelOf(featureID);
    return panel ? panel->GetComponentInChildren<V>(true) : nullptr;
  }

  // Plain pointers that own nothing. `data` and the templates are set by the constructor, the rest
  // stay null until `Place`. They are not reset when a test destroys an object, so `controller`
  // must not be used after that unless `Place` has run again.
  DeveloperOptionsDataManager* data = nullptr;
  engine::GameObject* buttonTemplate = nullptr;
  engine::GameObject* panelTemplate = nullptr;
  engine::GameObject* boolTemplate = nullptr;
  engine::GameObject* floatTemplate = nullptr;
  engine::GameObject* intTemplate = nullptr;
  engine::GameObject* colorTemplate = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* featureRoot = nullptr;
  engine::RectTransform* panelRoot = nullptr;
  engine::Button* closeButton = nullptr;
  DeveloperOptionsView* view = nullptr;
  DeveloperOptionsController* controller = nullptr;
};

}  // namespace devtest
