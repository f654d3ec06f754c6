// Raises an event for every whole distance a transform travels, the remainder carried over.
#pragma once

#include "core/events/OstrelEvents.h"
#include "core/events/SafeEvent.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"

/// Travelled-distance counter, measured each frame after the updates.
class DistancePassedTriggerController : public engine::Behaviour {
 public:
  /// True while distance is counted.
  bool CanTrack() const { return _canTrack; }
  /// A new value is stored and restarts the measurement from the target's present position; the same value
  /// does nothing.
  void set_CanTrack(bool value);

  /// The transform whose travel is counted.
  engine::Ref<engine::Transform> TargetTransform;
  /// The target's position at the last measurement (world space).
  engine::Vector3 _lastPosition;
  /// The distance of one event, world units; must be greater than 0 (otherwise nothing is raised).
  float TargetDistance = 2.0f;
  /// Distance counted since the last event, world units.
  float CurrentDistance = 0.0f;
  /// Per-axis weight of the displacement before its length is taken; 0 ignores that axis.
  engine::Vector3 DistanceAxisScale{1, 1, 1};
  /// Raised once per whole `TargetDistance`, with the target's world position.
  SafeEvent<engine::Vector3> OnDistancePassed;
  /// Raised right after every `OnDistancePassed`.
  engine::WiredEvent<> OnDistancePassedOstrelEvent;

  /// With `CanTrack`, takes the target's position as the starting point.
  void Start() override;
  /// Adds the frame's scaled displacement and raises the events for every whole distance.
  void LateUpdate() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The tracking switch as stored (registered field).
  bool _canTrack = true;
  bool _warnedDistance = false;
  bool _warnedTarget = false;
};
