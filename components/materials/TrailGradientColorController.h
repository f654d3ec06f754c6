// Pulses the alpha of a trail's start colour on a cosine wave.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/TrailRenderer.h"

/// Every frame: the trail's start colour keeps its red, green and blue and takes the alpha
/// x + (y − x) × (0.5 + 0.5 cos(2π t / `SinePeriod`)) of `AlphaRange`, clamped to [0, 1], t being the
/// scaled seconds since the last enable.
class TrailGradientColorController : public engine::Behaviour {
 public:
  /// The trail (taken from the own object when the component is first placed).
  engine::Ref<engine::TrailRenderer> Trail;
  /// Alpha at the wave's low (x) and high (y) end.
  engine::Vector2 AlphaRange{0.0f, 1.0f};
  /// Seconds of scaled time per cycle; below 0.01 it is raised to 0.01 and stored.
  float SinePeriod = 3.0f;

  /// Fills `Trail` from the own object.
  void Reset();
  /// Restarts the wave.
  void OnEnable() override;
  /// Advances the wave and writes the alpha.
  void Update() override;

 private:
  float _currentTime = 0.0f;
};
