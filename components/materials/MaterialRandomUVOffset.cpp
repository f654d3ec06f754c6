// Random texture jumps.
#include "components/materials/MaterialRandomUVOffset.h"

#include "core/utilities/VectorUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Shader.h"

// Writes random offsets to one texture of a material until stopped, then restores the original.
// Initialize stores the property id, which the jumps need, and the original offset, which
// ResetOffset needs, so OnEnable calls it before starting the routine. OnDisable stops the routine
// first, so that no jump follows the restore.
void MaterialRandomUVOffset::Initialize() {
  // The flag keeps the first offset across later enables, and a property name changed afterwards
  // is not resolved again. A missing material leaves the flag clear, so the next enable tries
  // again.
  if (_isInitialized || !Material) return;
  _parameterID = engine::Shader::PropertyToID(IDOfTextureToOffset);
  _initialOffset = Material->GetTextureOffset(_parameterID);
  _isInitialized = true;
}

void MaterialRandomUVOffset::Stop() { StopRoutine("CRT"); }

void MaterialRandomUVOffset::ResetOffset() {
  if (_isInitialized && Material) Material->SetTextureOffset(_parameterID, _initialOffset);
}

void MaterialRandomUVOffset::OnEnable() {
  Initialize();
  if (!_isInitialized)
    engine::Log::Warning("MaterialRandomUVOffset - Material is not set; nothing jumps", this);
  if (_isInitialized) StartRoutine("CRT", Jumps());
}

void MaterialRandomUVOffset::OnDisable() {
  Stop();
  ResetOffset();
}

void MaterialRandomUVOffset::OnDestroy() { ResetOffset(); }

engine::Routine MaterialRandomUVOffset::Jumps() {
  while (Material) {
    const float x = VectorUtilityZyr::Random(OffsetXRange);
    const float y = VectorUtilityZyr::Random(OffsetYRange);
    Material->SetTextureOffset(_parameterID, engine::Vector2(x, y));
    // Both branches wait, otherwise the loop would never hand back control. A factor of 2 with the
    // range (0.1, 0.3) waits between 0.2 and 0.6 seconds.
    if (TimeBetweenOffsetsFactor > 0.0f) {
      co_await engine::WaitForSeconds(TimeBetweenOffsetsFactor *
                                      VectorUtilityZyr::Random(TimeBetweenOffsetsRange));
    } else {
      co_await engine::NextFrame();
    }
  }
}

ENGINE_REGISTER_TYPE(MaterialRandomUVOffset) {
  using C = MaterialRandomUVOffset;
  type.Base<engine::Behaviour>();
  type.Field("IDOfTextureToOffset", &C::IDOfTextureToOffset);
  type.Field("Material", &C::Material);
  type.Field("TimeBetweenOffsetsRange", &C::TimeBetweenOffsetsRange);
  type.Field("TimeBetweenOffsetsFactor", &C::TimeBetweenOffsetsFactor);
  type.Field("OffsetXRange", &C::OffsetXRange);
  type.Field("OffsetYRange", &C::OffsetYRange);
  type.Method("Initialize", &C::Initialize);
  type.Method("Stop", &C::Stop);
  type.Method("ResetOffset", &C::ResetOffset);
}
