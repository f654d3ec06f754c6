// Puts its own object onto another transform's world position and rotation late in every frame.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Late in every frame: own world position and rotation := `_transform`'s (nothing while it is missing).
class CopyTransformPositionAndRotation : public engine::Behaviour {
 public:
  /// The transform copied.
  engine::Ref<engine::Transform> _transform;

  /// Copies.
  void LateUpdate() override;
};
