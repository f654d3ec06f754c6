// Conversions between screen points and rect transforms, for hit tests and for controls
// that follow the pointer.
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

/// Screen-point helpers. `cam` is the canvas's event camera: null for overlay canvases, whose
/// world space is screen pixels.
struct RectTransformUtility {
  /// Where the screen point meets the rectangle's plane, in world space; false when it misses the plane.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector3& worldPoint);
  /// The same point in the rectangle's local space (pivot at the origin); false when it misses the plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector2& localPoint);
  /// True when the screen point lies inside the rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const Camera* cam = nullptr);
  /// The screen point of a world point (its x and y for a null camera).
  static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
  /// The ray through a screen point (straight along +Z from the point for a null camera).
  static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
};

}  // namespace engine
