// The colour-assign component for an interface shadow or outline effect's colour.
#pragma once

#include "components/colour/ColorDataAssignColorBase.h"
#include "engine/ui/Shadow.h"

/// Sets an interface shadow or outline effect's colour from the current scheme's entry `ID`.
class ColorDataAssignColorToUIEffect : public ColorDataAssignColorBase {
 public:
  /// The target (taken from the own object when the component is first placed).
  engine::Ref<engine::Shadow> BaseMeshEffect;

  /// Fills `BaseMeshEffect` from the own object.
  void Reset();
  /// Writes the target's colour (without a target: reported once, nothing written).
  void SetColor(engine::Color c) override;
  /// The target's colour (transparent black without a target).
  engine::Color GetColor() override;

 protected:
  bool HasTarget() const override { return static_cast<bool>(BaseMeshEffect); }
  const char* TargetFieldName() const override { return "BaseMeshEffect"; }
};
