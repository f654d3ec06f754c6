// Frame-rate start-up components.
#include "core/singletons/FrameRate.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Application.h"

// Passes configured frame-rate values on to the application. One component does so once on waking;
// the other does so through `Apply`, called on enable or by name.
void SetTargetFrameRate::Awake() { engine::Application::set_targetFrameRate(TargetFrameRate); }

void LimitTargetFramerate::OnEnable() {
  if (ApplyOnEnable) Apply();
}

// The two switches are independent: a setting whose switch is off keeps the value the application
// already has.
void LimitTargetFramerate::Apply() {
  if (SetTargetFramerate) engine::Application::set_targetFrameRate(TargetFrameRate);
  if (SetVSync) engine::QualitySettings::set_vSyncCount(VSyncValue);
}

ENGINE_REGISTER_TYPE(SetTargetFrameRate) {
  type.Base<engine::Behaviour>();
  type.Field("TargetFrameRate", &SetTargetFrameRate::TargetFrameRate);
}
ENGINE_REGISTER_TYPE(LimitTargetFramerate) {
  type.Base<engine::Behaviour>();
  type.Field("ApplyOnEnable", &LimitTargetFramerate::ApplyOnEnable);
  type.Field("SetTargetFramerate", &LimitTargetFramerate::SetTargetFramerate);
  type.Field("TargetFrameRate", &LimitTargetFramerate::TargetFrameRate);
  type.Field("SetVSync", &LimitTargetFramerate::SetVSync);
  type.Field("VSyncValue", &LimitTargetFramerate::VSyncValue);
  // Registered as a method so it can be reached by name when `ApplyOnEnable` is off.
  type.Method("Apply", &LimitTargetFramerate::Apply);
}
