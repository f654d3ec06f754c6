// Draws the path a navigation entity sets off on with a line renderer.
#pragma once

#include "components/navigation/NavMeshEntityController.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"

/// On every `OnStartNavigation` of the controller, the line gets the path's corner points.
class NavMeshEntityPathDrawer : public engine::Behaviour {
 public:
  /// The controller whose path is drawn.
  engine::Ref<NavMeshEntityController> _navMeshEntityController;
  /// The line that shows it.
  engine::Ref<engine::LineRenderer> _lineRenderer;

  /// Starts listening to the controller.
  void Start() override;
  /// Stops listening.
  void OnDestroy() override;
  /// Copies the controller's path into the line.
  void DrawPath();

 private:
  engine::ListenerId listener_{};
  bool listening_ = false;
};
