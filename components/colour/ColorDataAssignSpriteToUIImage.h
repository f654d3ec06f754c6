// The colour-assign component for an interface image's sprite.
#pragma once

#include "components/colour/ColorDataAssignSpriteBase.h"
#include "engine/ui/Image.h"

/// Sets an interface image's sprite from the current scheme's entry `ID`.
class ColorDataAssignSpriteToUIImage : public ColorDataAssignSpriteBase {
 public:
  /// The target (taken from the own object when the component is first placed).
  engine::Ref<engine::Image> Image;

  /// Fills `Image` from the own object.
  void Reset();
  /// The target's sprite (null without a target).
  engine::Sprite* GetSprite() override;
  /// Writes the target's sprite (without a target: reported once, nothing written).
  void SetSprite(engine::Sprite* s) override;

 protected:
  bool HasTarget() const override { return static_cast<bool>(Image); }
  const char* TargetFieldName() const override { return "Image"; }
};
