// Drives a float property of a shared material with a sine of game time (or of a time the caller sets).
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

/// Every frame while `CanExecute`, `CanUpdate` is set and the material exists: `ParamName` =
/// `Offset` + `Amplitude` × sin(time × `TimeScale` + `TimeOffset`), the argument in radians; time is the
/// game's scaled time with `UseOstrelTime`, else `CustomTime`.
class MaterialFloatSine : public engine::Behaviour {
 public:
  /// The material driven (a shared asset).
  engine::Ref<engine::Material> Material;
  /// The float property driven.
  std::string ParamName;
  /// Value at the wave's middle.
  float Offset = 0.0f;
  /// Half the wave's height.
  float Amplitude = 1.0f;
  /// Radians per second.
  float TimeScale = 1.0f;
  /// Radians added to the argument.
  float TimeOffset = 0.0f;
  /// True: the game's scaled time since start; false: `CustomTime`.
  bool UseOstrelTime = true;
  /// Seconds used when `UseOstrelTime` is false (set by the caller).
  float CustomTime = 0.0f;
  /// Gate: nothing is written until this is set.
  bool CanUpdate = false;
  /// Runs in the editor too, not only while the game runs.
  bool ExecuteInEditMode = true;

  /// True while the game runs, or outside it with `ExecuteInEditMode`.
  bool CanExecute() const;
  /// Writes the property of this moment when allowed.
  void Update() override;
};
