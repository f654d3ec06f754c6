// The marker that makes a scene bake its own navigation data: the geometry of the marked object
// and its descendants, baked when the object wakes and added while it is enabled.
#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Bakes the colliders and meshes under its object in world space at wake-up and adds the result while
/// enabled. A bake that fails logs one error naming the object and adds nothing.
class NavMeshSurface : public Behaviour {
 public:
  /// What the bake is made for.
  const NavMeshBuildSettings& settings() const { return settings_; }
  void set_settings(const NavMeshBuildSettings& value) { settings_ = value; }
  /// The baked data (null before waking or after a failed bake).
  NavMeshData* navMeshData() const { return data_.get(); }
  /// The instance added while enabled.
  NavMeshDataInstance instance() const { return instance_; }
  /// Bakes again from the geometry as it is now (re-adding the data when enabled); false when the bake fails.
  bool BuildNavMesh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  NavMeshBuildSettings settings_;
  Ref<NavMeshData> data_;
  NavMeshDataInstance instance_;
};

}  // namespace engine
