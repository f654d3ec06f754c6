// Camera image effect that desaturates the rendered image; the saturation is driven from code.
#pragma once

#include "components/camera_fx/PostProcessEffectBase.h"

/// Draws each camera image through "Hidden/PostProcessGrayscale" (found by name when `_shader` is empty):
/// "_Saturation" 1 shows the full colour, 0 gray.
class PostProcessGrayscale : public PostProcessEffectBase {
 public:
  /// Sets "_Saturation" (1 full colour, 0 gray); makes the material when no image was drawn yet, so the
  /// value holds from the first image on.
  void SetSaturation(float value);

 protected:
  const char* ShaderName() const override;
  engine::Ref<engine::Material>& MaterialSlot() override { return _material; }

 private:
  engine::Ref<engine::Material> _material;
};
