// Scrolls a 4D vector property of a shared material at a constant speed, and puts it back when
// destroyed.
#pragma once

#include <string>

#include "engine/math/Vector4.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

/// At start the vector `VectorIDToPan` is read and remembered; every frame it grows by `PanSpeed` ×
/// `SpeedFactor` × delta time; when destroyed the remembered value is written back.
class MaterialPanCustomVector : public engine::Behaviour {
 public:
  /// Factor on `PanSpeed`.
  float SpeedFactor = 1.0f;
  /// Units per second of scaled time, per component.
  engine::Vector4 PanSpeed{1.0f, 0.0f, 0.0f, 0.0f};
  /// The material animated (a shared asset; nothing happens while it is empty).
  engine::Ref<engine::Material> MaterialToPan;
  /// The vector property animated.
  std::string VectorIDToPan;

  /// Reads and remembers the vector.
  void Start() override;
  /// Advances the vector.
  void Update() override;
  /// Writes the remembered vector back.
  void OnDestroy() override;

 private:
  engine::Vector4 _initialPan;
  engine::Vector4 _currentOffset;
  int _id = 0;
  bool _started = false;
};
