// A one-shot wave over a set of objects: each is displaced and spun along curves in turn, ordered by its
// position along a direction.
#pragma once

#include <utility>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// `StartAnimation()` runs the routine "AnimationCRT": after `AnimationPreDelay`, target i starts
/// p_i · `PositionBasedOffset` − p_0 · `PositionBasedOffset` seconds after the first and plays for
/// `AnimationDuration`; at the end every target is put back at its start position (rotations stay).
class DirectionalWaveAnimationController : public GameplayBehaviourBase {
 public:
  /// Seconds to wait before the wave; none when 0 or less.
  float AnimationPreDelay = 0.25f;
  /// Seconds of one object's animation; 0 or less plays no wave (with a warning).
  float AnimationDuration = 1.0f;
  /// Position factor over the object's normalised time (empty: no displacement).
  engine::AnimationCurvePtr AnimationCurvePosition = engine::AnimationCurve::Create();
  /// Seconds of delay per unit of world position, per axis.
  engine::Vector3 PositionBasedOffset{0.25f, 0.0f, 0.25f};
  /// World displacement at curve value 1.
  engine::Vector3 AnimationPositionOffset{0.0f, 1.0f, 0.0f};
  /// Also spins the objects.
  bool UseAnimationCurveRotation = true;
  /// Rotation factor over the object's normalised time (empty: no turn).
  engine::AnimationCurvePtr AnimationCurveRotation = engine::AnimationCurve::Create();
  /// Degrees at curve value 1.
  float AnimationCurveRotationAmplitude = 720.0f;
  /// Euler-angle weights of the spin.
  engine::Vector3 AnimationCurveRotationDirection{1.0f, 0.0f, 0.0f};
  /// The objects of the wave, in order; the first one sets the delay origin. Empty entries are skipped.
  std::vector<engine::Ref<engine::Transform>> TargetTransforms;

  /// Designer command: starts a wave. During a running wave the targets first go back to the positions
  /// that wave found, and one wave starts again from there (never a second one taking displaced
  /// positions as rest).
  void StartAnimation();
  /// Nothing to prepare.
  void Setup() override {}
  /// Stops every running wave; the objects stay where they are.
  void Unsetup(bool isQuittingGameplay) override;

 private:
  engine::Routine AnimationCRT();
  // Puts the targets of the running wave back at their remembered positions and forgets them.
  void PutBack();
  // The running wave's targets and the positions it found.
  std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> _rest;
};
