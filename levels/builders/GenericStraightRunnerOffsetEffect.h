// Nudges a part of a placed lane object sideways, away from the lane centre it stands on.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "levels/builders/IStraightRunnerObjectSetupable.h"

/// On a lane template: when the builder places it, `_transform` moves by `_offset` along its
/// world right vector on the right side (x ≥ 0) and against it on the left side (x < 0).
class GenericStraightRunnerOffsetEffect : public engine::Behaviour, public IStraightRunnerObjectSetupable {
 public:
  /// The transform moved (set by the designer); nothing moves when empty.
  engine::Ref<engine::Transform> _transform;

  /// Moves `_transform`'s local position by ±`_offset` times its world right vector; the lane
  /// arguments are not used.
  void Setup(float x, int laneIndex, int laneCount) override;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// World units of the nudge.
  float _offset = 0.2f;
};
