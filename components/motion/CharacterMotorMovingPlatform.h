// The settings and state record of a character motor's moving-platform handling.
#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"

/// How a character keeps a platform's motion when it jumps off.
enum class MovementTransferOnJump {
  None = 0,           ///< The platform's motion is dropped.
  InitTransfer = 1,   ///< The platform's velocity is added once at the jump.
  PermaTransfer = 2,  ///< The platform's velocity is kept during the jump.
  PermaLocked = 3,    ///< The character keeps moving with the platform during the jump.
};

/// Plain record a character motor keeps for the platform it stands on; nothing in the framework reads it.
struct CharacterMotorMovingPlatform {
  /// Platform handling on or off.
  bool Enabled = true;
  /// What happens to the platform's motion at a jump.
  MovementTransferOnJump MovementTransfer = MovementTransferOnJump::PermaTransfer;
  /// The platform touched in the last move.
  engine::Ref<engine::Transform> HitPlatform;
  /// The platform stood on.
  engine::Ref<engine::Transform> ActivePlatform;
  /// The contact point in the platform's local space.
  engine::Vector3 ActiveLocalPoint;
  /// The contact point in world space.
  engine::Vector3 ActiveGlobalPoint;
  /// The character's rotation in the platform's local space.
  engine::Quaternion ActiveLocalRotation = engine::Quaternion::identity();
  /// The character's world rotation.
  engine::Quaternion ActiveGlobalRotation = engine::Quaternion::identity();
  /// The platform's local-to-world matrix at the last move.
  engine::Matrix4x4 LastMatrix;
  /// The platform's velocity, world units per second.
  engine::Vector3 PlatformVelocity;
  /// True when the platform changed in the last move.
  bool NewPlatform = false;
};

ENGINE_ENUM_NAME(MovementTransferOnJump, "MovementTransferOnJump")
