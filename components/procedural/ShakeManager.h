// Shakes one object's local position by any number of presets at once; managers register
// under an ID so events and code can shake them by name.
#pragma once

#include <string>
#include <vector>

#include "components/procedural/ShakePresetData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// One running shake.
struct ShakeRuntimeData {
  /// The preset (a copy, so a preset asset unloaded mid-shake cannot leave it dangling).
  ShakePresetData Data;
  /// Seconds elapsed.
  float CurrentDuration = 0;
  /// Direction drawn when the shake started.
  engine::Vector3 Vector;
};

/// Offsets `TransformToShake` about its rest position by the sum of the running shakes.
class ShakeManager : public engine::Behaviour {
 public:
  /// The object shaken (own transform when placed).
  engine::Ref<engine::Transform> TransformToShake;
  /// Registers under `ID` while enabled.
  bool RegisterToPool = false;
  /// The manager's ID.
  std::string ID;
  /// The own preset is named by `ShakePresetDataID` while on, else is `ShakeDataSO`.
  bool UseID = true;
  /// Preset ID looked up through the scene's `ShakeRuntimeManager`.
  std::string ShakePresetDataID;
  /// The own preset asset when `UseID` is off.
  engine::Ref<ShakePresetDataSO> ShakeDataSO;
  /// The rest position, taken when enabled.
  engine::Vector3 InitialLocalPosition;
  /// True while the shake routine runs.
  bool IsShaking = false;
  /// The running shakes.
  std::vector<ShakeRuntimeData> ShakeRuntimeDataList;

  /// Shakes with the own preset.
  void Shake();
  /// Adds a shake of `shakeData`; starts the routine (its first frame at once) when idle. Ignored while
  /// the manager is disabled.
  void ShakeWith(const ShakePresetData& shakeData);
  /// The same as `ShakeWith`.
  void Shake(const ShakePresetData& shakeData) { ShakeWith(shakeData); }
  /// Ends every shake and puts the object back at rest.
  void Stop();

  /// The own preset of the manager registered under `managerID`; nothing when none is.
  static void Shake(const std::string& managerID);
  /// `shakeData` on the manager registered under `managerID`; nothing when none is.
  static void Shake(const std::string& managerID, const ShakePresetData& shakeData);
  /// The asset's preset on the manager under `managerID`; an error when the asset is missing.
  static void Shake(const std::string& managerID, const ShakePresetDataSO* shakeDataSO);
  /// The preset under `shakePresetDataID` on the manager under `managerID`; an error naming the ID when
  /// the preset list lacks it.
  static void ShakeByPresetID(const std::string& managerID, const std::string& shakePresetDataID);
  /// The same as `ShakeByPresetID`.
  static void Shake(const std::string& managerID, const std::string& shakePresetDataID) {
    ShakeByPresetID(managerID, shakePresetDataID);
  }
  /// The asset's preset on the manager that last shook (or the scene's first manager).
  static void ShakeLastManager(const ShakePresetDataSO* shakeDataSO);
  /// The manager registered under `managerID`, or null.
  static ShakeManager* Registered(const std::string& managerID);
  /// The manager that last started a shake, while it lives.
  static ShakeManager* LastUsed();

  void Reset();
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShakeCRT();
  void Rest();
};
