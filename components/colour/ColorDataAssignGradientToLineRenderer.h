// The colour-assign component for a line renderer's colour gradient.
#pragma once

#include "components/colour/ColorDataAssignGradientBase.h"
#include "engine/render/LineRenderer.h"

/// Sets a line renderer's colour gradient from the current scheme's entry `ID`.
class ColorDataAssignGradientToLineRenderer : public ColorDataAssignGradientBase {
 public:
  /// The target (taken from the own object when the component is first placed).
  engine::Ref<engine::LineRenderer> LineRenderer;

  /// Fills `LineRenderer` from the own object.
  void Reset();
  /// Gives the target a copy of `g` (without a target: reported once, nothing written).
  void SetGradient(const engine::GradientPtr& g) override;
  /// A copy of the target's gradient (null without a target).
  engine::GradientPtr GetGradient() override;

 protected:
  bool HasTarget() const override { return static_cast<bool>(LineRenderer); }
  const char* TargetFieldName() const override { return "LineRenderer"; }
};
