// Start-up components that set the application's target frame rate and vertical sync.
#pragma once

#include "engine/object/Component.h"

/// Sets the target frame rate when it wakes.
class SetTargetFrameRate : public engine::Behaviour {
 public:
  /// Frames per second to aim for.
  int TargetFrameRate = 60;
  /// Applies `TargetFrameRate`.
  void Awake() override;
};

/// Sets the target frame rate and the vertical-sync count, on enable or on command.
class LimitTargetFramerate : public engine::Behaviour {
 public:
  /// Apply each time the component is enabled.
  bool ApplyOnEnable = true;
  /// Whether `Apply` sets the target frame rate.
  bool SetTargetFramerate = true;
  /// Frames per second to aim for.
  int TargetFrameRate = 60;
  /// Whether `Apply` sets the vertical-sync count.
  bool SetVSync = true;
  /// Vertical-sync count (0 off, 1 every blank, …).
  int VSyncValue = 0;

  /// Applies when `ApplyOnEnable`.
  void OnEnable() override;
  /// Sets what the switches select.
  void Apply();
};
