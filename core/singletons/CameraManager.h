// The scene's main-camera service: screen-to-world conversions, orthographic screen borders and
// points on the plane z = 0 under the pointer.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
}

/// Reaches the game camera; found in the loaded scenes on first use.
class CameraManager : public engine::Behaviour {
 public:
  /// The cached manager while live; else the first live one in the loaded scenes, set up and cached
  /// (empty when none).
  static engine::Ref<CameraManager> Instance();

  /// The camera (the scene's main camera when not set).
  engine::Ref<engine::Camera> Camera;
  /// The camera's transform (the camera's own when not set).
  engine::Ref<engine::Transform> CameraTransform;

  /// Fills the unset references: the main camera, then its transform.
  void Setup();
  /// The camera's screen-to-world point of `pos` (x, y pixels, z distance from the camera).
  engine::Vector3 ScreenToWorldPosition(const engine::Vector3& pos) const;
  /// (−h, h) with h = orthographic size × screen width ÷ screen height.
  engine::Vector2 GetHorizontalScreenBorders() const;
  /// (−s, s) with s = the orthographic size.
  engine::Vector2 GetVerticalScreenBorders() const;
  /// The point on z = 0 of the camera ray through the screen point (the ray's origin when the ray
  /// runs parallel to the plane).
  engine::Vector3 GetZ0WorldPosition(const engine::Vector3& screenPosition) const;
  /// `GetZ0WorldPosition` of the current mouse position.
  engine::Vector3 GetCurrentMousePositionZ0() const;
};
