// The lives of a level: a count refilled at each level start and lowered on each failure.
#pragma once

#include <cstdint>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Holds the count; not persisted. The events run inside the setter; listeners may set the count
/// again or end the level.
class LivesController : public engine::Behaviour {
 public:
  /// The cached controller while it lives, else the first one in the loaded scenes; none is created
  /// (may be empty).
  static engine::Ref<LivesController> Instance();

  /// Lives at the start of a level.
  std::int32_t InitialLives = 3;
  /// When false, `LoseALife` does nothing.
  bool CanLoseLives = true;
  /// (old count, new count) after every set.
  SafeEvent<int, int> OnLivesChanged;
  /// The new count, after a set that lowered it.
  SafeEvent<int> OnLifeLost;
  /// Lives left; 0 until the first level starts.
  std::int32_t CurrentLives = 0;

  /// `CurrentLives` equals `InitialLives`.
  bool HasAllLives() const { return CurrentLives == InitialLives; }
  /// Sets the count, raises `OnLivesChanged(old, value)`, then `OnLifeLost(value)` when it went down.
  void SetNewLives(std::int32_t value);
  /// One life less, only when `CanLoseLives` and at least one is left.
  void LoseALife();
  /// `SetNewLives(InitialLives)`.
  void ResetLives();
};
