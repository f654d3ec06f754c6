// The colour-assign component for a sprite renderer's tint colour.
#pragma once

#include "components/colour/ColorDataAssignColorBase.h"
#include "engine/render/SpriteRenderer.h"

/// Sets a sprite renderer's tint colour from the current scheme's entry `ID`.
class ColorDataAssignColorToSpriteRenderer : public ColorDataAssignColorBase {
 public:
  /// The target (taken from the own object when the component is first placed).
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;

  /// Fills `SpriteRenderer` from the own object.
  void Reset();
  /// Writes the target's colour (without a target: reported once, nothing written).
  void SetColor(engine::Color c) override;
  /// The target's colour (transparent black without a target).
  engine::Color GetColor() override;

 protected:
  bool HasTarget() const override { return static_cast<bool>(SpriteRenderer); }
  const char* TargetFieldName() const override { return "SpriteRenderer"; }
};
