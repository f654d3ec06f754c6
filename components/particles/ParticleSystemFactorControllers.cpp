// Simulation speed, emission rate, start size, emission switch and play/stop controllers.
#include "components/particles/ParticleSystemFactorControllers.h"

#include "core/utilities/RenderUtilityZyr.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"

// Turns numbers and simple calls into particle system settings through independent components that
// share no state. The factor-driven ones interpolate between the two ends of a configured range
// and write the result to the system. The speed controller remembers its last factor to skip
// repeats, and the size component remembers the original size so that it can rescale it. Empty
// system references are passed over without a message.
void ParticleSystemFloatFactorController::Reset() {
  _psList.clear();
  for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(true))
    _psList.emplace_back(ps);
}

void ParticleSystemFloatFactorController::Start() { UpdateFactor(_lastFactor); }

void ParticleSystemFloatFactorController::UpdateFactor(float f) {
  // An exact comparison. The initial -1 lets a first factor of 0 through, so a system can be
  // paused from the outset.
  if (f == _lastFactor) return;
  _lastFactor = f;
  // With the default ranges, a factor of 0.5 gives t = 0.5 and a speed of 2.5.
  const float t = engine::Mathf::InverseLerp(_magnitudeRange.x, _magnitudeRange.y, f);
  const float speed = engine::Mathf::Lerp(_simulationSpeedRange.x, _simulationSpeedRange.y, t);
  for (const auto& ref : _psList) {
    engine::ParticleSystem* ps = ref.get();
    if (!ps) continue;
    ps->main().simulationSpeed = speed;
    if (!_usePausing) continue;
    // Tests the raw factor, not the speed, so 0 pauses even when the speed range starts above 0.
    // Passing false leaves children out, as Reset already lists them as entries of their own.
    if (f != 0.0f)
      ps->Play(false);
    else
      ps->Pause(false);
  }
}

void ParticleSystemMultiplePlayStopController::Play(bool useChildren) {
  for (const auto& ref : ParticleSystemList)
    if (engine::ParticleSystem* ps = ref.get()) ps->Play(useChildren);
}

void ParticleSystemMultiplePlayStopController::Stop(bool useChildren) {
  // StopEmitting keeps the particles already alive, where a clearing stop would remove them at
  // once.
  for (const auto& ref : ParticleSystemList)
    if (engine::ParticleSystem* ps = ref.get())
      ps->Stop(useChildren, engine::ParticleSystemStopBehavior::StopEmitting);
}

void ParticleSystemSetEmissionEnabledEffect::Execute(bool emissionToSet) {
  if (engine::ParticleSystem* ps = PS.get()) ParticleSystemUtilityZyr::SetEmissionEnabled(ps, emissionToSet);
}

// The default curve runs from (0, 0) to (1, 1), so turning on UseScaleCurve without editing it
// keeps both ends of the range and only eases the values between.
ParticleSystemSetEmissionRateByNormalizedFactor::ParticleSystemSetEmissionRateByNormalizedFactor()
    : ScaleCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

