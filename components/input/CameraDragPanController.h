// Pans a camera by the drag between two screen points, projected onto a pan plane through the
// origin, and keeps it inside a box.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"

/// The plane a pan is measured on (stored numbers 0…2).
enum class PanModeType {
  /// The plane z = 0.
  XY = 0,
  /// The ground plane y = 0.
  XZ = 1,
  /// The plane x = 0.
  YZ = 2,
};

/// Driven from outside (a drag manager's previous and new positions). Rays come from the main
/// camera of `CameraManager`; with factor 1 the world point under the finger stays under it.
class CameraDragPanController : public engine::Behaviour {
 public:
  /// The transform that is moved (the camera's).
  engine::Ref<engine::Transform> _cameraTransform;
  /// Factor on the world offset between the two points.
  float _dragFactor = 1.0f;
  /// The plane the points are taken on.
  PanModeType _panMode = PanModeType::XZ;
  /// Lowest world position of the camera, per axis.
  engine::Vector3 _cameraLimitsMin{-5.0f, -5.0f, -5.0f};
  /// Highest world position of the camera, per axis.
  engine::Vector3 _cameraLimitsMax{5.0f, 5.0f, 5.0f};

  /// Moves the camera by `_dragFactor` × (point at `lastPos` − point at `currentPos`), then clamps it
  /// to the limits. Screen positions in pixels (z ignored). Does nothing when a ray runs parallel to
  /// the plane, or without a camera or a camera transform (one warning).
  void Drag(engine::Vector3 lastPos, engine::Vector3 currentPos);

 private:
  bool _warned = false;
};

ENGINE_ENUM_NAME(PanModeType, "PanModeType")
