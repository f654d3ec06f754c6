// Building the developer-options menu, switching its panels and routing the views' changes.
#include "interface/devtools/DeveloperOptionsView.h"

#include <set>

#include "core/utilities/InputUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "interface/devtools/DeveloperOptionsController.h"
#include "interface/devtools/DeveloperOptionsPropertyViews.h"

namespace {
// Builds the menu from the controller's feature list and keeps one feature panel on show. `Setup`
// joins the view to the controller and calls `CreateData`, which makes a button, a panel and the
// property views of a feature and records the panel under the feature's ID. The buttons switch
// panels through `SetCurrentFeature`, which relies on that record. A property change travels from
// its view's event through the listener here to the controller. Visibility is held by the
// controller as well, and the canvas follows its event.
constexpr const char* kNamespace = "Quillfen.DeveloperOptions";

// A copy of a template or of an inactive scene object kept as one, active under `parent`.
engine::GameObject* Place(engine::GameObject* original, engine::Transform* parent) {
  engine::GameObject* copy = engine::Instantiate(original, parent, false);
  // A copy of an inactive original is inactive too and would stay unseen. A failed copy comes back
  // as null for the caller to test.
  if (copy && !copy->activeSelf()) copy->SetActive(true);
  return copy;
}
}  // namespace

// ---- mapping ----------------------------------------------------------------------------------

std::vector<std::string> DeveloperOptionsViewDataMappingController::ViewDataMapping::GetFilteredTypeList() {
  // Collects the names a mapping can use: registered types below the property base that are not
  // abstract and can be created. The base itself is left out, and an unregistered base gives an
  // empty list.
  std::vector<std::string> names;
  const engine::TypeInfo* base = engine::TypeRegistry::Of<DeveloperOptionsDataSerializableBase>();
  for (const engine::TypeInfo* t : engine::TypeRegistry::All())
    if (t != base && base && t->IsA(base) && !t->isAbstract && t->createRecord)
      names.push_back(t->FullName());
  return names;
}

engine::GameObject* DeveloperOptionsViewDataMappingController::GetTemplateForType(
    const engine::TypeInfo* type) const {
  if (!type) return nullptr;
  const std::string full = type->FullName();
  // Names must match exactly, so `DevOpsLimitedInt` does not get the template of `DevOpsInt`. The
  // first matching entry decides: if its template is unset the answer is null, even when a later
  // entry has one.
  for (const ViewDataMapping& m : ViewDataMappingList)
    if (m.TypeName == full) return m.Template ? m.Template.get() : nullptr;
  return nullptr;
}

// ---- feature panel ----------------------------------------------------------------------------

void DeveloperOptionsFeatureView::Setup(DeveloperOptionsDataSO* data) {
  if (!data) return;
  if (TitleText) TitleText->set_text(data->TitleText);
  if (DescriptionRoot) DescriptionRoot->SetActive(!data->DescriptionText.empty());
  if (DescriptionText) DescriptionText->set_text(data->DescriptionText);
}

// ---- menu -------------------------------------------------------------------------------------

void DeveloperOptionsView::Awake() {
  if (Canvas) Canvas->set_enabled(false);
  if (CloseButton) {
    engine::Ref<DeveloperOptionsView> self(this);
    // Closing asks the controller, so `IsVisible` and the canvas change together. Turning the
    // canvas off here would leave `IsVisible` true, and the next `SetVisible(true)` would do
    // nothing.
    UIUtilityZyr::OnButtonDown(CloseButton.get(), [self] {
      if (self) self->SetVisibleToController(false);
    });
  }
}

void DeveloperOptionsView::Setup(DeveloperOptionsController* controller) {
  _controller = engine::Ref<DeveloperOptionsController>(controller);
  if (!controller) return;
  controller->OnIsVisibleChanged.AddListener(this, &DeveloperOptionsView::OnIsVisibleChanged);
  // The event tells only of later changes, so the state already in force is copied once here.
  if (Canvas) Canvas->set_enabled(controller->IsVisible);
  CreateData();
}

