// Canvases: the roots of interface hierarchies, drawn over the screen, in front of a
// camera or in the world, and ordered against each other by sorting order.
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace engine {

class RectTransform;

/// Where a canvas is drawn (stored numbers).
enum class RenderMode {
  ScreenSpaceOverlay = 0,  ///< Over everything; world coordinates are screen pixels.
  ScreenSpaceCamera =
      1,           ///< On a plane `planeDistance` in front of `worldCamera` (overlay when it has none).
  WorldSpace = 2,  ///< A rectangle in the world, placed by its own transform.
};

/// The root of an interface hierarchy. A root canvas in a screen-space mode sizes and places
/// its own rect transform from the screen (divided by the scale factor of its `CanvasScaler`).
/// Disabling the canvas hides its whole hierarchy and stops it from taking the pointer, while
/// the objects stay active and keep running.
class Canvas : public Behaviour {
 public:
  /// Where the canvas is drawn.
  RenderMode renderMode() const { return renderMode_; }
  void set_renderMode(RenderMode value) { renderMode_ = value; }
  /// The camera of camera and world modes (world mode falls back to the main camera for input).
  Camera* worldCamera() const { return worldCamera_.get(); }
  void set_worldCamera(Camera* value) { worldCamera_ = value; }
  /// Distance of the canvas plane in front of the camera in camera mode, world units.
  float planeDistance() const { return planeDistance_; }
  void set_planeDistance(float value) { planeDistance_ = value; }
  /// Drawing and pointer order among canvases: higher is on top.
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int value) { sortingOrder_ = value; }
  /// A nested canvas with this set sorts by its own `sortingOrder` instead of its root's.
  bool overrideSorting() const { return overrideSorting_; }
  void set_overrideSorting(bool value) { overrideSorting_ = value; }
  /// Sprite pixels per canvas unit at native size (with the scaler's value, when present).
  float referencePixelsPerUnit() const;
  void set_referencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

  /// True when no canvas lies above this one.
  bool isRootCanvas() const;
  /// The topmost canvas of this hierarchy (this one for a root).
  Canvas* rootCanvas() const;
  /// Screen pixels per canvas unit: the scaler's factor, or the own `scaleFactor` without one.
  float scaleFactor() const;
  /// Sets the factor used without a `CanvasScaler` (values ≤ 0 are ignored).
  void set_scaleFactor(float value);
  /// The canvas whose order this one's graphics sort by: itself when root or overriding, else its parent
  /// canvas's.
  const Canvas* sortingCanvas() const;
  /// The camera that turns screen points into this canvas's space; null for overlay.
  Camera* eventCamera() const;

  void Reset();
  void OnEnable() override;
  void OnDisable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  friend class RectTransform;
  // Sizes and places a root canvas's rect transform from the screen and the camera.
  void DriveRootRect(RectTransform& rt) const;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float referencePixelsPerUnit_ = 100.0f;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::RenderMode, "RenderMode")
