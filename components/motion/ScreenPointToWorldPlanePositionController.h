// Puts a world object under an interface element, on an upright plane through a root that faces
// the camera.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

/// Every frame, when root and source exist: the plane runs through the root's position p,
/// p + world up and p + the camera transform's right; the camera's ray through the element's
/// screen point is intersected with it and the target is placed at the hit. A ray parallel to
/// the plane, or meeting it behind the camera, leaves the target where it is.
class ScreenPointToWorldPlanePositionController : public engine::Behaviour {
 public:
  /// Where the plane runs through.
  engine::Ref<engine::Transform> RootTransform;
  /// The world object placed.
  engine::Ref<engine::Transform> TargetTransform;
  /// The interface element whose screen point is followed (on a screen-space canvas).
  engine::Ref<engine::RectTransform> SourceRectTransform;

  /// Places the target.
  void Update() override;
};
