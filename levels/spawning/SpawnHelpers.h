// One-shot spawning, spawning at a placement source's positions, and switching on random objects.
#pragma once

#include <vector>

#include "core/utilities/VectorUtilityZyr.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "levels/spawning/PositionController.h"

/// Instantiates one template, unchanged or at an offset under a root.
class SpawnObjectBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> PrefabToInstantiate;
  /// Parent and frame of the offset; the template is placed unchanged when empty.
  engine::Ref<engine::Transform> RootTransform;
  engine::Vector3 PositionOffset;
  /// The offset is in `RootTransform`'s local space (else a world position).
  bool IsPositionOffsetLocal = true;

  /// Creates the object; an error and nothing created without a template.
  void Execute();
};

/// Spawns `_spawnCount` copies at the positions a `PositionController` gives for 0, 1, ….
class PositionSpawnController : public engine::Behaviour {
 public:
  /// Most objects one spawn creates; larger counts are cut with a warning.
  static constexpr int kMaxSpawnCount = 10000;
  /// Parent of the spawned objects.
  engine::Ref<engine::Transform> _transform;
  engine::Ref<engine::GameObject> _prefab;
  engine::Ref<PositionController> _positionController;
  int _spawnCount = 10;
  bool _spawnOnEnable = true;

  /// Spawns when `_spawnOnEnable`.
  void OnEnable() override;
  /// Creates the objects (only while playing).
  void Spawn();
  /// Destroys every child of `_transform`, last first (only while playing).
  void Despawn();
};

/// Activates one random object of a list and deactivates the others.
class EnableRandomObject : public engine::Behaviour {
 public:
  bool ExecuteOnEnable = false;
  std::vector<engine::Ref<engine::GameObject>> GameObjectList;
  /// The object chosen last.
  engine::Ref<engine::GameObject> EnabledObject;

  void OnEnable() override;
  /// Picks one; an empty list warns and changes nothing.
  void Execute();
};

/// Activates a random number of distinct random objects of a list when enabled.
class EnableRandomObjectCount : public engine::Behaviour {
 public:
  /// Range of the count, both ends included; more than the list holds enables them all.
  Vector2Int CountToEnable{8, 10};
  std::vector<engine::Ref<engine::GameObject>> ObjectList;

  void OnEnable() override;
};
