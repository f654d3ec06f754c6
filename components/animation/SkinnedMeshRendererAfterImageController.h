// After-images: fading ghost copies a moving character leaves behind at a fixed interval.
#pragma once

#include <vector>

#include "components/animation/SkinnedMeshRendererAfterImageInstanceController.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Snapshots the character into ghosts while it moves and fades them out.
class SkinnedMeshRendererAfterImageController : public engine::Behaviour {
 public:
  /// One live ghost.
  struct CacheData {
    /// Seconds since the snapshot.
    float CurrentDuration = 0;
    /// The ghost.
    engine::Ref<SkinnedMeshRendererAfterImageInstanceController> InstanceController;
    /// Ages by `deltaTime`; true once `duration` is reached.
    bool UpdateTime(float deltaTime, float duration) {
      CurrentDuration += deltaTime;
      return CurrentDuration >= duration;
    }
  };

  /// Snapshots may be taken at all.
  bool _canCache = false;
  /// Snapshots come at the interval.
  bool _autoCache = true;
  /// Seconds between snapshots (and between movement tests).
  float _cacheDelay = 0.25f;
  /// Time gathered toward the next snapshot.
  float _currentCacheDelay = 0;
  /// Counts unscaled time.
  bool _useUnscaledTime = true;
  /// The ghost material, copied per ghost.
  engine::Ref<engine::Material> _afterImageMaterial;
  /// Fade time of one ghost.
  float _afterImageDuration = 0.5f;
  /// Movement needed within one interval for a snapshot; 0 or less switches the test off.
  float _minimumOffsetForAfterImage = 0.1f;
  /// Measures the movement horizontally.
  bool _ignoreYForMinimumOffset = true;
  /// Position of `_cacheTransform` at the last test.
  engine::Vector3 _lastPosition;
  /// The animator whose pose ghosts copy.
  engine::Ref<engine::Animator> _cacheAnimator;
  /// Where ghosts are placed.
  engine::Ref<engine::Transform> _cacheTransform;
  /// The ghost template.
  engine::Ref<engine::GameObject> _prefab;

  /// Takes one snapshot now.
  void Cache();
  /// Ages and fades every ghost by this frame's time.
  void UpdateCacheData();
  /// The live ghosts, oldest first.
  const std::vector<CacheData>& Ghosts() const { return _cacheDataList; }

  void OnEnable() override;
  void Update() override;
  /// Destroys every live ghost.
  void OnDestroy() override;

 private:
  float Delta() const;
  engine::Transform* Where() const;
  std::vector<CacheData> _cacheDataList;
};
