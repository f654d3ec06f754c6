// A trigger zone that changes the health of entities inside it at a fixed interval.
#pragma once

#include <map>
#include <vector>

#include "components/health/HealthEntityController.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"

/// Changes health on entry and then every `_delayPerTick` seconds while an entity stays inside.
class HealthChangeOverTime : public engine::Behaviour {
 public:
  /// One tracked entity.
  struct EntityData {
    /// The entity (empty once destroyed).
    engine::Ref<HealthEntityController> Entity;
    /// Seconds until its next tick.
    float CurrentDelay = 0;
  };

  /// Change per tick: negative hurts, positive heals.
  int _healthChangePerTick = -1;
  /// Seconds between ticks.
  float _delayPerTick = 1;
  /// Only objects on `_layerMask` layers count while on.
  bool _useLayerMask = false;
  /// Layers that count.
  engine::LayerMask _layerMask{~0};

  /// Ticks every tracked entity, dropping destroyed ones after the pass.
  void FixedUpdate() override;
  /// Changes the entering entity at once and tracks it while alive.
  void OnTriggerEnter(engine::Collider* other) override;
  /// Stops tracking the leaving entity.
  void OnTriggerExit(engine::Collider* other) override;

  /// Number of tracked entities.
  std::size_t TrackedCount() const { return _healthControllerDict.size(); }

 private:
  HealthEntityController* EntityOf(engine::Collider* other) const;

  std::map<int, EntityData> _healthControllerDict;
  std::vector<int> _keysToRemove;
};
