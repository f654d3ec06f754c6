// The sine-driven float property.
#include "components/materials/MaterialFloatSine.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

// Computes a sine value from a clock and writes it to a material's float property on each
// permitted Update, keeping no running state between frames.
bool MaterialFloatSine::CanExecute() const { return engine::Application::isPlaying() || ExecuteInEditMode; }

void MaterialFloatSine::Update() {
  if (!CanExecute() || !CanUpdate || !Material) return;
  const float time = UseOstrelTime ? engine::Time::time() : CustomTime;
  // With Offset 0.5 and Amplitude 0.5 the value swings between 0 and 1, and with TimeScale 2 a
  // wave takes about 3.14 seconds. It depends on absolute time, so skipped frames do not shift the
  // wave.
  Material->SetFloat(ParamName, Offset + Amplitude * std::sin(time * TimeScale + TimeOffset));
}

ENGINE_REGISTER_TYPE(MaterialFloatSine) {
  using C = MaterialFloatSine;
  type.Base<engine::Behaviour>();
  type.Field("Material", &C::Material);
  type.Field("ParamName", &C::ParamName);
  type.Field("Offset", &C::Offset);
  type.Field("Amplitude", &C::Amplitude);
  type.Field("TimeScale", &C::TimeScale);
  type.Field("TimeOffset", &C::TimeOffset);
  type.Field("UseOstrelTime", &C::UseOstrelTime);
  type.Field("CustomTime", &C::CustomTime);
  type.Field("CanUpdate", &C::CanUpdate);
  type.Field("ExecuteInEditMode", &C::ExecuteInEditMode);
  type.Property("CanExecute", &C::CanExecute);
}
