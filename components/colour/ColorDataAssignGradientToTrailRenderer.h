// The colour-assign component for a trail renderer's colour gradient.
#pragma once

#include "components/colour/ColorDataAssignGradientBase.h"
#include "engine/render/TrailRenderer.h"

/// Sets a trail renderer's colour gradient from the current scheme's entry `ID`.
class ColorDataAssignGradientToTrailRenderer : public ColorDataAssignGradientBase {
 public:
  /// The target (taken from the own object when the component is first placed).
  engine::Ref<engine::TrailRenderer> TrailRenderer;

  /// Fills `TrailRenderer` from the own object.
  void Reset();
  /// Gives the target a copy of `g` (without a target: reported once, nothing written).
  void SetGradient(const engine::GradientPtr& g) override;
  /// A copy of the target's gradient (null without a target).
  engine::GradientPtr GetGradient() override;

 protected:
  bool HasTarget() const override { return static_cast<bool>(TrailRenderer); }
  const char* TargetFieldName() const override { return "TrailRenderer"; }
};
