// The painting runner's player: the run state machine, tilt by the steering input, the brush
// shooting at the throwing end and the camera zoom-out there.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
class PelorinGenericStraightRunnerMovementController;
class PelorinMPAreaController;
class PelorinPlayerPickupController;

/// On the player template; set up by the logic controller each level.
class PelorinPlayerMainController : public engine::Behaviour {
 public:
  /// Run states.
  enum class GameStateType : int {
    Running = 0,
    Lose = 1,
    MovingToEndMP = 2,
    EndMP = 3,
    ThrowEnd = 4,
    Win = 5
  };

  engine::Ref<engine::Transform> _targetFollowTransform;
  engine::Ref<engine::Transform> _rotYTransform;
  engine::Ref<engine::Transform> _rollerRoot;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<PelorinGenericStraightRunnerMovementController> _movementController;
  engine::Ref<PelorinPlayerPickupController> _pickupController;
  int _startingSegmentNumber = 1;
  bool _useRotation = true;
  bool _rotatesInstantly = true;
  bool _useBrushAsPlayerSegment = true;
  bool _canSwerveAfterFinish = true;
  /// Lateral range with no brush.
  engine::Vector2 _maxMoveRange{-4.2f, 4.2f};
  /// Lateral range with 10 or more brushes.
  engine::Vector2 _minMoveRange{-3.0f, 3.4f};
  /// Layers of the picture panel hit by the shooting ray.
  engine::LayerMask picturePanelMask;
  engine::AnimationCurvePtr MoveCameraCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float _rotationSpeed = 250.0f;
  float _rotationAddMultiplier = 250.0f;
  float _rotationToZeroSpeed = 10.0f;
  float _deltaMinValueToMove = 0.007f;
  engine::Vector2 _rotationYMaxClampValues{-60.0f, 60.0f};
  float _finalPositionZ = 0.0f;
  engine::Ref<PelorinMPAreaController> _MPAreaController;
  GameStateType _currentGameState = GameStateType::Running;
  float _startX = 0.0f;
  float _xMoveDelta = 0.0f;
  float _rotYValue = 0.0f;
  bool _endAreaIsDragging = false;
  bool _wasTapCalled = false;
  engine::Vector3 _endAreaShootPosition{0, 0, 0};
  engine::RoutineHandle _shootBrushesCRT;
  engine::WiredEvent<> OnReachTrackEnd;
  engine::WiredEvent<> OnWin;
  engine::WiredEvent<> OnDie;
  engine::WiredEvent<> OnReachMultiplerEnd;
  /// The new state each time the state is set.
  SafeEvent<GameStateType> OnCurrentGameStateChanged;
  /// The first hold at the throwing end.
  SafeEvent<> OnEndFirstTapExecuted;

  engine::Transform* TargetFollowTransform() const { return _targetFollowTransform.get(); }
  GameStateType CurrentGameState() const { return _currentGameState; }

  void Setup();
  /// Steering by a fraction of the screen width.
  void Move(float x);
  void ResetMoveDelta();
  void SetMovementRange(int segAmount);
  void EndAreaDragStarted(engine::Vector3 position);
  void EndAreaDragPositionChange(engine::Vector3 position);
  void EndAreaDragStopped();
  void Win();
  void Die();
  void Stop();
  engine::Routine ZoomCameraOut();
  engine::Routine ShootBrushes();

  /// The run state machine.
  void Update() override;

 private:
  void SetState(GameStateType state);
  void Tilt(float dt);
  bool CanSwerve() const;
  /// A shooting routine has been started since the finger went down (it stays held once finished).
  bool _shootHeld = false;
};

ENGINE_ENUM_NAME(PelorinPlayerMainController::GameStateType, "PelorinPlayerMainController.GameStateType")
