// One zone of a score track along the world z axis.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// A zone starting at `StartTransform` with its score value.
class ManualScoreTrackChunk : public engine::Behaviour {
 public:
  /// Where the zone begins.
  engine::Ref<engine::Transform> StartTransform;
  /// Score value of the zone.
  float Value = 20.0f;
  /// Length of the zone before scaling, world units.
  float Size = 1.0f;

  /// `Size` × the z component of `StartTransform`'s world scale (0 without a start transform).
  float FinalSize() const;
};
