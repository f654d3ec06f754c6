// A drop shadow for an interface graphic: a copy of its geometry, offset and tinted with
// the effect's own colour, drawn under it.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Draws the graphic on the same object once more, offset by `effectDistance`, in `effectColor`.
class Shadow : public Behaviour {
 public:
  /// Colour of the copy (its alpha is multiplied by the graphic's when `useGraphicAlpha`).
  Color effectColor() const { return effectColor_; }
  void set_effectColor(const Color& value) { effectColor_ = value; }
  /// Offset of the copy, canvas units (y up).
  Vector2 effectDistance() const { return effectDistance_; }
  void set_effectDistance(Vector2 value);
  /// Multiply the copy's alpha by the graphic's own.
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void set_useGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

  /// The offsets at which copies are drawn, under the graphic, in drawing order.
  virtual std::vector<Vector2> copyOffsets() const { return {effectDistance_}; }
  /// The colour a copy of a vertex of colour `vertex` gets.
  Color CopyColor(const Color& vertex) const;

 private:
  ENGINE_REGISTRY_ACCESS;
  Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine
