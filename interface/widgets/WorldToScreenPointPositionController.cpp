// The world-to-screen element placement.
#include "interface/widgets/WorldToScreenPointPositionController.h"

#include "core/singletons/CameraManager.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "interface/views/MissingService.h"

// Projects a scene position to the screen and moves another transform there. The three engine
// callbacks all lead to UpdatePosition, and CurrentUpdateType lets just one of them through, so
// the placement runs in a single phase. The camera is found on first need and kept in the public
// field.
void WorldToScreenPointPositionController::Update() {
  if (CurrentUpdateType == UpdateType::Normal) UpdatePosition();
}

void WorldToScreenPointPositionController::LateUpdate() {
  if (CurrentUpdateType == UpdateType::Late) UpdatePosition();
}

void WorldToScreenPointPositionController::FixedUpdate() {
  if (CurrentUpdateType == UpdateType::Fixed) UpdatePosition();
}

void WorldToScreenPointPositionController::UpdatePosition() {
  // The manager is asked only while the field is empty; a camera set beforehand is used as it is.
  if (!Camera) {
    engine::Ref<CameraManager> manager = CameraManager::Instance();
    if (!manager) {
      MissingService::Report(this, "CameraManager", "placing the element on the screen");
      return;
    }
    Camera = manager->Camera;
  }
  // The manager's own camera may be empty too. Then nothing moves, and the next call asks again.
  if (!Camera || !SourceTransform || !TargetTransform) return;
  TargetTransform->set_position(Camera->WorldToScreenPoint(SourceTransform->position()));
}

ENGINE_ENUM_VALUES(WorldToScreenPointPositionController::UpdateType, Normal, Late, Fixed)

ENGINE_REGISTER_TYPE(WorldToScreenPointPositionController) {
  using C = WorldToScreenPointPositionController;
  type.Base<engine::Behaviour>();
  type.Field("SourceTransform", &C::SourceTransform);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("Camera", &C::Camera);
  type.Field("CurrentUpdateType", &C::CurrentUpdateType);
}
