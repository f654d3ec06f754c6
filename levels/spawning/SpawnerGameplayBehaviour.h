// A gameplay entry that spawns templates on a timer from set-up until the level stops.
#pragma once

#include <vector>

#include "core/events/OstrelEvents.h"
#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// Spawns one template, or templates from a list (random picks or each once per cycle), at
/// `SpawnTransform` after a first delay and then every period. Spawned objects live until `Unsetup`.
class SpawnerGameplayBehaviour : public GameplayBehaviourBase {
 public:
  /// The single template.
  engine::Ref<engine::GameObject> Prefab;
  /// Take templates from `PrefabList`.
  bool UsePrefabList = false;
  /// Independent random picks; off: every template once per cycle in random order.
  bool UseRandomPrefabListSampling = true;
  std::vector<engine::Ref<engine::GameObject>> PrefabList;
  /// Position and rotation of each spawn.
  engine::Ref<engine::Transform> SpawnTransform;
  /// Parent of the spawned objects (the scene root when empty).
  engine::Ref<engine::Transform> SpawnTransformParent;
  /// Range of the first delay, seconds.
  engine::Vector2 SpawnInitialDelay{0, 0};
  /// Range of the delay between spawns, seconds; 0 spawns once per frame.
  engine::Vector2 SpawnPeriod{3, 3};
  /// Raised with each spawned object.
  OstrelEventGameObject OnSpawn;
  /// Drop destroyed objects from `InstanceList` every `AutoCleanEach` spawns.
  bool AutoClean = false;
  /// 0 or less cleans on every spawn.
  int AutoCleanEach = 10;
  int _autoCleanCurrentCount = 0;
  /// Template indices left in the current cycle.
  std::vector<int> _indices;
  /// The spawned objects.
  std::vector<engine::Ref<engine::GameObject>> InstanceList;

  /// Starts spawning; refused with an error when there is no template to spawn.
  void Setup() override;
  /// Stops spawning; the objects stay.
  void Stop() override;
  /// Stops spawning and destroys every spawned object.
  void Unsetup(bool isQuittingGameplay) override;
  /// Removes `go` from `InstanceList` and destroys it.
  void Despawn(engine::GameObject* go);
  /// One spawn now; null when there was no template.
  engine::GameObject* SpawnOnce();

 private:
  engine::Routine SpawnCRT();
  engine::GameObject* ChooseTemplate();
  void RefillIndices();
};
