// Jumps a texture of a shared material to random offsets at random intervals.
#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

/// While enabled, the routine "CRT" sets the texture's offset to (random in `OffsetXRange`, random in
/// `OffsetYRange`), then waits `TimeBetweenOffsetsFactor` × a random value in `TimeBetweenOffsetsRange`
/// seconds (one frame when the factor is 0 or less). Disabling stops it and writes back the offset found
/// by `Initialize`; destruction writes it back too.
class MaterialRandomUVOffset : public engine::Behaviour {
 public:
  /// The texture property moved.
  std::string IDOfTextureToOffset;
  /// The material moved (a shared asset; nothing happens while it is empty).
  engine::Ref<engine::Material> Material;
  /// Seconds of scaled time between jumps (min, max), before the factor.
  engine::Vector2 TimeBetweenOffsetsRange{0.1f, 0.1f};
  /// Factor on the wait; 0 or less waits one frame.
  float TimeBetweenOffsetsFactor = 1.0f;
  /// Range of the offset's x (min, max), both ends included.
  engine::Vector2 OffsetXRange{0.0f, 1.0f};
  /// Range of the offset's y (min, max), both ends included.
  engine::Vector2 OffsetYRange{0.0f, 1.0f};

  /// Once per component: resolves the property and remembers its offset.
  void Initialize();
  /// Stops the jumps (the offset stays where it is).
  void Stop();
  /// Writes the remembered offset back.
  void ResetOffset();

  /// `Initialize`, then starts jumping.
  void OnEnable() override;
  /// `Stop` and `ResetOffset`.
  void OnDisable() override;
  /// `ResetOffset`.
  void OnDestroy() override;

 private:
  engine::Routine Jumps();
  int _parameterID = 0;
  engine::Vector2 _initialOffset;
  bool _isInitialized = false;
};
