// The evolution runner's win camera move and the loss desaturation: two gameplay behaviours that
// react to the spawned player's win and loss.
#pragma once

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

class FerrowakePlayerController;
class PostProcessGrayscale;

/// Swings the camera rig to a close-up pose at the win; listed after `FerrowakeMainController`.
class FerrowakeCameraController : public GameplayBehaviourBase {
 public:
  /// Its local rotation is animated.
  engine::Ref<engine::Transform> _rotationSource;
  /// Its local rotation is the end rotation.
  engine::Ref<engine::Transform> _rotationTarget;
  /// Its local position is animated.
  engine::Ref<engine::Transform> _positionSource;
  /// Its local position is the end position.
  engine::Ref<engine::Transform> _positionTarget;
  /// Duration of the move, seconds of scaled time.
  float _time = 1.0f;
  /// Elapsed fraction to blend factor.
  engine::AnimationCurvePtr _curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Start pose cached at `Setup`.
  engine::Vector3 _pos;
  engine::Quaternion _rot;

  /// Listens to the spawned player's win and caches the start pose.
  void Setup() override;
  /// Stops the move and restores the start pose.
  void Unsetup(bool isQuittingGameplay) override;

 private:
  engine::Routine MoveRoutine();
  engine::Ref<FerrowakePlayerController> _player;
  engine::ListenerId _listener = 0;
};

/// Fades the screen to grey at the loss; listed after `FerrowakeMainController`.
class FerrowakeSaturationController : public GameplayBehaviourBase {
 public:
  /// The full-screen saturation effect; found by type when not set.
  engine::Ref<PostProcessGrayscale> _grayscale;
  /// Saturation over the elapsed fraction.
  engine::AnimationCurvePtr _gameOverSaturationCurve =
      engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of scaled time.
  float _gameOverSaturationDuration = 1.0f;

  /// Finds the effect when not set.
  void OnEnable() override;
  /// Listens to the spawned player's loss.
  void Setup() override;
  /// Stops the fade and sets the saturation back to 1.
  void Unsetup(bool isQuittingGameplay) override;

 private:
  engine::Routine FadeRoutine();
  void SetSaturation(float value);
  engine::Ref<FerrowakePlayerController> _player;
  engine::ListenerId _listener = 0;
};
