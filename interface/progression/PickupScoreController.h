// The collector's pickup score: touched scoring objects send score pop-ups from the touch point
// to the score counter, each adding its points when it arrives.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Collider;
}
class FloatingText;

/// The pop-ups fly to the interface element registered as "ScoreFloatingTextRoot". Their adds
/// bypass `ScoreManager.IsScoringAllowed` and raise no positioned event; a pop-up already flying
/// still adds when the controller is gone. Points whose pop-ups cannot be made (no `FloatingTextUI`,
/// no registered root, no camera or reference for the start) are logged once and added at once.
class PickupScoreController : public engine::Behaviour {
 public:
  /// Parent of the pop-ups (an overlay canvas, screen pixels).
  engine::Ref<engine::RectTransform> PickupTweenTargetTransform;
  /// The pop-up (holds a `FloatingText`).
  engine::Ref<engine::GameObject> PickupPrefab;
  /// Seconds of scaled time over which a stream of one-point pop-ups is spread.
  float SpawnTime = 0.5f;
  /// One pop-up per point instead of one pop-up for the amount.
  bool UseSingleScorePickup = true;
  /// Start at the touched object's screen point.
  bool UseCollisionScreenPoint = false;
  /// Start reference when not using the touched object.
  engine::Ref<engine::Transform> SpawnReferenceTransform;
  /// React to its own trigger contacts.
  bool UseOnTriggerEnter = false;
  /// The reference's position is already a screen point.
  bool IsSpawnReferenceTransformScreenPoint = false;
  /// Added to the start point.
  engine::Vector3 FloatingTextStartOffset{};
  /// Added to the end point.
  engine::Vector3 FloatingTextEndOffset{};

  /// Scores the object `other` belongs to (nothing without a `PickupScoreComponent` on it or a parent).
  void ProcessCollider(engine::Collider* other);
  /// The routine that makes the pop-ups for `amount` points from `screenPos`.
  engine::Routine PickupCRT(engine::Vector3 screenPos, std::int32_t amount);
  /// A completion handler that removes itself from `floatingText.OnCompletedSafe`, then adds one point
  /// and shows the score.
  void OnCompletedAddSingleScore(engine::Ref<FloatingText> floatingText);

  /// With `UseOnTriggerEnter`, scores what it touches.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // Adds `amount` at once, display included (reported when there is no score manager).
  static void AddNow(std::int32_t amount);
};
