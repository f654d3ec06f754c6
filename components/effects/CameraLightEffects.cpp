// The camera and light settings.
#include "components/effects/CameraLightEffects.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

// Writes one property of a camera or a light on command. Each command resolves its target first,
// and logs one warning and returns when there is none; only the camera has a fallback. The light's
// shadow kind travels as a number and is range-checked before it becomes an enum value.
void SetCameraNearPlaneEffect::Execute() {
  // The fallback is looked up on each call, so it is whichever camera is the main one at that
  // moment.
  engine::Camera* camera = Camera ? Camera.get() : engine::Camera::main();
  if (!camera) {
    engine::Log::Warning("SetCameraNearPlaneEffect - no camera set and no main camera for \"" + name() +
                             "\"; nothing is changed",
                         this);
    return;
  }
  camera->set_nearClipPlane(NearClipPlaneValue);
}

void SetLightShadowsMode::Apply(int typeValue) {
  engine::Light* light = Light.get();
  if (!light) {
    engine::Log::Warning("SetLightShadowsMode - no light set on \"" + name() + "\"; nothing is changed",
                         this);
    return;
  }
  // The check has to come before the cast, which would turn 3 or −1 into an enum value with no
  // matching kind.
  if (typeValue < 0 || typeValue > 2) {
    engine::Log::Warning("SetLightShadowsMode - " + std::to_string(typeValue) +
                             " is no shadow kind (0 none, 1 hard, 2 soft) on \"" + name() +
                             "\"; nothing is changed",
                         this);
    return;
  }
  light->set_shadows(static_cast<engine::LightShadows>(typeValue));
}

ENGINE_REGISTER_TYPE(SetCameraNearPlaneEffect) {
  type.Base<engine::Behaviour>();
  type.Field("Camera", &SetCameraNearPlaneEffect::Camera);
  type.Field("NearClipPlaneValue", &SetCameraNearPlaneEffect::NearClipPlaneValue);
  type.Method("Execute", &SetCameraNearPlaneEffect::Execute);
}
ENGINE_REGISTER_TYPE(SetLightShadowsMode) {
  using T = SetLightShadowsMode;
  type.Base<engine::Behaviour>();
  type.Field("Light", &T::Light);
  type.Field("LightShadowsType", &T::LightShadowsType);
  type.Method("Apply", static_cast<void (T::*)()>(&T::Apply));
  type.Method("ApplyValue", static_cast<void (T::*)(int)>(&T::Apply));
}
