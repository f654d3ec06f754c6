// Makes chosen materials flash a danger colour each time a life is lost.
#pragma once

#include <vector>

#include "components/colour/ExtraBlinkSet.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Material;
}

/// The flash runs in scaled time ("BlinkingCRT"); a life lost during a flash restarts it.
class ColorRuntimeBridgeLives : public engine::Behaviour {
 public:
  /// The cached bridge while it lives, else the first one in the loaded scenes; none is created.
  static engine::Ref<ColorRuntimeBridgeLives> Instance();

  /// Seconds of scaled time of one flash.
  float BlinkingDuration = 0.25f;
  /// Materials with their flash gradients.
  std::vector<ExtraBlinkSet> ExtraBlinkSetList;

  /// Stops a running flash and starts a new one from t = 0.
  void StartBlinking();
  /// Every set at t = 1 (the OK colours).
  void ResetBlinkingColor();
  /// Appends a set for `material`: `dangerColor` at 0.85, `okColor` at 1, opaque.
  void AddExtraBlinkSet(engine::Material* material, engine::Color dangerColor, engine::Color okColor);
  /// Flashes.
  void OnLifeLost(int newLives);

  /// Without a `LivesController` does nothing; otherwise shows the OK colours and follows lost lives.
  void Start() override;

 private:
  engine::Routine BlinkingCRT();
  void ApplyAll(float t);
};
