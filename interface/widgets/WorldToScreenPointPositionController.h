// Keeps an interface element on the screen point of a scene object.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Camera;
}

/// Places `TargetTransform` at the camera's screen point of `SourceTransform` (pixels, depth in z),
/// which puts an element of an overlay canvas over the object.
class WorldToScreenPointPositionController : public engine::Behaviour {
 public:
  /// When the placement runs (stored numbers).
  enum class UpdateType {
    Normal = 0,  ///< Once per frame.
    Late = 1,    ///< Once per frame, after every other frame update.
    Fixed = 2,   ///< Once per physics step.
  };

  /// The followed scene object.
  engine::Ref<engine::Transform> SourceTransform;
  /// The placed element.
  engine::Ref<engine::Transform> TargetTransform;
  /// The projecting camera; `CameraManager`'s when empty.
  engine::Ref<engine::Camera> Camera;
  /// When the placement runs.
  UpdateType CurrentUpdateType = UpdateType::Normal;

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  /// One placement now.
  void UpdatePosition();
};

ENGINE_ENUM_NAME(WorldToScreenPointPositionController::UpdateType,
                 "WorldToScreenPointPositionController.UpdateType")
