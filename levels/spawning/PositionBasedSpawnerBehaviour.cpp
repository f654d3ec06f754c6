// The axis fill: initial stretch, the band ahead of the target and the bounded fill loop.
#include "levels/spawning/PositionBasedSpawnerBehaviour.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Templates.h"

namespace {
// Scatters randomly chosen templates along an axis and keeps the filled stretch ahead of a target.
// `LastAxisPosition` ties the steps together: set-up zeroes it, `Spawn` places one object beyond
// it and moves it on, and `FillTo` repeats that until the requested reach is met. Set-up asks for
// a fixed reach, while each update asks for the target's axis distance plus a margin. Spawned
// objects are gathered in `InstanceList`, which tear-down destroys and empties.
float Draw(engine::Vector2 r) { return engine::Random::Range(r.x, r.y); }
float Draw(float a, float b) { return engine::Random::Range(a, b); }
}  // namespace

void PositionBasedSpawnerBehaviour::Setup() {
  if (TargetPositionAxisMultiplier == engine::Vector3::zero()) {
    engine::Log::Error(
        "PositionBasedSpawnerBehaviour: TargetPositionAxisMultiplier is zero; nothing will spawn", this);
    return;
  }
  if (PrefabList.empty()) {
    engine::Log::Error("PositionBasedSpawnerBehaviour: PrefabList is empty; nothing will spawn", this);
    return;
  }
  // The base set-up runs only after both checks, so a refused spawner does not go through it.
  GameplayBehaviourBaseUpdateable::Setup();
  // Starting again from zero makes a repeated set-up fill from `Offset` once more.
  LastAxisPosition = 0.0f;
  if (InitialSpawnDistance > 0.0f) {
    // This first spawn happens outside `FillTo` and so does not count towards its limit.
    if (!Spawn()) return;
    FillTo(InitialSpawnDistance);
  }
}

void PositionBasedSpawnerBehaviour::FillTo(float reach) {
  int spawns = 0;
  while (reach > LastAxisPosition) {
    // The test comes before the spawn, so exactly `kMaxSpawnsPerFill` are made before the error.
    // `LastAxisPosition` keeps its progress, and the next update carries on from there.
    if (spawns++ >= kMaxSpawnsPerFill) {
      engine::Log::Error("PositionBasedSpawnerBehaviour: stopped a fill after 10000 spawns in one call",
                         this);
      return;
    }
    if (!Spawn()) return;
  }
}

void PositionBasedSpawnerBehaviour::CustomUpdate() {
  if (!TargetTransform) return;
  const engine::Vector3 p = engine::Vector3::Scale(TargetTransform->position(), TargetPositionAxisMultiplier);
  // With the default axis, a target at z = 30 and a margin of 50 ask for a reach of 80. Nothing
  // spawns while `LastAxisPosition` is already 80 or more.
  FillTo(p.magnitude() + ForwardSpawnDistance);
}

bool PositionBasedSpawnerBehaviour::Spawn() {
  // Both ends must be positive, or the gap could be zero and a fill would not advance. The
  // correction is written to the field itself and so stays after the call.
  if (AxisOffsetRange.x <= 0.0f) AxisOffsetRange.x = 1.0f;
  if (AxisOffsetRange.y <= 0.0f) AxisOffsetRange.y = 1.0f;
  if (PrefabList.empty()) return false;
  const engine::Vector3 position = Offset + TargetPositionAxisMultiplier * LastAxisPosition +
                                   TargetPositionAxisMultiplier * Draw(AxisOffsetRange) +
                                   HorizontalVector * Draw(HorizontalRange) +
                                   VerticalVector * Draw(VerticalRange);
  const float rx = Draw(RotationRangeMin.x, RotationRangeMax.x);
  const float ry = Draw(RotationRangeMin.y, RotationRangeMax.y);
  const float rz = Draw(RotationRangeMin.z, RotationRangeMax.z);
  // The upper bound must be exclusive here, because an index equal to the size would be past the
  // end.
  const int index = engine::Random::Range(0, static_cast<int>(PrefabList.size()));
  engine::GameObject* original = PrefabList[static_cast<std::size_t>(index)].get();
  // `Offset` is taken out so that progress counts from zero. With the default axis, the sideways
  // parts are multiplied by 0 and drop out: from 0, a gap of 7 gives 7, and a following gap of 6
  // gives 13.
  const float next = engine::Vector3::Scale(position - Offset, TargetPositionAxisMultiplier).magnitude();
  if (!original) {
    engine::Log::Error("PositionBasedSpawnerBehaviour: a PrefabList entry is missing", this);
    LastAxisPosition = next;  // the band still advances, so a fill ends
    return true;
  }
  engine::GameObject* go =
      engine::Instantiate(original, position, engine::Quaternion::Euler(rx, ry, rz), transform());
  const float sx = Draw(ScaleRangeMin.x, ScaleRangeMax.x);
  const float sy = Draw(ScaleRangeMin.y, ScaleRangeMax.y);
  const float sz = Draw(ScaleRangeMin.z, ScaleRangeMax.z);
  if (go) {
    go->transform()->set_localScale({sx, sy, sz});
    InstanceList.emplace_back(go);
  }
  LastAxisPosition = next;
  return true;
}

void PositionBasedSpawnerBehaviour::Unsetup(bool isQuittingGameplay) {
  GameplayBehaviourBaseUpdateable::Unsetup(isQuittingGameplay);
  for (const engine::Ref<engine::GameObject>& go : InstanceList) {
    if (!go) continue;
    // Outside play the objects are removed at once rather than through the play-time `Destroy`.
    if (engine::Application::isPlaying())
      engine::Destroy(go);
    else
      engine::DestroyImmediate(go.get());
  }
  InstanceList.clear();
}

ENGINE_REGISTER_TYPE(PositionBasedSpawnerBehaviour) {
  using C = PositionBasedSpawnerBehaviour;
  type.Base<GameplayBehaviourBaseUpdateable>();
  type.Field("TargetPositionAxisMultiplier", &C::TargetPositionAxisMultiplier);
  type.Field("HorizontalVector", &C::HorizontalVector);
  type.Field("VerticalVector", &C::VerticalVector);
  type.Field("Offset", &C::Offset);
  type.Field("InitialSpawnDistance", &C::InitialSpawnDistance);
  type.Field("ForwardSpawnDistance", &C::ForwardSpawnDistance);
  type.Field("AxisOffsetRange", &C::AxisOffsetRange);
  type.Field("HorizontalRange", &C::HorizontalRange);
  type.Field("VerticalRange", &C::VerticalRange);
  type.Field("ScaleRangeMin", &C::ScaleRangeMin);
  type.Field("ScaleRangeMax", &C::ScaleRangeMax);
  type.Field("RotationRangeMin", &C::RotationRangeMin);
  type.Field("RotationRangeMax", &C::RotationRangeMax);
  type.Field("PrefabList", &C::PrefabList);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("LastAxisPosition", &C::LastAxisPosition);
  type.Field("InstanceList", &C::InstanceList);
  type.Method("Spawn", &C::Spawn);
}
