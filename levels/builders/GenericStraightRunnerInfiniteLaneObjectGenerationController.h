// An endless line of objects past the finish line: objects in random lanes are laid ahead of a
// moving source and removed once they fall behind it.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// While enabled, keeps objects laid from the finish line on up to `_forwardOffset` ahead of
/// `_sourceTransform`, one every `_objectPrefabLength` + `_offsetBetweenObjects` units in a random
/// lane, and destroys those more than -`_despawnInstancesZOffset` behind it. Never stops by
/// itself and leaves its objects standing when disabled.
class GenericStraightRunnerInfiniteLaneObjectGenerationController : public engine::Behaviour {
 public:
  /// Parent of the spawned objects.
  engine::Ref<engine::Transform> _myTransform;
  /// The object whose world z drives generation (the player).
  engine::Ref<engine::Transform> _sourceTransform;
  /// World units ahead of the source that the line always reaches.
  float _forwardOffset = 50.0f;
  /// World z from the finish line to the start of the line.
  float _offsetFromFinishLinePositionToFirstObject = 5.0f;
  /// World z gap in front of each object.
  float _offsetBetweenObjects = 5.0f;
  /// Lanes to pick from, 1 or more.
  int _laneCount = 3;
  /// World x between lanes, lanes centred on x = 0.
  float _laneSpacing = 2.0f;
  /// The object laid.
  engine::Ref<engine::GameObject> _objectPrefab;
  /// World z length of one object; with `_offsetBetweenObjects` above 0 in total.
  float _objectPrefabLength = 5.0f;
  /// Objects whose z is below the source's z plus this (negative: behind it) are removed.
  float _despawnInstancesZOffset = -10.0f;
  /// The z after which the next object goes.
  float _lastPickupZPosition = 100.0f;
  /// The spawned objects' transforms, oldest first.
  std::vector<engine::Ref<engine::Transform>> _instanceList;

  /// Starts the line at the scene's lane builder's finish line plus the first offset.
  void OnEnable() override;
  /// Removes objects left behind and lays new ones while the line is short of the source.
  void Update() override;

 private:
  bool _warned = false;
};
