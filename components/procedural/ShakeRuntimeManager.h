// The scene's shake preset list, so presets can be named by ID.
#pragma once

#include <string>

#include "components/procedural/ShakePresetData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Holds the preset list of the scene.
class ShakeRuntimeManager : public engine::Behaviour {
 public:
  /// The preset list.
  engine::Ref<ShakePresetDataManagerSO> DataManager;

  /// The scene's manager (searched when none is cached), its preset map rebuilt; empty when none.
  static engine::Ref<ShakeRuntimeManager> Instance();
  /// The preset asset under `id`, or empty.
  ShakePresetDataSO* GetShakePresetByID(const std::string& id) const;
  /// The preset asset under `id` through `Instance()`; logs one error naming the ID and returns
  /// empty when the scene has no manager or the list lacks the ID.
  static ShakePresetDataSO* FindPreset(const std::string& id, const char* caller);
};
