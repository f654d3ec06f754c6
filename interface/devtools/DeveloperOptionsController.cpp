// The developer-options controller: instance lookup, visibility and change routing.
#include "interface/devtools/DeveloperOptionsController.h"

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/devtools/DeveloperOptionsView.h"

// Finds the scene's developer-options controller on demand, builds its menu once and passes on the
// changes made there. `Instance` registers the object it found before calling `Initialize`, so a
// nested `Instance` call during the build gets that object instead of searching again. Changes
// then arrive through `InvokeFeaturePropertyValueChanged`, which serves the feature's own event
// first and the reflection event second, while `SetVisible` announces opening and closing.
DeveloperOptionsController* DeveloperOptionsController::Instance() {
  if (auto cached = SceneSingleton<DeveloperOptionsController>::Registered()) return cached.get();
  auto* found = engine::FindObjectOfType<DeveloperOptionsController>();
  if (!found) return nullptr;
  SceneSingleton<DeveloperOptionsController>::Register(found);
  found->Initialize();
  return found;
}

DeveloperOptionsController* DeveloperOptionsController::RawInstance() {
  auto cached = SceneSingleton<DeveloperOptionsController>::Registered();
  return cached ? cached.get() : nullptr;
}

// The flag is set before the view is checked, so a nested or later call returns at once and a
// missing view is logged once, not retried.
void DeveloperOptionsController::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  if (!View) {
    engine::Log::Error("DeveloperOptionsController - View is not set; the menu is not built", this);
    return;
  }
  View->Setup(this);
}

void DeveloperOptionsController::SetVisible(bool value) {
  if (value == IsVisible) return;
  // Stored before the event is raised, so a listener that reads `IsVisible` sees the new state.
  IsVisible = value;
  OnIsVisibleChanged.Invoke(value);
}

void DeveloperOptionsController::InvokeFeaturePropertyValueChanged(
    const std::string& featureID, const std::string& propertyID,
    DeveloperOptionsDataSerializableBase* property) {
  // A null property still reaches the feature's listeners, but not the reflection event.
  if (FeatureEvent* event = FeatureEventOf(featureID)) event->Invoke(propertyID, property);
  // The reflection path tunes a value without any bridge, so it does not wait for a subscriber.
  if (property && property->UseReflection) OnAnyPropertyChanged.Invoke(property);
}

DeveloperOptionsController::FeatureEvent* DeveloperOptionsController::FeatureEventOf(
    const std::string& featureID) const {
  // `find` leaves the map as it is, where `[]` would add an empty entry for an unknown feature.
  auto found = _onFeaturePropertyValueChangedDict.find(featureID);
  return found == _onFeaturePropertyValueChangedDict.end() ? nullptr : found->second.get();
}

ENGINE_REGISTER_TYPE(DeveloperOptionsController) {
  using C = DeveloperOptionsController;
  type.Namespace("Quillfen.DeveloperOptions");
  type.Base<engine::Behaviour>();
  type.Field("Data", &C::Data);
  type.Field("View", &C::View);
  type.Field("IsVisible", &C::IsVisible);
  type.Method("SetVisible", &C::SetVisible);
}
