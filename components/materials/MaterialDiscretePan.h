// Steps the main texture offset of a shared material by a fixed amount at fixed intervals.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

/// While enabled, the routine "CRT" waits `Delay`, adds `Offset` to its own running offset and writes it.
/// The running offset starts at (0, 0), not at the material's, and is not reset: a re-enabled component
/// continues where it stopped. Disabling stops the routine and writes back the offset found at the enable.
class MaterialDiscretePan : public engine::Behaviour {
 public:
  /// The material stepped (a shared asset; nothing happens while it is empty).
  engine::Ref<engine::Material> Material;
  /// Step per tick.
  engine::Vector2 Offset;
  /// Seconds of scaled time between steps.
  float Delay = 0.25f;

  /// Remembers the offset and starts stepping.
  void OnEnable() override;
  /// Stops stepping and writes the remembered offset back.
  void OnDisable() override;

 private:
  engine::Routine Steps();
  engine::Vector2 _initialOffset;
  engine::Vector2 _currentOffset;
  bool _remembered = false;
};
