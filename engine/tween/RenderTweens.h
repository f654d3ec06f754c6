// Tween shortcuts for rendering data: material colours, floats, vectors and texture offsets,
// lights (colour, intensity) and sprite renderers (colour, fade).
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Material;
class Light;
class SpriteRenderer;

namespace Tweens {

/// The material's "_Color" to `endValue` (the material is the target).
Tween ColorTo(Material* target, Color endValue, float duration);
/// A named colour property of the material.
Tween ColorTo(Material* target, Color endValue, const std::string& property, float duration);
/// The alpha of the material's "_Color".
Tween Fade(Material* target, float endValue, float duration);
/// The alpha of a named colour property.
Tween Fade(Material* target, float endValue, const std::string& property, float duration);
/// A named float property.
Tween FloatTo(Material* target, float endValue, const std::string& property, float duration);
/// A named vector property.
Tween VectorTo(Material* target, Vector4 endValue, const std::string& property, float duration);
/// The main texture's offset.
Tween Offset(Material* target, Vector2 endValue, float duration);
/// The main texture's tiling.
Tween Tiling(Material* target, Vector2 endValue, float duration);
/// A light's colour.
Tween ColorTo(Light* target, Color endValue, float duration);
/// A light's intensity (the light keeps it ≥ 0).
Tween Intensity(Light* target, float endValue, float duration);
/// A sprite renderer's colour.
Tween ColorTo(SpriteRenderer* target, Color endValue, float duration);
/// A sprite renderer's colour alpha.
Tween Fade(SpriteRenderer* target, float endValue, float duration);

}  // namespace Tweens
}  // namespace engine
