// Pulses the alpha of a colour property of a shared material on a cosine wave.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

/// Every frame: alpha = x + (y − x) × (0.5 + 0.5 cos(2π t / `SinePeriod`)) of `AlphaRange`, clamped to
/// [0, 1], with t the scaled seconds since the last enable, so the pulse starts at `AlphaRange.y`. Red,
/// green and blue stay those found at start; the whole colour found then is written back when destroyed.
class MaterialAlphaTween : public engine::Behaviour {
 public:
  /// The material animated (a shared asset; nothing happens while it is empty).
  engine::Ref<engine::Material> Material;
  /// The colour property animated.
  std::string ColorID = "_TintColor";
  /// Alpha at the wave's low (x) and high (y) end.
  engine::Vector2 AlphaRange{0.0f, 1.0f};
  /// Seconds of scaled time per cycle; below 0.01 it is raised to 0.01 and stored.
  float SinePeriod = 3.0f;

  /// Reads the property's number and its colour.
  void Start() override;
  /// Restarts the wave.
  void OnEnable() override;
  /// Advances the wave and writes the alpha.
  void Update() override;
  /// Writes the colour found at start back to the shared material.
  void OnDestroy() override;

  /// The alpha of the wave at `t` seconds (raises a too small `SinePeriod` first).
  float AlphaAt(float t);

 private:
  int _colorIDNumber = 0;
  engine::Color _initialColor;
  float _currentTime = 0.0f;
  bool _started = false;
};
