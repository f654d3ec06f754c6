// Puts an interface element over a world object, as the main camera sees it.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/ui/RectTransform.h"

/// In the chosen phase of every frame the element's world position := the screen point of the
/// followed object (x, y in pixels, z its distance in front of the camera manager's camera).
/// Does nothing while a transform or the camera is missing.
class TransformFollowInScreenSpace : public engine::Behaviour {
 public:
  /// When the element moves.
  enum class FollowMode {
    Update = 0,       ///< Every frame.
    LateUpdate = 1,   ///< Late in every frame.
    FixedUpdate = 2,  ///< Every physics step.
  };

  /// The world object followed.
  engine::Ref<engine::Transform> TransformToFollow;
  /// The interface element moved (on a screen-space canvas).
  engine::Ref<engine::RectTransform> TransformScreenSpace;
  /// When the element moves.
  FollowMode CurrentFollowMode = FollowMode::Update;

  /// Follows in `FollowMode::Update`.
  void Update() override;
  /// Follows in `FollowMode::LateUpdate`.
  void LateUpdate() override;
  /// Follows in `FollowMode::FixedUpdate`.
  void FixedUpdate() override;

 private:
  void Follow();
};

ENGINE_ENUM_NAME(TransformFollowInScreenSpace::FollowMode, "TransformFollowInScreenSpace.FollowMode")
