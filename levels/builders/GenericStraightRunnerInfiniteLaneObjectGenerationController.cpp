// The endless object line past the finish line.
#include "levels/builders/GenericStraightRunnerInfiniteLaneObjectGenerationController.h"

#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "levels/builders/GenericStraightRunnerLevelController.h"

// Keeps a line of objects laid ahead of a moving source. `_lastPickupZPosition` is the shared
// cursor: enabling sets it behind the finish line, or leaves its stored value when there is none,
// and `Update` moves it forward with each object. A frame in which the cursor is far enough ahead
// does nothing, so old objects are removed just in frames where the line has fallen short, before
// new ones are laid.
void GenericStraightRunnerInfiniteLaneObjectGenerationController::OnEnable() {
  auto* level = engine::FindObjectOfType<GenericStraightRunnerLevelController>();
  if (!level || !level->FinishLineTransform) {
    engine::Log::Warning(
        "Infinite Lane Objects - no lane level controller with a finish line in the scene; the line starts "
        "at z " +
            engine::FormatNumber(_lastPickupZPosition),
        this);
    return;
  }
  _lastPickupZPosition =
      level->FinishLineTransform->position().z + _offsetFromFinishLinePositionToFirstObject;
}

void GenericStraightRunnerInfiniteLaneObjectGenerationController::Update() {
  if (!_sourceTransform) return;
  const float sourceZ = _sourceTransform->position().z;
  if (!(_lastPickupZPosition < sourceZ + _forwardOffset)) return;

  // Runs from the back, so erasing an entry does not shift those still to be visited. Empty
  // references are erased too.
  for (std::size_t i = _instanceList.size(); i-- > 0;) {
    const engine::Ref<engine::Transform>& instance = _instanceList[i];
    // With the source at z 100 and an offset of -10, an object at 89 goes and one at 90 stays.
    if (instance && !(instance->position().z < sourceZ + _despawnInstancesZOffset)) continue;
    if (instance) engine::Destroy(instance->gameObject());
    _instanceList.erase(_instanceList.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Designer values that would never advance the line, or leave nothing to lay, stop it here.
  const float step = _objectPrefabLength + _offsetBetweenObjects;
  if (!_objectPrefab || _laneCount < 1 || !(step > 0.0f)) {
    if (!_warned)
      engine::Log::Warning(
          "Infinite Lane Objects - needs an _objectPrefab, _laneCount of 1 or more and _objectPrefabLength + "
          "_offsetBetweenObjects above 0; nothing is laid",
          this);
    _warned = true;
    return;
  }
  // With length 5, gap 5, the source at 60 and a forward offset of 50, a cursor at 105 is short of
  // 110: one object goes to z 110, the cursor moves to 115 and the loop ends.
  while (_lastPickupZPosition < sourceZ + _forwardOffset) {
    const int lane = engine::Random::Range(0, _laneCount);
    // Centres the lanes on x = 0: three lanes 2 apart lie at -2, 0 and 2, two lanes at -1 and 1.
    const float x = _laneSpacing * (static_cast<float>(lane) - static_cast<float>(_laneCount - 1) / 2.0f);
    engine::GameObject* instance = engine::Instantiate(
        _objectPrefab.get(), engine::Vector3(x, 0.0f, _lastPickupZPosition + _offsetBetweenObjects),
        engine::Quaternion::identity(), _myTransform.get());
    if (instance) _instanceList.emplace_back(instance->transform());
    // Advances even when no instance was made, since the loop would not end otherwise.
    _lastPickupZPosition += step;
  }
}

ENGINE_REGISTER_TYPE(GenericStraightRunnerInfiniteLaneObjectGenerationController) {
  using C = GenericStraightRunnerInfiniteLaneObjectGenerationController;
  type.Base<engine::Behaviour>();
  type.Field("_myTransform", &C::_myTransform);
  type.Field("_sourceTransform", &C::_sourceTransform);
  type.Field("_forwardOffset", &C::_forwardOffset);
  type.Field("_offsetFromFinishLinePositionToFirstObject", &C::_offsetFromFinishLinePositionToFirstObject);
  type.Field("_offsetBetweenObjects", &C::_offsetBetweenObjects);
  type.Field("_laneCount", &C::_laneCount);
  type.Field("_laneSpacing", &C::_laneSpacing);
  type.Field("_objectPrefab", &C::_objectPrefab);
  type.Field("_objectPrefabLength", &C::_objectPrefabLength);
  type.Field("_despawnInstancesZOffset", &C::_despawnInstancesZOffset);
  type.Field("_lastPickupZPosition", &C::_lastPickupZPosition);
  type.Field("_instanceList", &C::_instanceList);
}
