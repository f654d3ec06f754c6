// The light colour tween step and how it finds its light.
#include "components/tweens/LightColorTweenEffect.h"

#include "core/registries/IDRegistries.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"

// Colours one light as a tween advances, while the timing comes from the base class. BeginRun
// chooses the light and stores it in _cachedLight, and WriteValue turns a factor into a colour and
// writes it there, so a write has no effect until a run has resolved a light. The gradient built
// here is white throughout, so an effect whose gradient is left alone writes white.
LightColorTweenEffect::LightColorTweenEffect() {
  _duration = 1.0f;
  _gradient =
      engine::Gradient::Create({engine::GradientColorKey(engine::Color::white(), 0.0f),
                                engine::GradientColorKey(engine::Color::white(), 0.0f)},
                               {engine::GradientAlphaKey(1.0f, 1.0f), engine::GradientAlphaKey(1.0f, 1.0f)});
}

void LightColorTweenEffect::BeginRun(bool) {
  // Cleared first, so that a failed lookup cannot leave the run writing to the light of the
  // previous one.
  _cachedLight = engine::Ref<engine::Light>();
  if (!_useLightID) {
    _cachedLight = _light;
    if (!_cachedLight) WarnMissing("LightColorTweenEffect", "_light is");
    return;
  }
  engine::Ref<LightIDController> registry = LightIDController::Instance();
  engine::Ref<LightID> tag = registry ? registry->GetLightID(_lightID) : engine::Ref<LightID>();
  if (tag) _cachedLight = engine::Ref<engine::Light>(tag->Light());
  if (_cachedLight) return;
  // Tested in the same order as the lookup, so the message names the first step that failed: with
  // a registry but no tag, it reports the unregistered ID.
  const std::string why = !registry ? "the scene has no LightIDController"
                          : !tag    ? "no LightID is registered under it"
                                    : "its LightID has no light";
  engine::Log::Warning("LightColorTweenEffect - no light for _lightID \"" + _lightID + "\" on \"" + name() +
                           "\" (" + why + "); the tween keeps its time and completes but changes no light",
                       this);
}

void LightColorTweenEffect::WriteValue(float factor) {
  // Fetched again for each write, because the light may be destroyed while the run goes on.
  engine::Light* light = _cachedLight.get();
  if (!light) return;
  // The condition groups as (_useGradient && _gradient), so an empty gradient falls back to the
  // two colours. From black to white, a factor of 0.25 then gives a quarter-bright grey.
  light->set_color(_useGradient && _gradient ? _gradient->Evaluate(factor)
                                             : engine::Color::Lerp(_startColor, _endColor, factor));
}

ENGINE_REGISTER_TYPE(LightColorTweenEffect) {
  type.Base<TweenEffectBase>();
  type.Field("_light", &LightColorTweenEffect::_light);
  type.Field("_useLightID", &LightColorTweenEffect::_useLightID);
  type.Field("_lightID", &LightColorTweenEffect::_lightID);
  type.Field("_useGradient", &LightColorTweenEffect::_useGradient);
  type.Field("_gradient", &LightColorTweenEffect::_gradient);
  type.Field("_startColor", &LightColorTweenEffect::_startColor);
  type.Field("_endColor", &LightColorTweenEffect::_endColor);
}
