// Blinks a trail: emitting for a while, then not, over and over.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/TrailRenderer.h"

/// While enabled, the routine "CRT" switches emitting on, waits `TimeEnabled`, adds a point at the trail's
/// position, switches emitting off and waits `TimeDisabled`. Disabling stops it and leaves emitting as it is.
class TrailEmissionController : public engine::Behaviour {
 public:
  /// The trail (taken from the own object when the component is first placed).
  engine::Ref<engine::TrailRenderer> Trail;
  /// Seconds of scaled time emitting.
  float TimeEnabled = 0.5f;
  /// Seconds of scaled time not emitting.
  float TimeDisabled = 0.5f;

  /// Fills `Trail` from the own object.
  void Reset();
  /// Starts blinking.
  void OnEnable() override;
  /// Stops blinking.
  void OnDisable() override;

 private:
  engine::Routine Blink();
};
