// Tells whether every watched rigid body has come to rest, checked every physics step.
#pragma once

#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class RigidbodySleepTracker;

/// Scene-wide rest detector over the registered `RigidbodySleepTracker`s.
class RigidbodySleepTrackerManager : public engine::Behaviour {
 public:
  /// The cached manager while it lives, else the first one found in the loaded scenes (empty when none).
  static engine::Ref<RigidbodySleepTrackerManager> Instance();

  /// Speed above which a body is awake, m/s (strictly greater).
  float VelocityThreshold = 0.1f;
  /// Angular speed above which a body is awake, rad/s (strictly greater).
  float AngularVelocityThreshold = 0.1f;
  /// Raised with the new value whenever `AllSleep` changes.
  SafeEvent<bool> OnAllSleepChanged;
  /// True while no watched body is above a threshold (an empty list counts as asleep).
  bool AllSleep = true;
  /// The watched bodies in registration order.
  std::vector<engine::Ref<RigidbodySleepTracker>> TrackerList;

  /// Adds a tracker, then checks.
  void AddTracker(RigidbodySleepTracker* tracker);
  /// Removes a tracker, then checks.
  void RemoveTracker(RigidbodySleepTracker* tracker);
  /// Recomputes `AllSleep` and raises `OnAllSleepChanged` when it changed (skipped once quitting).
  void CheckSleep();
  /// `CheckSleep()` every physics step.
  void FixedUpdate() override { CheckSleep(); }
  /// Marks the quit.
  void OnApplicationQuit() override { _isQuitting = true; }

  /// True once the application quits.
  bool _isQuitting = false;
};
