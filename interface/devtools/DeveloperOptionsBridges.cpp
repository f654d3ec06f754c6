// The developer-options activation, feature, restore and reflection bridges.
#include "interface/devtools/DeveloperOptionsBridges.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "interface/devtools/DeveloperOptionsController.h"
#include "interface/views/MissingService.h"

namespace {
// Links scene components to the developer-options controller by pairs of adding and removing a
// listener. Setting up goes through `Instance()` and reports a missing controller, while tearing
// down uses `RawInstance()`, so that a closing scene does not build the menu just to leave it. The
// restore bridge copies values out by ID and writes them back later. The reflection controller
// follows a property's two bound names to a type, a live component and a field. The registrations
// at the end make the components and their fields reachable by name, under the namespace given
// here.
constexpr const char* kNamespace = "Quillfen.DeveloperOptions";
}

// ---- activation -------------------------------------------------------------------------------

void DeveloperOptionsActivationBridge::OnEnable() {
  // Without a grid there is nothing to listen to, and the component stays idle without a report.
  if (InputGridUnlockController)
    InputGridUnlockController->OnIDUnlocked.AddListener(this,
                                                        &DeveloperOptionsActivationBridge::OnIDUnlocked);
}

void DeveloperOptionsActivationBridge::OnDisable() {
  if (InputGridUnlockController)
    InputGridUnlockController->OnIDUnlocked.RemoveListener(this,
                                                           &DeveloperOptionsActivationBridge::OnIDUnlocked);
}

void DeveloperOptionsActivationBridge::OnIDUnlocked(std::string id) {
  // The grid can announce several codes, so other IDs are dropped before the controller is asked
  // for, which could build the menu.
  if (id != DeveloperOptionsID) return;
  DeveloperOptionsController* controller = DeveloperOptionsController::Instance();
  if (!controller) {
    MissingService::Report(this, "DeveloperOptionsController", "opening the developer options");
    return;
  }
  controller->SetVisible(true);
}

// ---- feature bridges --------------------------------------------------------------------------

void DeveloperOptionsFeatureBridgeControllerBase::OnEnable() {
  DeveloperOptionsController* controller = DeveloperOptionsController::Instance();
  if (!controller) {
    MissingService::Report(this, "DeveloperOptionsController",
                           "subscribing to feature \"" + FeatureID + "\"");
    return;
  }
  // `OnDisable` passes the same feature ID, object and method to undo this, so `FeatureID` has to
  // stay unchanged while the component is enabled.
  controller->Subscribe(FeatureID, this, &DeveloperOptionsFeatureBridgeControllerBase::OnFeatureChanged);
}

void DeveloperOptionsFeatureBridgeControllerBase::OnDisable() {
  if (DeveloperOptionsController* controller = DeveloperOptionsController::RawInstance())
    controller->Unsubscribe(FeatureID, this, &DeveloperOptionsFeatureBridgeControllerBase::OnFeatureChanged);
}

void DeveloperOptionsFeatureBridgeControllerTest::OnFeatureChanged(std::string propertyID,
                                                                   DeveloperOptionsDataSerializableBase*) {
  engine::Log::Info("On property ID changed \"" + propertyID + "\"", this);
}

// ---- restore ----------------------------------------------------------------------------------

void DeveloperOptionsFeatureValueRestoreBridge::OnEnable() {
  // The flag is read again on disable. Switching it off in between skips the restore; switching it
  // on without an earlier cache restores nothing, because `cached_` is still false.
  if (RestoreCurrentValuesOnGameplayEnd) CacheCurrentValues();
}

void DeveloperOptionsFeatureValueRestoreBridge::OnDisable() {
  if (RestoreCurrentValuesOnGameplayEnd) RestoreCurrentValues();
}

// Takes a fresh snapshot that replaces the previous one. If the controller is missing it returns
// before touching anything, so an earlier snapshot survives.
void DeveloperOptionsFeatureValueRestoreBridge::CacheCurrentValues() {
  DeveloperOptionsController* controller = DeveloperOptionsController::Instance();
  if (!controller) {
    MissingService::Report(this, "DeveloperOptionsController", "caching the developer option values");
    return;
  }
  // Holding on to the data lets the restore work without asking for the controller again.
  _data = controller->Data;
  _defaultFeatureDataDict.clear();
  // Set even when the controller has no data, which is why the restore tests `_data` as well.
  cached_ = true;
  if (!_data) return;
  for (const auto& feature : _data->FeatureList) {
    if (!feature) continue;
    std::vector<StringObjectPair> values;
    for (const auto& property : feature->PropertyList)
      if (property) values.push_back({property->ID, property->GetCurrentValueAsObject()});
    // A repeated feature ID keeps the first feature's values, as the menu shows the first.
    _defaultFeatureDataDict.emplace(feature->ID, std::move(values));
  }
}

// Looks features and properties up again by ID instead of keeping pointers, so those removed since
// the snapshot are skipped. The snapshot is not cleared, and a later call writes the same values
// again.
void DeveloperOptionsFeatureValueRestoreBridge::RestoreCurrentValues() {
  if (!cached_ || !_data) return;
  for (const auto& [featureID, values] : _defaultFeatureDataDict) {
    DeveloperOptionsDataSO* feature = _data->GetFeatureByID(featureID);
    if (!feature) continue;
    for (const StringObjectPair& pair : values)
      if (DeveloperOptionsDataSerializableBase* property = feature->GetPropertyByID(pair.String))
        property->SetCurrentValueFromObject(pair.Object);
  }
}

// ---- reflection -------------------------------------------------------------------------------

