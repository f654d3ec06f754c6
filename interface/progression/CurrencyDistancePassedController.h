// Pays coins for each stretch of distance a tracked object travels.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class DistancePassedTriggerController;

/// One coin pop-up per distance step of `DistanceController`; subscribes when it starts and never
/// unsubscribes.
class CurrencyDistancePassedController : public engine::Behaviour {
 public:
  /// Coins paid per distance step.
  std::int32_t CurrencyAmountPerDistance = 1;
  /// Show the numbered pop-up (+1) also for a single coin.
  bool DisplayCurrencyAmountTextIfSingle = true;
  /// Source of the distance steps (the first among the object and its children by default).
  engine::Ref<DistancePassedTriggerController> DistanceController;
  /// Use `CustomCurrencySpawnOffset` instead of the visual controller's default source offset.
  bool UseCustomCurrencySpawnOffset = false;
  /// Screen offset of the pop-up's start, pixels.
  engine::Vector3 CustomCurrencySpawnOffset{};

  /// Pays one step from `worldSpacePosition`.
  void OnDistancePassed(engine::Vector3 worldSpacePosition);
  /// Finds the first distance controller among the object and its children, inactive ones included.
  void Reset();
  /// Subscribes to the distance steps (logged once when there is no distance controller).
  void Start() override;
};
