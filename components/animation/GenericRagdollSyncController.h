// Copies one ragdoll's pose onto a mirrored twin, body by body, every physics step.
#pragma once

#include <vector>

#include "components/animation/GenericRagdoll.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// Mirrors `MyRagdoll` onto the twin of `OtherSync` while syncing.
class GenericRagdollSyncController : public engine::Behaviour {
 public:
  /// The ragdoll copied from.
  engine::Ref<GenericRagdoll> MyRagdoll;
  /// The transform whose x scale the twin mirrors.
  engine::Ref<engine::Transform> ScaleTransform;
  /// The twin's controller.
  engine::Ref<GenericRagdollSyncController> OtherSync;
  /// Own body transforms, paired by index with `OtherTransformsList`.
  std::vector<engine::Ref<engine::Transform>> MyTransformsList;
  /// The twin's body transforms.
  std::vector<engine::Ref<engine::Transform>> OtherTransformsList;
  /// True while copying.
  bool IsSyncing = false;

  /// Starts or stops copying; rebuilds the pairs and, a frame later, makes the twin a mirrored puppet.
  void SetIsSyncing(bool value);
  /// Copies each pair's local rotation, then local position.
  void FixedUpdate() override;
  /// Finds the ragdoll among the children and its root's parent as the scale transform.
  void Reset();

 private:
  engine::Routine CRT();
};
