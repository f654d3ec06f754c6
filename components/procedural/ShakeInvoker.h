// Starts a shake on a manager by ID from an editor-wired event.
#pragma once

#include <string>

#include "components/procedural/ShakePresetData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Shakes the manager under `ManagerID` with `ShakePresetDataSO`, or with its own preset.
class ShakeInvoker : public engine::Behaviour {
 public:
  /// The manager's ID.
  std::string ManagerID;
  /// The preset asset (optional).
  engine::Ref<::ShakePresetDataSO> ShakePresetDataSO;
  /// Starts the shake.
  void Execute();
};
