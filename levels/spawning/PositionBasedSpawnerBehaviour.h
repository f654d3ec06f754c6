// Keeps a band of scattered objects filled ahead of a moving target along one axis.
#pragma once

#include <vector>

#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Fills `InitialSpawnDistance` at set-up, then keeps `ForwardSpawnDistance` filled ahead of the
/// target each frame; objects live until `Unsetup`.
class PositionBasedSpawnerBehaviour : public GameplayBehaviourBaseUpdateable {
 public:
  /// Most spawns one fill may make; a fill that needs more stops with an error.
  static constexpr int kMaxSpawnsPerFill = 10000;

  /// Selects (and scales) the axis components of positions.
  engine::Vector3 TargetPositionAxisMultiplier{0, 0, 1};
  engine::Vector3 HorizontalVector{1, 0, 0};
  engine::Vector3 VerticalVector{0, 1, 0};
  /// Base position of every spawn.
  engine::Vector3 Offset{0, 20, 50};
  float InitialSpawnDistance = 50.0f;
  float ForwardSpawnDistance = 50.0f;
  /// Gap along the axis from the previous spawn; parts of 0 or less become 1.
  engine::Vector2 AxisOffsetRange{5, 10};
  engine::Vector2 HorizontalRange{-15, 15};
  engine::Vector2 VerticalRange{-5, 5};
  engine::Vector3 ScaleRangeMin{1, 1, 1};
  engine::Vector3 ScaleRangeMax{1, 1, 1};
  /// Per-axis rotation range, degrees.
  engine::Vector3 RotationRangeMin;
  engine::Vector3 RotationRangeMax;
  std::vector<engine::Ref<engine::GameObject>> PrefabList;
  /// The moving target, such as the player.
  engine::Ref<engine::Transform> TargetTransform;
  /// Axis position reached by the last spawn.
  float LastAxisPosition = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> InstanceList;

  /// Starts updating and fills the initial stretch; refused with an error for a zero axis or no templates.
  void Setup() override;
  /// Fills ahead of the target.
  void CustomUpdate() override;
  /// Destroys every spawned object.
  void Unsetup(bool isQuittingGameplay) override;
  /// One spawn; false when there is no template.
  bool Spawn();

 private:
  /// Spawns while `reach` > `LastAxisPosition`, at most `kMaxSpawnsPerFill` times.
  void FillTo(float reach);
};
