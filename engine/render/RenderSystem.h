// The rendering step of the frame (step 9) for one runtime: trails advance, visibility of
// every renderer to the enabled cameras with its callbacks, each camera's image-effect
// chain on CPU render textures, gizmo callbacks and debug lines to the debug-draw sink.
#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class Camera;
class Renderer;
class RenderTexture;

/// Per-runtime rendering state; made on first use, when it hooks itself into the frame's rendering stage.
class RenderSystem : public RuntimeService {
 public:
  RenderSystem();
  ~RenderSystem() override;
  /// The system of the current runtime.
  static RenderSystem& Get();

  /// Renderers take part while enabled and active (their OnEnable / OnDisable call these).
  void Add(Renderer* renderer);
  void Remove(Renderer* renderer);
  /// Renderers taking part, in the order they were enabled.
  std::vector<Renderer*> renderers() const;

  /// Runs the rendering step now (the frame does it once per frame).
  void Render();

  /// When false the step leaves cameras' image effects alone: the viewer runs them on what the GPU drew.
  bool imageEffectsOnCpu = true;
  /// The enabled components of `camera`'s object that may carry an image effect (those known to lack one
  /// left out), in component order.
  std::vector<Component*> ImageEffectsOf(Camera* camera);
  /// Calls `effect`'s `OnRenderImage(source, dest)` (guarded); false when its type has no image effect,
  /// which is remembered so it is not asked again.
  bool RunImageEffect(Component* effect, RenderTexture* source, RenderTexture* dest);

  /// True when an axis-aligned box lies at least partly inside the view of `camera`.
  static bool BoundsInView(const Camera& camera, const Bounds& bounds);

  /// When false, gizmo callbacks are skipped (debug lines still reach the sink). They run only while a
  /// sink is attached.
  bool gizmosEnabled = true;

  // State behind `Gizmos` and `Debug`.
  DebugDrawSink* sink = nullptr;
  Color gizmoColor = Color::white();
  Matrix4x4 gizmoMatrix;
  bool inGizmoPass = false;
  RefSet<GameObject> selection;
  /// Adds a debug line (seconds of unscaled time).
  void AddTimedLine(const DebugShape& shape);
  /// Sends a gizmo shape to the sink (only inside the gizmo pass).
  void DrawGizmo(DebugShape shape);

 private:
  void AdvanceTrails();
  void UpdateVisibility(const std::vector<Camera*>& cameras);
  void RunImageEffects(const std::vector<Camera*>& cameras);
  void RunGizmos();
  void DrawDebugLines();

  struct TimedLine {
    DebugShape shape;
    double until;
    bool drawn = false;
  };
  int hook_ = 0;
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<Renderer>> pendingInvisible_;
  std::vector<Component*> gizmoMembers_;
  std::vector<TimedLine> lines_;
  // Types known to implement (true) or to lack (false) an image effect.
  std::unordered_map<std::type_index, bool> imageEffectTypes_;
};

}  // namespace engine
