// The field of view by speed: aim, approach and resets.
#include "components/motion/CameraFovBySpeed.h"

#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Eases a camera's field of view towards an aim computed from an entity's speed. Enabling copies
// the entity's speed range once, so a later change of that range takes effect only at the next
// enable. Setup and Unsetup switch the physics-step updates on and off and snap the camera to the
// default, whereas UpdateFov moves it gradually.
void CameraFovBySpeed::OnEnable() {
  if (FovSpeedEntity) {
    StartFovSpeed = FovSpeedEntity->GetFovMinSpeed();
    MaxFovSpeed = FovSpeedEntity->GetFovMaxSpeed();
  }
  if (!FovCamera) {
    engine::Ref<CameraManager> cameras = CameraManager::Instance();
    if (cameras) FovCamera = cameras->Camera;
  }
  TargetFov = DefaultFov;
}

void CameraFovBySpeed::ResetFov() {
  TargetFov = DefaultFov;
  if (FovCamera) FovCamera->set_fieldOfView(DefaultFov);
}

void CameraFovBySpeed::Setup() {
  CanUpdate = true;
  ResetFov();
}

void CameraFovBySpeed::Unsetup(bool isQuittingGameplay) {
  // With updates off, later physics steps cannot widen the camera again after the reset.
  CanUpdate = false;
  ResetFov();
}

void CameraFovBySpeed::FixedUpdate() {
  if (CanUpdate) UpdateFov();
}

void CameraFovBySpeed::UpdateFov() {
  if (!FovSpeedEntity || !FovCamera) return;
  const float speed = FovSpeedEntity->GetFovCurrentSpeed();
  float k;
  if (MaxFovSpeed != StartFovSpeed) {
    // With a range of 1 to 10, speed 5.5 gives 0.5, which puts the aim at 67.5 between 60 and 75.
    k = engine::Mathf::Clamp01((speed - StartFovSpeed) / (MaxFovSpeed - StartFovSpeed));
  } else {
    // Equal speeds would divide by zero: widen fully from that speed on.
    if (!_warnedSpeeds) {
      engine::Log::Warning(
          "CameraFovBySpeed - StartFovSpeed equals MaxFovSpeed; the field of view steps at that speed",
          gameObject());
      // Set once and not cleared here, so the warning does not repeat on every physics step.
      _warnedSpeeds = true;
    }
    k = speed >= MaxFovSpeed ? 1.0f : 0.0f;
  }
  TargetFov = DefaultFov + (MaxFov - DefaultFov) * k;
  const float fov = FovCamera->fieldOfView();
  // Each step covers a fraction of the remaining gap: at 0.02 s and rate 5 that is a tenth, so 60
  // moves to 60.75 for an aim of 67.5.
  if (TargetFov != fov)
    FovCamera->set_fieldOfView(engine::Mathf::Lerp(fov, TargetFov, engine::Time::deltaTime() * FovLerpSpeed));
}

ENGINE_REGISTER_TYPE(CameraFovBySpeed) {
  type.Base<GameplayBehaviourBase>();
  type.Field("FovCamera", &CameraFovBySpeed::FovCamera);
  type.Field("DefaultFov", &CameraFovBySpeed::DefaultFov);
  type.Field("MaxFov", &CameraFovBySpeed::MaxFov);
  type.Field("TargetFov", &CameraFovBySpeed::TargetFov);
  type.Field("FovLerpSpeed", &CameraFovBySpeed::FovLerpSpeed);
  type.Field("StartFovSpeed", &CameraFovBySpeed::StartFovSpeed);
  type.Field("MaxFovSpeed", &CameraFovBySpeed::MaxFovSpeed);
  type.Field("FovSpeedEntity", &CameraFovBySpeed::FovSpeedEntity);
  type.Field("CanUpdate", &CameraFovBySpeed::CanUpdate);
  type.Method("UpdateFov", &CameraFovBySpeed::UpdateFov);
}