void DeveloperOptionsReflectionValueChangeController::Awake() {
  DeveloperOptionsController* controller = DeveloperOptionsController::Instance();
  if (!controller) {
    MissingService::Report(this, "DeveloperOptionsController",
                           "following reflection-bound developer options");
    return;
  }
  // Tied to `Awake` and `OnDestroy`, not to enabling, so the subscription lasts as long as the
  // component does.
  controller->OnAnyPropertyChanged.AddListener(
      this, &DeveloperOptionsReflectionValueChangeController::OnAnyPropertyChanged);
}

void DeveloperOptionsReflectionValueChangeController::OnDestroy() {
  if (DeveloperOptionsController* controller = DeveloperOptionsController::RawInstance())
    controller->OnAnyPropertyChanged.RemoveListener(
        this, &DeveloperOptionsReflectionValueChangeController::OnAnyPropertyChanged);
}

// Takes the first bound name as the type and the second as the field; further names are ignored.
// The checks run from the binding to the type, the live component, the field and finally the
// value, and the first that fails ends the call. A wrong field name is therefore logged only while
// a component of the type is found.
void DeveloperOptionsReflectionValueChangeController::OnAnyPropertyChanged(
    DeveloperOptionsDataSerializableBase* property) {
  if (!property) return;
  const std::vector<std::string>& names = property->ReflectionNamesList;
  // Also called with fewer than two names, so each index is guarded and an absent name is logged
  // as empty quotes.
  auto fail = [&](const std::string& why) {
    engine::Log::Exception("DeveloperOptionsReflectionValueChangeController - property \"" + property->ID +
                               "\" bound to type \"" + (names.size() > 0 ? names[0] : std::string()) +
                               "\" and field \"" + (names.size() > 1 ? names[1] : std::string()) +
                               "\" was not written: " + why,
                           this);
  };
  if (names.size() < 2) {
    fail("the binding needs a type name and a field name");
    return;
  }
  // Only a type registered under exactly that full name; an unknown type stops here silently.
  const engine::TypeInfo* type = engine::TypeRegistry::Find(names[0]);
  // `isObject` keeps types that are not engine objects out of the component search below.
  if (!type || type->FullName() != names[0] || !type->isObject) return;
  engine::Component* target = engine::FindObjectOfType(type);
  if (!target) return;
  if (!type->FindField(names[1])) {
    fail("the type has no such field");
    return;
  }
  // The value is read from the property at this point, and a refused write returns its reason in
  // `error`. For a binding to the `Value` field of `DeveloperOptionsReflectionValueChangeTest`, a
  // change to 5 is written here and that component then logs "Value changed to 5".
  const engine::ReflectResult result =
      engine::TypeRegistry::SetMember(target, names[1], property->GetCurrentValueAsObject());
  if (!result) fail(result.error);
}

void DeveloperOptionsReflectionValueChangeTest::Awake() {
  const engine::TypeInfo* type = engine::TypeRegistry::OfObject(this);
  engine::Log::Info("Log type " + (type ? type->FullName() : std::string("?")), this);
}

void DeveloperOptionsReflectionValueChangeTest::LateUpdate() {
  // Both numbers start at 0, so an untouched component logs nothing. Several writes between two
  // calls give one line with the last value, and going from 0 to 5 and back to 0 gives none.
  if (Value == _lastValue) return;
  _lastValue = Value;
  engine::Log::Info("Value changed to " + std::to_string(Value), this);
}

// ---- registrations ----------------------------------------------------------------------------

ENGINE_REGISTER_TYPE(DeveloperOptionsActivationBridge) {
  using B = DeveloperOptionsActivationBridge;
  type.Namespace(kNamespace);
  type.Base<engine::Behaviour>();
  type.Field("InputGridUnlockController", &B::InputGridUnlockController);
  type.Field("DeveloperOptionsID", &B::DeveloperOptionsID);
}

// The class is abstract and is registered so that derived bridges can name it as their base.
ENGINE_REGISTER_TYPE(DeveloperOptionsFeatureBridgeControllerBase) {
  type.Namespace(kNamespace);
  type.Base<engine::Behaviour>();
  type.Field("FeatureID", &DeveloperOptionsFeatureBridgeControllerBase::FeatureID);
}

ENGINE_REGISTER_TYPE(DeveloperOptionsFeatureBridgeControllerTest) {
  type.Namespace(kNamespace);
  // `FeatureID` is not repeated here, as it is registered with the base type.
  type.Base<DeveloperOptionsFeatureBridgeControllerBase>();
}

ENGINE_REGISTER_TYPE(DeveloperOptionsFeatureValueRestoreBridge) {
  type.Namespace(kNamespace);
  type.Base<engine::Behaviour>();
  type.Field("RestoreCurrentValuesOnGameplayEnd",
             &DeveloperOptionsFeatureValueRestoreBridge::RestoreCurrentValuesOnGameplayEnd);
  // Registered as methods so that both can also be called by name, apart from enabling and
  // disabling.
  type.Method("CacheCurrentValues", &DeveloperOptionsFeatureValueRestoreBridge::CacheCurrentValues);
  type.Method("RestoreCurrentValues", &DeveloperOptionsFeatureValueRestoreBridge::RestoreCurrentValues);
}

ENGINE_REGISTER_TYPE(DeveloperOptionsReflectionValueChangeController) {
  type.Namespace(kNamespace);
  type.Base<engine::Behaviour>();
}

ENGINE_REGISTER_TYPE(DeveloperOptionsReflectionValueChangeTest) {
  type.Namespace(kNamespace);
  type.Base<engine::Behaviour>();
  // The reflection controller refuses a field that `FindField` does not know, so `Value` must be
  // registered for a binding to reach it.
  type.Field("Value", &DeveloperOptionsReflectionValueChangeTest::Value);
}
