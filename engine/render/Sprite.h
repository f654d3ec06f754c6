// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale, and the quad
// (or overridden) geometry renderers and images draw.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"

namespace engine {

class Texture2D;

/// A part of a texture drawn as a 2D shape.
class Sprite : public Object {
 public:
  Sprite();

  /// A runtime-owned sprite of `rect` (texels) of `texture`, `pivot` normalised in the rect, `pixelsPerUnit`
  /// texels per world unit; null with an error when the rect leaves the texture or the scale is not positive.
  static Sprite* Create(Texture2D* texture, const Rect& rect, Vector2 pivot = Vector2(0.5f, 0.5f),
                        float pixelsPerUnit = 100.0f, const Vector4& border = Vector4());

  /// The texture (null when destroyed).
  Texture2D* texture() const { return texture_.get(); }
  /// The rectangle in texels.
  const Rect& rect() const { return rect_; }
  /// Same as `rect` (sprites are never packed).
  const Rect& textureRect() const { return rect_; }
  /// Pivot in texels from the rect's bottom-left corner.
  Vector2 pivot() const { return pivot_; }
  /// Texels per world unit.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Nine-slice borders in texels (left, bottom, right, top).
  const Vector4& border() const { return border_; }
  /// The box of the geometry in local units (z extent 0).
  Bounds bounds() const;

  /// Outline vertices in local units (the rect's quad unless overridden).
  const std::vector<Vector2>& vertices() const { return vertices_; }
  /// Texture coordinates of the vertices.
  const std::vector<Vector2>& uv() const { return uv_; }
  /// Three indices per triangle.
  const std::vector<int>& triangles() const { return triangles_; }
  /// Replaces the geometry with vertices in texels of the rect (from its bottom-left corner); refused with an
  /// error when an index is out of range or the count is not a multiple of 3.
  void OverrideGeometry(const std::vector<Vector2>& rectVertices, const std::vector<int>& triangles);

 private:
  Vector2 ToLocal(Vector2 rectTexel) const;

  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_;
  std::vector<Vector2> vertices_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
};

}  // namespace engine
