// Scrolling a shared material's vector property.
#include "components/materials/MaterialPanCustomVector.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"

// Scrolls all four components of a vector property by adding to a running value and writing it
// each frame. Start must have found a material before Update or OnDestroy writes anything, and the
// id it resolves serves every later access.
void MaterialPanCustomVector::Start() {
  _id = engine::Shader::PropertyToID(VectorIDToPan);
  if (!MaterialToPan) {
    engine::Log::Warning("MaterialPanCustomVector - MaterialToPan is not set; nothing scrolls", this);
    return;
  }
  _initialPan = MaterialToPan->GetVector(_id);
  _currentOffset = _initialPan;
  _started = true;
}

void MaterialPanCustomVector::Update() {
  if (!_started || !MaterialToPan) return;
  // The sum is kept here and not read back from the material, so another writer's value is
  // replaced on the next frame.
  _currentOffset = _currentOffset + PanSpeed * (SpeedFactor * engine::Time::deltaTime());
  MaterialToPan->SetVector(_id, _currentOffset);
}

void MaterialPanCustomVector::OnDestroy() {
  // Without the flag, a value never read from the material could be written to it.
  if (_started && MaterialToPan) MaterialToPan->SetVector(_id, _initialPan);
}

ENGINE_REGISTER_TYPE(MaterialPanCustomVector) {
  using C = MaterialPanCustomVector;
  type.Base<engine::Behaviour>();
  type.Field("SpeedFactor", &C::SpeedFactor);
  type.Field("PanSpeed", &C::PanSpeed);
  type.Field("MaterialToPan", &C::MaterialToPan);
  type.Field("VectorIDToPan", &C::VectorIDToPan);
}
