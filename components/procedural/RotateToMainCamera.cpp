// Camera lookup and per-frame facing of the camera-facing component.
#include "components/procedural/RotateToMainCamera.h"

#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps a transform facing the camera. OnEnable copies the camera's transform from the manager and
// Update works only with that copy, so a camera assigned to the manager later is picked up at the
// next enabling.
void RotateToMainCamera::Reset() { _transformToRotate = engine::Ref<engine::Transform>(transform()); }

void RotateToMainCamera::OnEnable() {
  engine::Ref<CameraManager> manager = CameraManager::Instance();
  if (manager) _targetTransform = manager->CameraTransform;
  // Tests the target, not the manager: a target set beforehand stays in use without a manager and
  // gives no warning.
  if (!_targetTransform && !_warnedNoCamera) {
    _warnedNoCamera = true;
    engine::Log::Warning("RotateToMainCamera on '" + gameObject()->name() + "' finds no camera to face.",
                         this);
  }
}

void RotateToMainCamera::Update() {
  if (_transformToRotate && _targetTransform) _transformToRotate->LookAt(_targetTransform.get());
}

ENGINE_REGISTER_TYPE(RotateToMainCamera) {
  using C = RotateToMainCamera;
  type.Base<engine::Behaviour>();
  type.Field("_transformToRotate", &C::_transformToRotate);
  type.Field("_targetTransform", &C::_targetTransform);
  type.Reset(&C::Reset);
}
