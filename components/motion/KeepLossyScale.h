// Holds a transform's world scale against its parent's scale.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

/// Late in every frame, when the parent's world scale changed since the last look, the local scale
/// becomes `LossyScaleToKeep` divided by it per axis. An axis on which the parent's scale is 0 keeps
/// its local scale; a root counts as under a parent of scale (1, 1, 1).
class KeepLossyScale : public engine::Behaviour {
 public:
  /// The transform held (its own when first placed).
  engine::Ref<engine::Transform> Transform;
  /// The world scale kept.
  engine::Vector3 LossyScaleToKeep = engine::Vector3::one();

  /// `Transform` := its own transform.
  void Reset();
  /// Recomputes the local scale when the parent's world scale changed.
  void LateUpdate() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The parent's world scale at the last change.
  engine::Vector3 _lastLossyScale;
};
