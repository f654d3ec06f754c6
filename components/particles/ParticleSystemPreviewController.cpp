// The particle preview.
#include "components/particles/ParticleSystemPreviewController.h"

#include "core/utilities/RenderUtilityZyr.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RichText.h"

// Drives a particle preview: it finds the system, renderer and label, derives a repeat interval
// from the system's settings and replays systems that do not loop by themselves. `OnEnable` calls
// `Cache`, which sets the interval and countdown that `Update` runs down before calling `Play`.
// `Stop` and `Play` share `_isStopped`, so a stopped preview stays silent until `Play` is called
// again.
void ParticleSystemPreviewController::Reset() {
  CacheParticleSystem();
  Label = engine::Ref<engine::RichText>(GetComponentInChildren<engine::RichText>(true));
}

void ParticleSystemPreviewController::CacheParticleSystem() {
  PS = engine::Ref<engine::ParticleSystem>(GetComponentInChildren<engine::ParticleSystem>(true));
  PSRenderer = engine::Ref<engine::ParticleSystemRenderer>(
      GetComponentInChildren<engine::ParticleSystemRenderer>(true));
}

void ParticleSystemPreviewController::OnEnable() {
  if (SetTextByParticleSystemObjectAtRuntime && Label && PS) Label->set_text(PS->gameObject()->name());
  Cache();
}

void ParticleSystemPreviewController::Cache() {
  engine::ParticleSystem* ps = PS.get();
  // Without a system the earlier loop flag and times stay as they were.
  if (!ps) return;
  _shouldAutoLoop = !ps->main().loop;
  // The lifetime is taken at the start of its curve: a lifetime of 2 with a factor of 1.5 repeats
  // every 3 seconds. Caching again also restarts the countdown.
  _loopingTime = _currentLoopingTime = AutoLoopingTimeDelayFactor * ps->main().startLifetime.Evaluate(0.0f);
  const engine::MinMaxCurve& rate = ps->emission().rateOverDistance;
  // A constant rate is read directly; for the other modes the curve's multiplier stands for the
  // rate.
  const float distance =
      rate.mode == engine::ParticleSystemCurveMode::Constant ? rate.constant() : rate.curveMultiplier;
  if (DistanceEmissionComponent) DistanceEmissionComponent->set_enabled(distance > 0.0f);
}

void ParticleSystemPreviewController::SetMaterials(engine::Material* m, engine::Material* tm) {
  engine::ParticleSystemRenderer* r = PSRenderer.get();
  if (!r) return;
  // Materials already set are kept; each slot is filled independently.
  if (!r->sharedMaterial()) r->set_sharedMaterial(m);
  if (!r->trailMaterial()) r->set_trailMaterial(tm);
}

void ParticleSystemPreviewController::Play() {
  _isStopped = false;
  engine::ParticleSystem* ps = PS.get();
  if (!ps) return;
  // `Stop` switches emission off, so it must come back on before playing.
  ParticleSystemUtilityZyr::SetEmissionEnabled(ps, true);
  ps->Play(true);
}

void ParticleSystemPreviewController::Stop() {
  // Set before the null check, so the auto repeat halts even when no system is assigned.
  _isStopped = true;
  engine::ParticleSystem* ps = PS.get();
  if (!ps) return;
  ps->Stop(true);
  ps->Clear(true);
  ParticleSystemUtilityZyr::SetEmissionEnabled(ps, false);
}

void ParticleSystemPreviewController::Update() {
  if (!_shouldAutoLoop || _isStopped) return;
  _currentLoopingTime -= engine::Time::deltaTime();
  if (_currentLoopingTime < 0.0f) {
    // The full interval is restored and the overshoot dropped, so a long frame causes one replay,
    // not several.
    _currentLoopingTime = _loopingTime;
    Play();
  }
}

void ParticleSystemPreviewController::SetCanvasEnabled(bool value) {
  if (Canvas) Canvas->SetActive(value);
}

ENGINE_REGISTER_TYPE(ParticleSystemPreviewController) {
  using C = ParticleSystemPreviewController;
  type.Base<engine::Behaviour>();
  type.Field("PS", &C::PS);
  type.Field("PSRenderer", &C::PSRenderer);
  type.Field("Label", &C::Label);
  type.Field("SetTextByParticleSystemObjectAtRuntime", &C::SetTextByParticleSystemObjectAtRuntime);
  type.Field("AutoLoopingTimeDelayFactor", &C::AutoLoopingTimeDelayFactor);
  type.Field("DistanceEmissionComponent", &C::DistanceEmissionComponent);
  type.Field("ParticleSystemRootTransform", &C::ParticleSystemRootTransform);
  type.Field("Canvas", &C::Canvas);
  type.Method("Play", &C::Play);
  type.Method("Stop", &C::Stop);
  type.Method("Cache", &C::Cache);
  type.Method("CacheParticleSystem", &C::CacheParticleSystem);
  type.Method("SetCanvasEnabled", &C::SetCanvasEnabled);
  type.Reset(&C::Reset);
}

ENGINE_REGISTER_TYPE(ParticleSystemPreviewSceneManager) { type.Base<engine::Behaviour>(); }
