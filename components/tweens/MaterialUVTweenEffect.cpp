// The material offset tween step.
#include "components/tweens/MaterialUVTweenEffect.h"

#include "engine/log/Log.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"

void MaterialUVTweenEffect::CustomExecute() {
  const bool immediately = _executeImmediately;
  const bool atEnd = !immediately && _useDurationToExecute;
  StartRoutine("TweenCRT", TweenCRT(_duration, atEnd));
  if (immediately) {
    ReportExecuted();
  } else if (!atEnd) {
    StartRoutine("ExecuteDelayCRT", ExecuteDelayCRT(_customExecuteDelay));
  }
}

float MaterialUVTweenEffect::Sample(const engine::AnimationCurvePtr& curve, float x) {
  return curve ? curve->Evaluate(x) : 0.0f;
}

engine::Routine MaterialUVTweenEffect::TweenCRT(float duration, bool reportAtEnd) {
  if (!_material) {
    engine::Log::Warning("MaterialUVTweenEffect - _material is not set on \"" + name() +
                             "\"; the tween keeps its time and completes but changes no material",
                         this);
  }
  const int id = engine::Shader::PropertyToID(_uvID);
  engine::Vector4 v;
  if (engine::Material* material = _material.get()) {
    // A texture transform the material never stored is the identity one, as the material's own tiling
    // and offset accessors read it; starting from zero would collapse the tiling.
    const bool textureTransform = _uvID.size() > 3 && _uvID.compare(_uvID.size() - 3, 3, "_ST") == 0;
    v = material->HasProperty(id) || !textureTransform ? material->GetVector(id)
                                                       : engine::Vector4(1, 1, 0, 0);
  }
  if (engine::Material* material = _material.get()) {
    if (_changedMaterial.get() != material || _changedID != id) {
      Restore();
      _changedMaterial = engine::Ref<engine::Material>(material);
      _changedID = id;
      // As the material's accessors read it (the identity transform when never stored), so a restore
      // never writes a collapsed tiling.
      _foundVector = v;
    }
  }
  // A run that outlives a restore (disabling a behaviour does not stop its routines) keeps its time and
  // completes, but no longer writes the material back to moved values.
  const int restores = _restoreCount;
  auto write = [&] {
    if (engine::Material* material = _material.get(); material && restores == _restoreCount)
      material->SetVector(id, v);
  };
  float t = 0.0f;
  while (t < duration) {
    const float fraction = t / duration;
    v.z = Sample(_curveX, fraction);
    v.w = Sample(_curveY, fraction);
    write();
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  v.z = Sample(_curveX, 1.0f);
  v.w = Sample(_curveY, 1.0f);
  write();
  if (reportAtEnd) ReportExecuted();
}

void MaterialUVTweenEffect::Restore() {
  if (!_changedMaterial.HasIdentity()) return;
  if (engine::Material* material = _changedMaterial.get()) material->SetVector(_changedID, _foundVector);
  _changedMaterial = nullptr;
  ++_restoreCount;
}

void MaterialUVTweenEffect::OnDisable() {
  SequenceEffectBase::OnDisable();
  Restore();
}

void MaterialUVTweenEffect::OnDestroy() { Restore(); }

engine::Routine MaterialUVTweenEffect::ExecuteDelayCRT(float delay) {
  co_await engine::WaitForSeconds(delay);
  ReportExecuted();
}

ENGINE_REGISTER_TYPE(MaterialUVTweenEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_material", &MaterialUVTweenEffect::_material);
  type.Field("_duration", &MaterialUVTweenEffect::_duration);
  type.Field("_curveX", &MaterialUVTweenEffect::_curveX);
  type.Field("_curveY", &MaterialUVTweenEffect::_curveY);
  type.Field("_uvID", &MaterialUVTweenEffect::_uvID);
  type.Field("_executeImmediately", &MaterialUVTweenEffect::_executeImmediately);
  type.Field("_useDurationToExecute", &MaterialUVTweenEffect::_useDurationToExecute);
  type.Field("_customExecuteDelay", &MaterialUVTweenEffect::_customExecuteDelay);
}
