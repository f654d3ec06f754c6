// The sprite renderer: draws a sprite tinted by a colour, optionally flipped or resized.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

/// How a sprite fills the renderer's size (stored numbers).
enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

/// Draws a sprite in the object's XY plane.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  /// The sprite drawn (null when none or destroyed).
  Sprite* sprite() const;
  void set_sprite(Sprite* value);
  /// Tint multiplied with the sprite's texels.
  Color color() const { return color_; }
  void set_color(Color value) { color_ = value; }
  /// Mirror along x / y.
  bool flipX() const { return flipX_; }
  void set_flipX(bool value) { flipX_ = value; }
  bool flipY() const { return flipY_; }
  void set_flipY(bool value) { flipY_ = value; }
  /// Simple draws the sprite's own size; sliced and tiled draw `size`.
  SpriteDrawMode drawMode() const { return drawMode_; }
  void set_drawMode(SpriteDrawMode value) { drawMode_ = value; }
  /// Size in local units used by the sliced and tiled modes.
  Vector2 size() const { return size_; }
  void set_size(Vector2 value) { size_ = value; }

  /// The drawn rectangle in local units (flips applied); false without a sprite in simple mode.
  bool TryGetLocalBounds(Bounds& out) const;
  bool TryGetWorldBounds(Bounds& out) const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_ = Vector2(1.0f, 1.0f);
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::SpriteDrawMode, "SpriteDrawMode")
