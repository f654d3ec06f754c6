// Scrolls the main texture of a shared material at a constant speed, and puts the offset back
// when destroyed so the asset is unchanged after play.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

/// At start the offset is read and remembered; every frame offset += `PanSpeed` × `SpeedFactor` × delta
/// time (no wrapping); when destroyed the remembered offset is written back.
class MaterialPan : public engine::Behaviour {
 public:
  /// Factor on `PanSpeed`.
  float SpeedFactor = 1.0f;
  /// Offset units per second of scaled time.
  engine::Vector2 PanSpeed{1.0f, 0.0f};
  /// The material scrolled (a shared asset; nothing happens while it is empty).
  engine::Ref<engine::Material> MaterialToPan;

  /// Reads and remembers the offset.
  void Start() override;
  /// Advances the offset.
  void Update() override;
  /// Writes the remembered offset back.
  void OnDestroy() override;

 protected:
  /// The scrolled offset of `m` (the main texture's here).
  virtual engine::Vector2 ReadOffset(const engine::Material& m) const { return m.mainTextureOffset(); }
  /// Writes the scrolled offset of `m`.
  virtual void WriteOffset(engine::Material& m, engine::Vector2 offset) const {
    m.set_mainTextureOffset(offset);
  }
  /// Resolves property names once, before the first read.
  virtual void ResolveIDs() {}

 private:
  engine::Vector2 _initialPan;
  engine::Vector2 _currentOffset;
  bool _started = false;
};