void DeveloperOptionsView::OnIsVisibleChanged(bool visible) {
  if (Canvas) Canvas->set_enabled(visible);
}

void DeveloperOptionsView::CreateData() {
  DeveloperOptionsDataManager* data = _controller && _controller->Data ? _controller->Data.get() : nullptr;
  if (!data || data->FeatureList.empty()) {
    engine::Log::Error("DeveloperOptionsView - the feature list is empty; the menu has no features", this);
    return;
  }
  engine::Ref<DeveloperOptionsView> self(this);
  std::string firstID;
  bool any = false;
  for (const auto& featureRef : data->FeatureList) {
    DeveloperOptionsDataSO* feature = featureRef ? featureRef.get() : nullptr;
    if (!feature) continue;
    const std::string featureID = feature->ID;
    // A repeated ID is caught before anything is placed, so it adds no button: with IDs A, B, A
    // the third entry is logged and skipped.
    if (_featureIDToRootDict.count(featureID)) {
      engine::Log::Error("DeveloperOptionsView - feature ID \"" + featureID +
                             "\" is used by more than one feature; only the first is shown",
                         this);
      continue;
    }
    // 1. The feature's button.
    if (FeatureButtonTemplate) {
      engine::GameObject* button =
          Place(FeatureButtonTemplate.get(), FeatureRootTransform ? FeatureRootTransform.get() : transform());
      if (auto* label = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr)
        label->set_text(feature->TitleText);
      if (auto* b = button ? button->GetComponentInChildren<engine::Button>(true) : nullptr)
        UIUtilityZyr::OnButtonDown(b, [self, featureID] {
          if (self) self->SetCurrentFeature(featureID);
        });
    }
    // 2. The feature's panel.
    engine::GameObject* panel = PropertyRootTemplate
                                    ? Place(PropertyRootTemplate.get(),
                                            PropertyRootTransform ? PropertyRootTransform.get() : transform())
                                    : nullptr;
    auto* featureView = panel ? panel->GetComponentInChildren<DeveloperOptionsFeatureView>(true) : nullptr;
    if (!featureView) {
      engine::Log::Error(
          "DeveloperOptionsView - the panel template has no DeveloperOptionsFeatureView; feature \"" +
              featureID + "\" is left out",
          this);
      // The copy is already in the scene and would stay on show with no entry through which to
      // hide it.
      if (panel) engine::Destroy(panel);
      continue;
    }
    featureView->Setup(feature);
    // The property views are placed under this object, and it is also the one that is shown and
    // hidden.
    engine::GameObject* root = featureView->RootTransform ? featureView->RootTransform->gameObject() : panel;
    _featureIDToRootDict[featureID] = engine::Ref<engine::GameObject>(root);
    // 3. One view per property.
    for (const auto& property : feature->PropertyList) {
      if (!property) continue;
      const engine::TypeInfo* type = engine::TypeRegistry::OfRecord(property.get());
      engine::GameObject* templ =
          ViewDataMappingController ? ViewDataMappingController->GetTemplateForType(type) : nullptr;
      // A property without a template loses only its own view; the rest of the panel is still
      // built.
      if (!templ) {
        engine::Log::Error("DeveloperOptionsView - no view template for the property type " +
                               (type ? type->FullName() : std::string("?")) + " of \"" + property->ID + "\"",
                           this);
        continue;
      }
      engine::GameObject* viewObject = Place(templ, root->transform());
      auto* view =
          viewObject ? viewObject->GetComponentInChildren<DeveloperOptionsPropertyViewBase>(true) : nullptr;
      if (!view) {
        engine::Log::Error(
            "DeveloperOptionsView - the view template for " + type->FullName() + " has no property view",
            this);
        continue;
      }
      view->Setup(property.get());
      // The callback keeps a plain pointer, so the record must stay alive in its feature's list
      // while this view can still report changes.
      DeveloperOptionsDataSerializableBase* record = property.get();
      const std::string propertyID = record->ID;
      view->OnCurrentValueChanged.AddListener(
          [self, featureID, propertyID, record] {
            if (self) self->OnPropertyValueChangedListener(featureID, propertyID, record);
          },
          ListenerKey::Owned(this, reinterpret_cast<std::uintptr_t>(record)));
    }
    // 4. Hidden until selected.
    root->SetActive(false);
    // Picks the first feature that was built, not the first listed: if A has no usable panel and B
    // does, B opens. `any` records this apart from the ID's text.
    if (!any) firstID = featureID;
    any = true;
  }
  // Runs after the loop, when the panels are recorded and hidden, so just the chosen one is turned
  // on.
  if (any) SetCurrentFeature(firstID);
}

