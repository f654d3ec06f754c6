// Sets the colours of a trail renderer: a fading single colour or a start and an end colour.
#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/TrailRenderer.h"

/// Colours a trail; game code calls it when a ball or piece changes colour.
class SetTrailColor : public engine::Behaviour {
 public:
  /// The trail (taken from the own object when the component is first placed).
  engine::Ref<engine::TrailRenderer> Trail;

  /// Fills `Trail` from the own object.
  void Reset();
  /// The trail starts at `c` and ends at `c` with alpha 0.
  void SetColorFade(engine::Color c);
  /// The trail starts at `startColor` and ends at `endColor`.
  void SetColor(engine::Color startColor, engine::Color endColor);
};
