// A capture tool: switches every overlay canvas of the active scene to camera mode on a given
// camera, and back. Nothing in the game calls it.
#pragma once

#include <vector>

#include "engine/object/Ref.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

/// Static operations over per-runtime arrays, all indexed alike (a new runtime starts without them).
class CanvasesAdjuster {
 public:
  /// The arrays of the current runtime.
  struct State {
    /// Whether `allCanvases` was ever filled (a missing array differs from an empty one).
    bool hasCanvases = false;
    /// Every canvas under every root of the active scene, inactive ones included, root by root.
    std::vector<engine::Ref<engine::Canvas>> allCanvases;
    /// Whether the side arrays were made by `ForceCameraRenderMode`.
    bool hasSideArrays = false;
    /// Set for each canvas `ForceCameraRenderMode` switched.
    std::vector<bool> canvasModified;
    /// The switched canvases' world cameras before the switch.
    std::vector<engine::Ref<engine::Camera>> originalRenderCameras;
    /// The switched canvases' plane distances before the switch.
    std::vector<float> originalCanvasPlaneDistances;
  };

  /// `Setup` when the canvas array is missing or one of its canvases no longer exists.
  static void SetupIfNecessary();
  /// Collects `allCanvases` from the active scene.
  static void Setup();
  /// After `SetupIfNecessary`: true when a canvas renders in screen-space overlay mode.
  static bool AnyOverlayCameras();
  /// After `SetupIfNecessary`: every overlay canvas is remembered and switched to camera mode on
  /// `camera` with a plane distance of 1.1 × its near clip distance. No camera: an error, nothing changes.
  static void ForceCameraRenderMode(engine::Camera* camera);
  /// Puts every canvas switched by the last `ForceCameraRenderMode` back to overlay mode with its
  /// camera and plane distance; destroyed canvases are skipped. Without a matching force (no side
  /// arrays, or arrays of another length than the canvases) it warns and does nothing.
  static void RestoreOriginalRenderModes();
  /// The current runtime's arrays (for tools and tests).
  static State& state();
};
