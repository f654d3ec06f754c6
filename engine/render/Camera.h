// The camera component: perspective or orthographic projection, viewport, and the
// conversions between world, screen (pixels from the bottom left) and viewport space.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// What a camera clears its target with before drawing (stored numbers).
enum class CameraClearFlags {
  Skybox = 1,      ///< The render settings' skybox.
  SolidColor = 2,  ///< `backgroundColor`.
  Depth = 3,       ///< Depth only: draws over what earlier cameras drew.
  Nothing = 4,     ///< Clears nothing.
};

/// Extra textures a camera produces for image effects (bit flags).
enum class DepthTextureMode {
  None = 0,
  Depth = 1,
  DepthNormals = 2,
  MotionVectors = 4,
};

/// A view into the world. Left-handed: the camera looks along its transform's +Z with +Y up.
/// Screen points are pixels from the bottom left of the screen; viewport points run 0..1
/// across the camera's own `rect`. The `z` of a screen or viewport point is the distance
/// in front of the camera, along its forward axis, in world units.
class Camera : public Behaviour {
 public:
  /// The first enabled camera on an active object tagged "MainCamera" in the loaded scenes, or null.
  static Camera* main();
  /// Every enabled camera on an active object, by increasing `depth` (ties in search order).
  static std::vector<Camera*> allCameras();
  /// Number of cameras `allCameras` would list.
  static int allCamerasCount();

  /// True for an orthographic projection.
  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool value) { orthographic_ = value; }
  /// Vertical field of view in degrees, kept in [1e-5, 179].
  float fieldOfView() const { return fieldOfView_; }
  void set_fieldOfView(float value);
  /// Half the vertical size of the orthographic view, world units.
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float value) { orthographicSize_ = value; }
  /// Distance of the near clipping plane, world units (> 0 for perspective).
  float nearClipPlane() const { return nearClipPlane_; }
  void set_nearClipPlane(float value) { nearClipPlane_ = value; }
  /// Distance of the far clipping plane, world units.
  float farClipPlane() const { return farClipPlane_; }
  void set_farClipPlane(float value) { farClipPlane_ = value; }

  /// Viewport on the screen in normalised coordinates (0..1 each way), clamped to the screen when used.
  Rect rect() const { return rect_; }
  void set_rect(const Rect& value) { rect_ = value; }
  /// The viewport in screen pixels.
  Rect pixelRect() const;
  void set_pixelRect(const Rect& value);
  /// Viewport width and height in pixels (at least 1).
  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height: the viewport's (from `Screen`) unless set explicitly.
  float aspect() const;
  /// Fixes the aspect ratio until `ResetAspect`.
  void set_aspect(float value);
  /// Goes back to the viewport's aspect ratio.
  void ResetAspect() { aspectSet_ = false; }

  /// Drawing order: cameras with lower depth render first.
  float depth() const { return depth_; }
  void set_depth(float value) { depth_ = value; }
  /// Colour the target is cleared to with `SolidColor` (and where the skybox is missing).
  Color backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(const Color& value) { backgroundColor_ = value; }
  /// How the target is cleared.
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(CameraClearFlags value) { clearFlags_ = value; }
  /// Layers drawn, one bit per layer (−1: all).
  int cullingMask() const { return cullingMask_; }
  void set_cullingMask(int value) { cullingMask_ = value; }
  /// Depth textures produced for image effects (a `DepthTextureMode` bit set).
  int depthTextureMode() const { return depthTextureMode_; }
  void set_depthTextureMode(int value) { depthTextureMode_ = value; }

  /// World to camera space; camera space is right-handed and looks along −Z (as graphics APIs expect).
  Matrix4x4 worldToCameraMatrix() const;
  /// Camera space to world.
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  /// Camera space to clip space (OpenGL conventions, z in [−1, 1]).
  Matrix4x4 projectionMatrix() const;
  /// The six clipping planes in world space (left, right, bottom, top, near, far), normals pointing inward.
  std::array<Plane, 6> frustumPlanes() const;

  /// World point to screen pixels; z = distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  /// World point to viewport coordinates; z = distance in front of the camera.
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  /// Screen point (z = distance in front of the camera) to world.
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  /// Viewport point (z = distance in front of the camera) to world.
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  /// Screen pixels to viewport coordinates (z kept).
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  /// Viewport coordinates to screen pixels (z kept).
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  /// The ray from the near plane through a screen point (z ignored).
  Ray ScreenPointToRay(const Vector3& position) const;
  /// The ray from the near plane through a viewport point (z ignored).
  Ray ViewportPointToRay(const Vector3& position) const;

 private:
  // Half extents of the view at distance `z` in front of the camera.
  Vector2 HalfExtentsAt(float z) const;

  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  bool aspectSet_ = false;
  float aspect_ = 1.0f;
  float depth_ = 0.0f;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  int cullingMask_ = -1;
  int depthTextureMode_ = 0;

  ENGINE_REGISTRY_ACCESS;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::CameraClearFlags, "CameraClearFlags")
ENGINE_ENUM_NAME(engine::DepthTextureMode, "DepthTextureMode")
