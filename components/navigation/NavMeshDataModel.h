// The holder of a level's baked navigation data, placed on a level template or in the scene.
#pragma once

#include "engine/nav/NavMeshData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Carries the navigation data `NavMeshSurfaceGameplayBehaviour` adds at set-up.
class NavMeshDataModel : public engine::Behaviour {
 public:
  /// The baked data asset.
  engine::Ref<engine::NavMeshData> NavMeshData;
};
