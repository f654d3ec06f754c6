// Scrolling a shared material's texture offset.
#include "components/materials/MaterialPan.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Adds a time-scaled step to a texture offset each frame and restores the first offset at
// destruction. Reads and writes go through virtual methods, so a derived class can scroll another
// texture with the same logic.
void MaterialPan::Start() {
  ResolveIDs();
  if (!MaterialToPan) {
    // The name is looked up because derived classes run this code too; the literal serves when no
    // type is found.
    const engine::TypeInfo* type = engine::TypeRegistry::OfObject(this);
    engine::Log::Warning(
        (type ? type->name : std::string("MaterialPan")) + " - MaterialToPan is not set; nothing scrolls",
        this);
    return;
  }
  _initialPan = ReadOffset(*MaterialToPan);
  _currentOffset = _initialPan;
  _started = true;
}

void MaterialPan::Update() {
  if (!_started || !MaterialToPan) return;
  // With PanSpeed (1, 0), SpeedFactor 0.5 and a frame of 0.02 seconds the step is (0.01, 0).
  _currentOffset += PanSpeed * (SpeedFactor * engine::Time::deltaTime());
  WriteOffset(*MaterialToPan, _currentOffset);
}

void MaterialPan::OnDestroy() {
  if (_started && MaterialToPan) WriteOffset(*MaterialToPan, _initialPan);
}

ENGINE_REGISTER_TYPE(MaterialPan) {
  type.Base<engine::Behaviour>();
  type.Field("SpeedFactor", &MaterialPan::SpeedFactor);
  type.Field("PanSpeed", &MaterialPan::PanSpeed);
  type.Field("MaterialToPan", &MaterialPan::MaterialToPan);
}
