// The snapshot interval with its movement test, ghost creation and fading.
#include "components/animation/SkinnedMeshRendererAfterImageController.h"

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"

// Drops fading ghosts of a character along its path. Each update gathers time toward the next
// snapshot, tests the movement when the interval is full, and then ages the list of live ghosts,
// which this component owns until they expire or it is destroyed. Snapshot interval and fading run
// on the same clock, scaled or unscaled.
float SkinnedMeshRendererAfterImageController::Delta() const {
  return _useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

// Falls back to the component's own transform, so the movement test and ghost placement use the
// same point even with no transform set.
engine::Transform* SkinnedMeshRendererAfterImageController::Where() const {
  return _cacheTransform ? _cacheTransform.get() : transform();
}

void SkinnedMeshRendererAfterImageController::OnEnable() {
  // Measured from here, not from the origin: the first test would otherwise see a leap.
  _lastPosition = Where()->position();
}

void SkinnedMeshRendererAfterImageController::Update() {
  if (_canCache && _autoCache) {
    _currentCacheDelay += Delta();
    if (_currentCacheDelay >= _cacheDelay) {
      bool moved = true;
      if (_minimumOffsetForAfterImage > 0) {
        const engine::Vector3 now = Where()->position();
        engine::Vector3 d = _lastPosition - now;
        // Stored whether or not the test passes, so slow drift does not add up over several
        // intervals into a snapshot.
        _lastPosition = now;
        if (_ignoreYForMinimumOffset) d.y = 0;
        // Compares squares to avoid a root: a threshold of 0.1 passes from a squared length of
        // 0.01.
        moved = d.sqrMagnitude() >= _minimumOffsetForAfterImage * _minimumOffsetForAfterImage;
      }
      if (moved) {
        // Subtracting keeps the overshoot, so the average rate holds: 0.27 s gathered against a
        // delay of 0.25 s leaves 0.02 s for the next interval.
        _currentCacheDelay -= _cacheDelay;
        Cache();
      } else {
        // The next test comes a full interval later, so every test measures one interval's
        // movement and the threshold is a speed at any frame rate.
        _currentCacheDelay = 0;
      }
    }
  }
  // Runs even when snapshots are switched off, so ghosts already placed still fade out. A ghost
  // made above is aged in the same frame.
  UpdateCacheData();
}

void SkinnedMeshRendererAfterImageController::Cache() {
  if (!_prefab) {
    engine::Log::Error(
        "SkinnedMeshRendererAfterImageController - no ghost template on \"" + name() + "\"; no snapshot",
        this);
    return;
  }
  engine::Transform* where = Where();
  engine::GameObject* ghost = engine::Instantiate(_prefab.get(), where->position(), where->rotation());
  if (!ghost) return;
  auto* instance = ghost->GetComponent<SkinnedMeshRendererAfterImageInstanceController>();
  if (!instance) {
    engine::Log::Error("SkinnedMeshRendererAfterImageController - ghost template \"" + _prefab->name() +
                           "\" has no SkinnedMeshRendererAfterImageInstanceController; no snapshot",
                       this);
    // Without the instance component the copy could not enter the list, and nothing would ever
    // remove it.
    engine::DestroyImmediate(ghost);
    return;
  }
  instance->Setup(_afterImageMaterial.get(), _cacheAnimator.get());
  _cacheDataList.push_back(
      CacheData{0, engine::Ref<SkinnedMeshRendererAfterImageInstanceController>(instance)});
}

void SkinnedMeshRendererAfterImageController::UpdateCacheData() {
  const float dt = Delta();
  // Walks backwards because erasing shifts only later entries, which have already been handled.
  for (std::size_t i = _cacheDataList.size(); i-- > 0;) {
    CacheData& data = _cacheDataList[i];
    if (!data.InstanceController) {  // destroyed from outside
      _cacheDataList.erase(_cacheDataList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The object is destroyed before the erase, since data refers into the vector and is no longer
    // valid afterwards.
    if (data.UpdateTime(dt, _afterImageDuration)) {
      engine::Destroy(data.InstanceController->gameObject());
      _cacheDataList.erase(_cacheDataList.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      // A duration of 0 or less ends the ghost in the branch above, so this never divides by 0. At
      // 0.1 s of 0.5 s the fade is 0.2.
      data.InstanceController->UpdateMaterial(data.CurrentDuration / _afterImageDuration);
    }
  }
}

// Ghosts are separate objects, and with this component gone nothing would age or remove them.
void SkinnedMeshRendererAfterImageController::OnDestroy() {
  for (const CacheData& data : _cacheDataList)
    if (data.InstanceController) engine::Destroy(data.InstanceController->gameObject());
  _cacheDataList.clear();
}

ENGINE_REGISTER_TYPE(SkinnedMeshRendererAfterImageController) {
  using T = SkinnedMeshRendererAfterImageController;
  type.Base<engine::Behaviour>();
  type.Field("_canCache", &T::_canCache);
  type.Field("_autoCache", &T::_autoCache);
  type.Field("_cacheDelay", &T::_cacheDelay);
  type.Field("_useUnscaledTime", &T::_useUnscaledTime);
  type.Field("_afterImageMaterial", &T::_afterImageMaterial);
  type.Field("_afterImageDuration", &T::_afterImageDuration);
  type.Field("_minimumOffsetForAfterImage", &T::_minimumOffsetForAfterImage);
  type.Field("_ignoreYForMinimumOffset", &T::_ignoreYForMinimumOffset);
  type.Field("_cacheAnimator", &T::_cacheAnimator);
  type.Field("_cacheTransform", &T::_cacheTransform);
  type.Field("_prefab", &T::_prefab);
  type.Method("Cache", &T::Cache);
}
