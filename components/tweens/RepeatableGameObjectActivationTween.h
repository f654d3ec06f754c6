// Designer blinker: switches a scene object on and off in a loop until stopped.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

/// Activates `ObjectToActivate` for `OnTime`, deactivates it for `OffTime`, and again, until stopped.
class RepeatableGameObjectActivationTween : public engine::Behaviour {
 public:
  /// The blinking object (an error is logged on start when it is not set).
  engine::Ref<engine::GameObject> ObjectToActivate;
  /// Seconds of scaled time the object stays on each cycle (read when the loop starts).
  float OnTime = 0.5f;
  /// Seconds of scaled time the object stays off each cycle (read when the loop starts).
  float OffTime = 0.5f;
  /// Starts the loop whenever the component is enabled.
  bool StartOnEnable = false;

  /// Runs on enable: starts the loop when `StartOnEnable` is set.
  void OnEnable() override;
  /// Stops a running loop and starts a new one from the "on" phase.
  void StartScaling();
  /// Stops the loop; the object keeps its current active state.
  void StopScaling();

 private:
  engine::Routine BlinkCRT(float onTime, float offTime);
};
