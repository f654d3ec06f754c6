// The scene singleton of the developer-options menu: its data, its visibility and the change
// notifications of its properties, per feature and for reflection-bound properties.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/devtools/DeveloperOptionsDataSO.h"

class DeveloperOptionsView;

/// Owns the feature list, whether the menu is open, and who hears of a property change.
class DeveloperOptionsController : public engine::Behaviour {
 public:
  /// The change event of one feature: (property ID, property).
  using FeatureEvent = SafeEvent<std::string, DeveloperOptionsDataSerializableBase*>;

  /// The feature list.
  engine::Ref<DeveloperOptionsDataManager> Data;
  /// The menu view; built by the first `Instance` request.
  engine::Ref<DeveloperOptionsView> View;
  /// Whether the menu is open.
  bool IsVisible = false;
  /// Raised with the new state when `IsVisible` changes.
  SafeEvent<bool> OnIsVisibleChanged;
  /// Raised for each change of a reflection-bound property, whether or not its feature has a bridge.
  SafeEvent<DeveloperOptionsDataSerializableBase*> OnAnyPropertyChanged;

  /// The cached instance; when none lives, the loaded scenes are searched and the one found is
  /// initialised (its menu built) before it is returned. Null when there is none.
  static DeveloperOptionsController* Instance();
  /// The cached instance without searching or initialising (null when none lives).
  static DeveloperOptionsController* RawInstance();

  /// Builds the menu once per controller (`View.Setup(this)`).
  void Initialize();
  /// Stores `value` and raises `OnIsVisibleChanged` when it differs from `IsVisible`.
  void SetVisible(bool value);

  /// Adds `method` of `target` to the feature's change event (made on first use; a listener
  /// already present is not added twice). Listeners run inside the change, on the main thread.
  template <class T, class R, class C>
  void Subscribe(const std::string& featureID, T* target,
                 R (C::*method)(std::string, DeveloperOptionsDataSerializableBase*)) {
    auto& event = _onFeaturePropertyValueChangedDict[featureID];
    if (!event) event = std::make_unique<FeatureEvent>();
    event->AddListener(target, method);
  }
  /// Removes `method` of `target` when the feature has a change event (the event itself stays).
  template <class T, class R, class C>
  void Unsubscribe(const std::string& featureID, T* target,
                   R (C::*method)(std::string, DeveloperOptionsDataSerializableBase*)) {
    auto found = _onFeaturePropertyValueChangedDict.find(featureID);
    if (found != _onFeaturePropertyValueChangedDict.end() && found->second)
      found->second->RemoveListener(target, method);
  }
  /// Raises the feature's change event when it has one, then, for a reflection-bound property,
  /// `OnAnyPropertyChanged` (also for a feature nobody subscribed to).
  void InvokeFeaturePropertyValueChanged(const std::string& featureID, const std::string& propertyID,
                                         DeveloperOptionsDataSerializableBase* property);
  /// The feature's change event, or null when nobody ever subscribed to it.
  FeatureEvent* FeatureEventOf(const std::string& featureID) const;

 private:
  std::map<std::string, std::unique_ptr<FeatureEvent>> _onFeaturePropertyValueChangedDict;
  bool initialized_ = false;
};
