// What connects the developer-options menu to the game: the tap code that opens it, feature
// bridges that apply one feature's changes, the bridge that puts every value back when gameplay
// ends, the reflection controller that writes bound values into a scene component's field, and
// two small components that show the bridge and the reflection paths working.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Value.h"
#include "interface/devtools/DeveloperOptionsDataSO.h"
#include "interface/devtools/InputGridUnlockController.h"

/// Opens the menu when the grid completes the code named `DeveloperOptionsID`.
class DeveloperOptionsActivationBridge : public engine::Behaviour {
 public:
  /// The tap grid.
  engine::Ref<::InputGridUnlockController> InputGridUnlockController;
  /// ID of the code that opens the menu (compared exactly).
  std::string DeveloperOptionsID = "DeveloperOptions";

  /// Listens to the grid while enabled.
  void OnEnable() override;
  void OnDisable() override;
  /// Opens the menu for `DeveloperOptionsID`; every other ID is ignored.
  void OnIDUnlocked(std::string id);
};

/// A component that applies the changes of one feature's properties while it is enabled.
class DeveloperOptionsFeatureBridgeControllerBase : public engine::Behaviour {
 public:
  /// The feature whose changes reach `OnFeatureChanged`.
  std::string FeatureID;

  /// Subscribes to the feature (asking for the controller builds the menu when it is not built).
  void OnEnable() override;
  /// Unsubscribes when a controller is still cached; nothing otherwise.
  void OnDisable() override;
  /// Applies one changed property; runs inside the tester's change, on the main thread.
  virtual void OnFeatureChanged(std::string propertyID,
                                DeveloperOptionsDataSerializableBase* propertyData) = 0;
};

/// Logs "On property ID changed "<ID>"" for each change of its feature.
class DeveloperOptionsFeatureBridgeControllerTest : public DeveloperOptionsFeatureBridgeControllerBase {
 public:
  void OnFeatureChanged(std::string propertyID, DeveloperOptionsDataSerializableBase* propertyData) override;
};

/// Caches every current value when enabled and restores them when disabled, so the values
/// changed during gameplay are back once gameplay ends. Restores raise no change and leave the
/// menu's views as they are.
class DeveloperOptionsFeatureValueRestoreBridge : public engine::Behaviour {
 public:
  /// One cached value.
  struct StringObjectPair {
    /// The property's ID.
    std::string String;
    /// Its value when cached.
    engine::Value Object;
  };
  /// Cache on enable and restore on disable.
  bool RestoreCurrentValuesOnGameplayEnd = true;

  void OnEnable() override;
  void OnDisable() override;
  /// Remembers (property ID, current value) of every property of every feature.
  void CacheCurrentValues();
  /// Puts the cached values back into the properties that still exist; nothing before a cache.
  void RestoreCurrentValues();

 private:
  engine::Ref<DeveloperOptionsDataManager> _data;
  std::map<std::string, std::vector<StringObjectPair>> _defaultFeatureDataDict;
  bool cached_ = false;
};

/// Writes each changed reflection-bound value into the named field of the first active component
/// of the named type, through the registry's checked lookups.
class DeveloperOptionsReflectionValueChangeController : public engine::Behaviour {
 public:
  /// Listens to the controller's reflection-bound changes (building the menu).
  void Awake() override;
  void OnDestroy() override;
  /// An unknown type or no live component of it stops silently; fewer than two names, no such
  /// field or a value of the wrong type logs one exception line and writes nothing.
  void OnAnyPropertyChanged(DeveloperOptionsDataSerializableBase* property);
};

/// Logs "Value changed to N" after each frame in which `Value` changed.
class DeveloperOptionsReflectionValueChangeTest : public engine::Behaviour {
 public:
  /// The value a reflection binding writes.
  int Value = 0;

  /// Logs "Log type " and its type's full name.
  void Awake() override;
  void LateUpdate() override;

 private:
  int _lastValue = 0;
};
