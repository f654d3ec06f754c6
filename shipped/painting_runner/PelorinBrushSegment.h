// One brush of the painting runner's stack: its colour, trail, animations and its own contacts
// with obstacles and pickups.
#pragma once

#include <functional>

#include "core/events/OstrelEvents.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "shipped/painting_runner/ColorTypeEnum.h"
#include "shipped/painting_runner/PelorinEvents.h"

namespace engine {
class Collider;
class MeshRenderer;
class SkinnedMeshRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine
class ParticleSystemEmit;
class PelorinPlayerPickupController;

/// An instance of the stack's brush template. Its root's children but the last are models, one
/// chosen at random when it wakes; the chosen model's first child carries the trail and renderer.
class PelorinBrushSegment : public engine::Behaviour {
 public:
  /// Position in the stack.
  int SegmentIndex = 0;
  /// The brush's root.
  engine::Ref<engine::Transform> MyTransform;
  engine::Ref<engine::TrailRenderer> _myTrail;
  engine::Ref<engine::MeshRenderer> _myMeshRenderer;
  engine::Ref<engine::SkinnedMeshRenderer> _mySkinnedMeshRenderer;
  /// The model is a skinned mesh.
  bool _useSkinnedRend = false;
  /// Keep the brush turned to (0, 180, 0).
  bool _holdForwardRotation = true;
  /// A removed brush shrinks and is destroyed, rather than being left behind.
  bool _destroyOnRemove = false;
  engine::AnimationCurvePtr ScaleUpCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurvePtr ScaleDownCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurvePtr MoveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurvePtr ShootCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float _scaleDuration = 0.5f;
  float _moveDuration = 0.5f;
  float _shootDuration = 0.5f;
  float _endRotateDuration = 0.2f;
  /// Taken by an obstacle: no more moves or contacts.
  bool _isDestroyed = false;
  /// Has hit the picture.
  bool WasHit = false;
  /// Shot: no more forward hold.
  bool _isShooting = false;
  engine::Ref<PelorinPlayerPickupController> _playerPickupController;
  engine::Color _brushColor = engine::Color::white();
  ColorTypeEnum ColorType = ColorTypeEnum::Blue;
  engine::Vector3 _initScale{1, 1, 1};
  engine::RoutineHandle moveCRT;
  engine::Ref<engine::Transform> _randomBrushModelTransform;
  /// Raised with `SegmentIndex` after an obstacle took the brush.
  OstrelEventInt OnObstacleHit;
  /// Raised with the pickup after this brush collected it.
  OstrelEventPickup OnPickup;

  engine::Color BrushColor() const { return _brushColor; }

  /// Remembers its scale, shrinks to zero and picks its model.
  void Awake() override;
  /// Colours the brush, starts its growth and turns it.
  void SetSegment(PelorinPlayerPickupController* stack, engine::Color color, ColorTypeEnum type,
                  bool instantScaleUp, int segIndex, bool isBrush);
  void SetSegmentIndex(int index) { SegmentIndex = index; }
  /// Trail sorting order.
  void SetTrailIndex(int index);
  /// Animates to the local (x, z), keeping its y.
  void MoveSegmentToNewPositionNew(float posX, float posZ);
  /// Shrinks away or stays behind at its place (by `_destroyOnRemove`).
  void RemoveSegment();
  /// Lifts, turns and flies to the world point.
  void ShootTowards(engine::Vector3 point);
  /// Punch animation with splashes; `onAnimationEndAction` 2 s later.
  void PlayStrokeAnimation(ParticleSystemEmit* splashEmit, std::function<void()> onAnimationEndAction);

  engine::Routine GrowSegmentCRT(bool instantScaleUp);
  engine::Routine MoveToNewPosition(float posX, float posZ);
  engine::Routine RemoveSegmentCRT();
  engine::Routine ShootCRT(engine::Vector3 point);
  engine::Routine PlayAnimationCRT(engine::Ref<ParticleSystemEmit> splashEmit,
                                   std::function<void()> onAnimationEndAction);
  engine::Routine PlayVFX(engine::Ref<ParticleSystemEmit> splashEmit);

  /// Forward hold.
  void LateUpdate() override;
  /// Obstacles take the brush; pickups add one.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::RoutineHandle _growCRT;
};
