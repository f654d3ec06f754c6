// The alpha pulse of a shared material's colour property.
#include "components/materials/MaterialAlphaTween.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"

// Pulses the alpha of one colour property from a colour read once. Start caches that colour,
// Update changes only the alpha of a copy, and OnDestroy writes the original back. Both writes
// depend on _started, which is set after the colour has been read.
float MaterialAlphaTween::AlphaAt(float t) {
  if (SinePeriod < 0.01f) SinePeriod = 0.01f;
  // With period 3 and range (0, 1), t = 1.5 gives cos π = −1 and alpha 0.
  const float wave = 0.5f + 0.5f * std::cos(2.0f * engine::Mathf::PI * t / SinePeriod);
  return engine::Mathf::Clamp01(AlphaRange.x + (AlphaRange.y - AlphaRange.x) * wave);
}

void MaterialAlphaTween::Start() {
  _colorIDNumber = engine::Shader::PropertyToID(ColorID);
  if (!Material) engine::Log::Warning("MaterialAlphaTween - Material is not set; nothing pulses", this);
  if (Material) {
    _initialColor = Material->GetColor(_colorIDNumber);
    _started = true;
  }
}

void MaterialAlphaTween::OnEnable() { _currentTime = 0.0f; }

void MaterialAlphaTween::Update() {
  _currentTime += engine::Time::deltaTime();
  const float alpha = AlphaAt(_currentTime);
  if (!_started || !Material) return;
  engine::Color c = _initialColor;
  c.a = alpha;
  Material->SetColor(_colorIDNumber, c);
}

void MaterialAlphaTween::OnDestroy() {
  // Without _started, destruction before Start would write the default _initialColor to the shared
  // material.
  if (_started && Material) Material->SetColor(_colorIDNumber, _initialColor);
}

ENGINE_REGISTER_TYPE(MaterialAlphaTween) {
  using C = MaterialAlphaTween;
  type.Base<engine::Behaviour>();
  type.Field("Material", &C::Material);
  type.Field("ColorID", &C::ColorID);
  type.Field("AlphaRange", &C::AlphaRange);
  type.Field("SinePeriod", &C::SinePeriod);
}
