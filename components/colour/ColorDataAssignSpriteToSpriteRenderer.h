// The colour-assign component for a sprite renderer's sprite.
#pragma once

#include "components/colour/ColorDataAssignSpriteBase.h"
#include "engine/render/SpriteRenderer.h"

/// Sets a sprite renderer's sprite from the current scheme's entry `ID`.
class ColorDataAssignSpriteToSpriteRenderer : public ColorDataAssignSpriteBase {
 public:
  /// The target (taken from the own object when the component is first placed).
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;

  /// Fills `SpriteRenderer` from the own object.
  void Reset();
  /// The target's sprite (null without a target).
  engine::Sprite* GetSprite() override;
  /// Writes the target's sprite (without a target: reported once, nothing written).
  void SetSprite(engine::Sprite* s) override;

 protected:
  bool HasTarget() const override { return static_cast<bool>(SpriteRenderer); }
  const char* TargetFieldName() const override { return "SpriteRenderer"; }
};
