// Rendering-side helpers: gradient textures, editor debug circles and cylinders, particle colours and
// emission, and the standard material's render modes.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {
class Material;
class ParticleSystem;
class Texture2D;
}  // namespace engine

/// Texture helpers.
class TextureUtilityZyr {
 public:
  /// A runtime-owned w × h RGBA32 texture whose column x holds the gradient at x/(w − 1) (its start colour
  /// when w is 1); null for an empty size.
  static engine::Texture2D* GenerateTextureFromGradient(const engine::GradientPtr& g, int w, int h,
                                                        engine::TextureWrapMode wrapMode, bool useMip);
};

/// Editor debug drawing (nothing is drawn in the game).
class GizmoUtilityZyr {
 public:
  /// A circle in the XZ plane through `sides` points (first and last coincide); nothing below 2 sides.
  static void DrawCircleY(const engine::Vector3& position, float radius, int sides);
  /// The same in the XY plane.
  static void DrawCircleXY(const engine::Vector3& position, float radius, int sides);
  /// Two circles `height` apart centred on position, joined by vertical lines.
  static void DrawCylinderY(const engine::Vector3& position, float radius, float height, int sides);
  /// A line of `length` from position at `angle` degrees in the XY plane.
  static void DrawLine(const engine::Vector3& position, float angle, float length);
};

/// Particle-system helpers.
class ParticleSystemUtilityZyr {
 public:
  /// The start colour becomes the constant colour c.
  static void SetStartColor(engine::ParticleSystem* ps, engine::Color c);
  /// The start colour's constant colour.
  static engine::Color GetStartColor(const engine::ParticleSystem* ps);
  /// Switches emission on or off.
  static void SetEmissionEnabled(engine::ParticleSystem* ps, bool value);
};

/// The standard material's render modes.
class StandardShaderUtilityZyr {
 public:
  /// Render modes of the standard material.
  enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };
  /// Sets mode, blend factors, depth write, keywords and queue; an unknown mode changes nothing.
  static void ChangeRenderMode(engine::Material* standardShaderMaterial, BlendMode blendMode);
};
