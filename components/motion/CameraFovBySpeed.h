// Widens a camera's vertical field of view with the speed of an entity.
#pragma once

#include "components/motion/FovSpeedEntityMono.h"
#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

/// Between `Setup` and `Unsetup`, every physics step aims the field of view between `DefaultFov`
/// and `MaxFov` by where the entity's speed lies between `StartFovSpeed` and `MaxFovSpeed`, and
/// approaches that aim at `FovLerpSpeed` per second. A missing camera or entity skips the step.
class CameraFovBySpeed : public GameplayBehaviourBase {
 public:
  /// Camera whose vertical field of view is driven (the camera manager's when empty at enable).
  engine::Ref<engine::Camera> FovCamera;
  /// Field of view at and below the start speed, degrees.
  float DefaultFov = 60.0f;
  /// Field of view at and above the maximum speed, degrees.
  float MaxFov = 75.0f;
  /// The current aim, degrees.
  float TargetFov = 60.0f;
  /// Approach rate per second (factor delta time × this, clamped to [0, 1]).
  float FovLerpSpeed = 5.0f;
  /// Speed where widening begins (taken from the entity when enabled).
  float StartFovSpeed = 1.0f;
  /// Speed of full widening (taken from the entity when enabled); equal to the start speed it is
  /// a step at that speed.
  float MaxFovSpeed = 10.0f;
  /// The speed source.
  engine::Ref<FovSpeedEntityMono> FovSpeedEntity;
  /// True between `Setup` and `Unsetup`.
  bool CanUpdate = false;

  /// Updating on; aim and camera to `DefaultFov` at once.
  void Setup() override;
  /// Updating off; aim and camera to `DefaultFov` at once.
  void Unsetup(bool isQuittingGameplay) override;
  /// One field-of-view step.
  void UpdateFov();

  /// Takes the speeds from the entity, the camera from the camera manager when empty, and resets the aim.
  void OnEnable() override;
  /// `UpdateFov` while `CanUpdate`.
  void FixedUpdate() override;

 private:
  void ResetFov();
  bool _warnedSpeeds = false;
};
