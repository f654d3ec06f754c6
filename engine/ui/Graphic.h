// The base of everything an interface canvas draws: a colour, whether it takes the
// pointer, and the tint and fade that controls apply on top of the colour.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Canvas;
class RectTransform;

/// A drawable rectangle of an interface hierarchy. Adding one gives the object a rect transform.
class Graphic : public Behaviour {
 public:
  /// The colour the designer or game code sets (vertex colour of the drawn geometry).
  Color color() const { return color_; }
  void set_color(const Color& value) { color_ = value; }
  /// When on, the graphic takes the pointer (and blocks what lies below it).
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool value) { raycastTarget_ = value; }

  /// Multiplier set by control transitions and fades, kept apart from `color` (white when untouched).
  Color tint() const { return tint_; }
  void set_tint(const Color& value) { tint_ = value; }
  /// Tints to `target` (the run is instant; `duration` is accepted for callers that animate).
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  /// Sets the tint's alpha (instant, as above).
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  /// What is drawn: `color` × `tint`, with the alpha of the canvas groups above.
  Color drawColor() const;

  /// The object's rect transform.
  RectTransform* rectTransform() const;
  /// The nearest canvas on this object or above (null outside any canvas).
  Canvas* canvas() const;
  /// Extra hit test in local coordinates after the rectangle test (true: the point counts).
  virtual bool IsRaycastLocationValid(Vector2 localPoint) const { return true; }
  /// True when the pointer may hit this graphic now: active, enabled, raycast target on,
  /// every canvas above enabled, no canvas group above letting rays through.
  bool TakesPointer() const;

  void Reset();
  void OnEnable() override;
  void OnDisable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Color tint_ = Color::white();
};

}  // namespace engine
