// The colour-assign component for an interface graphic's colour.
#pragma once

#include "components/colour/ColorDataAssignColorBase.h"
#include "engine/ui/Graphic.h"

/// Sets an interface graphic's colour from the current scheme's entry `ID`.
class ColorDataAssignColorToUIGraphic : public ColorDataAssignColorBase {
 public:
  /// The target (taken from the own object when the component is first placed).
  engine::Ref<engine::Graphic> Graphic;

  /// Fills `Graphic` from the own object.
  void Reset();
  /// Writes the target's colour (without a target: reported once, nothing written).
  void SetColor(engine::Color c) override;
  /// The target's colour (transparent black without a target).
  engine::Color GetColor() override;

 protected:
  bool HasTarget() const override { return static_cast<bool>(Graphic); }
  const char* TargetFieldName() const override { return "Graphic"; }
};