void ParticleSystemSetEmissionRateByNormalizedFactor::Reset() {
  PS = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

void ParticleSystemSetEmissionRateByNormalizedFactor::Execute(float factor) {
  engine::ParticleSystem* ps = PS.get();
  if (!ps) return;
  // Only the local argument is reshaped; the stored Factor stays as it was set. An empty curve
  // leaves the factor linear.
  if (UseScaleCurve && ScaleCurve) factor = ScaleCurve->Evaluate(factor);
  // With the default range of 0 to 100, a factor of 0.25 gives a rate of 25.
  const float rate = engine::Mathf::Lerp(EmissionValueRange.x, EmissionValueRange.y, factor);
  // Only the chosen rate is written; the other keeps its current value.
  if (UseEmissionOverTime)
    ps->emission().rateOverTime = rate;
  else
    ps->emission().rateOverDistance = rate;
}

void ParticleSystemSetStartSizeByNormalizedFactor::Reset() {
  PS = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

void ParticleSystemSetStartSizeByNormalizedFactor::Execute(float factor) {
  engine::ParticleSystem* ps = PS.get();
  if (!ps) return;
  const float m = engine::Mathf::Lerp(FactorRange.x, FactorRange.y, factor);
  // This path returns before the cache is touched, so it neither needs nor fills _mmc.
  if (UseStartSizeMultiplier) {
    ps->main().set_startSizeMultiplier(m);
    return;
  }
  // Must run before the first write to startSize, or the cache would hold an already scaled size.
  // Later outside changes to startSize are not picked up.
  if (!_didCacheValues) {
    _mmc = ps->main().startSize;
    _didCacheValues = true;
  }
  // Always from the cached size, so repeated calls do not compound.
  engine::MinMaxCurve size = _mmc;
  // Constants and curve multiplier are all scaled, so the result follows m whichever mode the size
  // uses. Cached constants of 0.5 and 1 become 1 and 2 for m = 2, then 1.5 and 3 for m = 3.
  size.constantMax *= m;
  size.constantMin *= m;
  size.curveMultiplier *= m;
  ps->main().startSize = size;
}

ENGINE_REGISTER_TYPE(ParticleSystemFloatFactorController) {
  using C = ParticleSystemFloatFactorController;
  type.Base<engine::Behaviour>();
  type.Field("_usePausing", &C::_usePausing);
  type.Field("_magnitudeRange", &C::_magnitudeRange);
  type.Field("_simulationSpeedRange", &C::_simulationSpeedRange);
  type.Field("_psList", &C::_psList);
  type.Field("_lastFactor", &C::_lastFactor);
  type.Method("UpdateFactor", &C::UpdateFactor);
  type.Reset(&C::Reset);
}

ENGINE_REGISTER_TYPE(ParticleSystemMultiplePlayStopController) {
  using C = ParticleSystemMultiplePlayStopController;
  type.Base<engine::Behaviour>();
  type.Field("ParticleSystemList", &C::ParticleSystemList);
  type.Field("UseChildren", &C::UseChildren);
  // The cast selects the overload without arguments, which passes on UseChildren.
  type.Method("Play", static_cast<void (C::*)()>(&C::Play));
  type.Method("Stop", static_cast<void (C::*)()>(&C::Stop));
}

ENGINE_REGISTER_TYPE(ParticleSystemSetEmissionEnabledEffect) {
  using C = ParticleSystemSetEmissionEnabledEffect;
  type.Base<engine::Behaviour>();
  type.Field("PS", &C::PS);
  type.Field("EmissionToSet", &C::EmissionToSet);
  type.Method("Execute", static_cast<void (C::*)()>(&C::Execute));
}

ENGINE_REGISTER_TYPE(ParticleSystemSetEmissionRateByNormalizedFactor) {
  using C = ParticleSystemSetEmissionRateByNormalizedFactor;
  type.Base<engine::Behaviour>();
  type.Field("PS", &C::PS);
  type.Field("Factor", &C::Factor);
  type.Field("UseEmissionOverTime", &C::UseEmissionOverTime);
  type.Field("EmissionValueRange", &C::EmissionValueRange);
  type.Field("UseScaleCurve", &C::UseScaleCurve);
  type.Field("ScaleCurve", &C::ScaleCurve);
  type.Method("SetFactor", &C::SetFactor);
  type.Method("Execute", static_cast<void (C::*)()>(&C::Execute));
  type.Reset(&C::Reset);
}

// The size cache, _mmc and _didCacheValues, is not among the registered fields.
ENGINE_REGISTER_TYPE(ParticleSystemSetStartSizeByNormalizedFactor) {
  using C = ParticleSystemSetStartSizeByNormalizedFactor;
  type.Base<engine::Behaviour>();
  type.Field("PS", &C::PS);
  type.Field("Factor", &C::Factor);
  type.Field("FactorRange", &C::FactorRange);
  type.Field("UseStartSizeMultiplier", &C::UseStartSizeMultiplier);
  type.Method("SetFactor", &C::SetFactor);
  type.Method("Execute", static_cast<void (C::*)()>(&C::Execute));
  type.Reset(&C::Reset);
}
