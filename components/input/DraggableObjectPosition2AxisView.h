// Draws the travel range of a two-axis draggable object: a world line between the limit
// corners, or a tiled quad stretched along them, optionally shown only during a slow-down.
#pragma once

#include "components/input/DraggableObjectPosition2AxisController.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

/// `Setup()` places the segment from the lower to the upper limit corner. The material copy is
/// made once, on the first enable that needs it, and destroyed with the view.
class DraggableObjectPosition2AxisView : public engine::Behaviour {
 public:
  /// Whose limits and plane are drawn.
  engine::Ref<DraggableObjectPosition2AxisController> _controller;
  /// The line drawn when `_useLineRenderer`.
  engine::Ref<engine::LineRenderer> _lineRenderer;
  /// The tiled quad's renderer.
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  /// The quad's transform, placed and scaled by `Setup` without a line.
  engine::Ref<engine::Transform> _transform;
  /// Draw with the line renderer; otherwise stretch the quad.
  bool _useLineRenderer = true;
  /// Quad width (x scale).
  float _width = 0.2f;
  /// Coordinate of the segment along the axis the plane does not use.
  float _offset = 0.01f;
  /// Hidden until `OnSlowdownStarted`, hidden again by `OnSlowdownFinished`.
  bool _enabledOnlyInSlowdown = true;
  /// Texture repeats per world unit of the segment.
  float _tilingPerUnitFactor = 4.0f;
  /// Length of the segment (set by `Setup`).
  float _length = 0.0f;

  /// Places the segment (needs a controller, and a line renderer when `_useLineRenderer`).
  void Setup();
  /// Shows both renderers.
  void OnSlowdownStarted();
  /// Hides both renderers.
  void OnSlowdownFinished();

  /// The material copy owned by the view (null until made).
  engine::Material* MaterialInstance() const { return _materialInstance.get(); }

  /// Defaults the references from the hierarchy, then `Setup()`.
  void Reset();
  /// Hides the renderers and tiles the material copy when shown only in a slow-down.
  void OnEnable() override;
  /// Destroys the material copy.
  void OnDestroy() override;

 private:
  void ShowRenderers(bool visible);
  engine::Ref<engine::Material> _materialInstance;
};