// Hiding comes before showing, so choosing the current feature again leaves its panel on; the
// other order would hide it. An unknown ID hides the old panel, shows none and is still stored in
// `CurrentFeatureID`.
void DeveloperOptionsView::SetCurrentFeature(const std::string& id) {
  if (engine::GameObject* current = PanelOf(CurrentFeatureID)) current->SetActive(false);
  CurrentFeatureID = id;
  if (engine::GameObject* next = PanelOf(id)) next->SetActive(true);
}

// Gives null both for an ID without a panel and for a panel that is gone, so callers need one
// test.
engine::GameObject* DeveloperOptionsView::PanelOf(const std::string& featureID) const {
  auto found = _featureIDToRootDict.find(featureID);
  return found != _featureIDToRootDict.end() && found->second ? found->second.get() : nullptr;
}

void DeveloperOptionsView::SetVisibleToController(bool value) {
  if (_controller) _controller->SetVisible(value);
}

void DeveloperOptionsView::OnPropertyValueChangedListener(const std::string& featureID,
                                                          const std::string& propertyID,
                                                          DeveloperOptionsDataSerializableBase* property) {
  if (_controller) _controller->InvokeFeaturePropertyValueChanged(featureID, propertyID, property);
}

// This type is nested, so the outer class is written into the namespace and the short name is
// given explicitly.
ENGINE_REGISTER_TYPE(DeveloperOptionsViewDataMappingController::ViewDataMapping) {
  using M = DeveloperOptionsViewDataMappingController::ViewDataMapping;
  type.Namespace("Quillfen.DeveloperOptions.DeveloperOptionsViewDataMappingController");
  type.Name("ViewDataMapping");
  type.Field("TypeName", &M::TypeName);
  type.Field("Template", &M::Template);
}

ENGINE_REGISTER_TYPE(DeveloperOptionsViewDataMappingController) {
  type.Namespace(kNamespace);
  type.Base<engine::Behaviour>();
  type.Field("ViewDataMappingList", &DeveloperOptionsViewDataMappingController::ViewDataMappingList);
}

ENGINE_REGISTER_TYPE(DeveloperOptionsFeatureView) {
  using F = DeveloperOptionsFeatureView;
  type.Namespace(kNamespace);
  type.Base<engine::Behaviour>();
  type.Field("RootTransform", &F::RootTransform);
  type.Field("TitleText", &F::TitleText);
  type.Field("DescriptionText", &F::DescriptionText);
  type.Field("DescriptionRoot", &F::DescriptionRoot);
}

// The controller link and the panel dictionary are not registered; `Setup` and `CreateData` fill
// them at run time.
ENGINE_REGISTER_TYPE(DeveloperOptionsView) {
  using V = DeveloperOptionsView;
  type.Namespace(kNamespace);
  type.Base<engine::Behaviour>();
  type.Field("ViewDataMappingController", &V::ViewDataMappingController);
  type.Field("Canvas", &V::Canvas);
  type.Field("CloseButton", &V::CloseButton);
  type.Field("FeatureRootTransform", &V::FeatureRootTransform);
  type.Field("PropertyRootTransform", &V::PropertyRootTransform);
  type.Field("FeatureButtonTemplate", &V::FeatureButtonTemplate);
  type.Field("PropertyRootTemplate", &V::PropertyRootTemplate);
  type.Field("CurrentFeatureID", &V::CurrentFeatureID);
  type.Method("SetCurrentFeature", &V::SetCurrentFeature);
  type.Method("SetVisibleToController", &V::SetVisibleToController);
}
