// The colour-assign component for a particle system's start colour, as one constant colour.
#pragma once

#include "components/colour/ColorDataAssignColorBase.h"
#include "engine/particles/ParticleSystem.h"

/// Sets a particle system's start colour, as one constant colour from the current scheme's entry `ID`.
class ColorDataAssignColorToParticleSystemStartColor : public ColorDataAssignColorBase {
 public:
  /// The target (taken from the own object when the component is first placed).
  engine::Ref<engine::ParticleSystem> ParticleSystem;

  /// Fills `ParticleSystem` from the own object.
  void Reset();
  /// Writes the target's colour (without a target: reported once, nothing written).
  void SetColor(engine::Color c) override;
  /// The target's colour (transparent black without a target).
  engine::Color GetColor() override;

 protected:
  bool HasTarget() const override { return static_cast<bool>(ParticleSystem); }
  const char* TargetFieldName() const override { return "ParticleSystem"; }
};
