// The per-runtime state of 3D physics: global settings, the layer collision matrix and the
// worlds (the default one, shared by build scenes and the persistent scene, and one per scene
// created at run time), with the frame hooks that step them. Engine-internal; no Bullet types here.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/core/LayerMatrix.h"
#include "engine/physics/core/WorldTable.h"
#include "engine/runtime/Runtime.h"

namespace engine {
class Scene;
}  // namespace engine

namespace engine::physics_internal {

class World;

/// Figures of the last transform sync of a world (benchmarks and tests read them).
struct SyncStats {
  /// Bodies whose transform had moved and were pushed into the world.
  int bodiesSynced = 0;
  /// Colliders whose transform had moved and were pushed into the world.
  int collidersSynced = 0;
};

/// Owns every 3D world of a runtime.
class PhysicsService : public RuntimeService {
 public:
  /// Registers the fixed-step and interpolation hooks, and the scene hooks.
  PhysicsService();
  /// Detaches every world's bodies and colliders.
  ~PhysicsService() override;

  /// The service of the current runtime.
  static PhysicsService& Get();
  /// The service if the current runtime has one (null during teardown of a runtime without physics).
  static PhysicsService* Find();

  /// The world a scene's colliders live in (created on first use); null for null and template scenes.
  World* WorldOf(Scene* scene);
  /// The world of the active scene.
  World* ActiveWorld();
  /// Every world, the default one first, then by creation.
  std::vector<World*> Worlds() const;
  /// True when `world` still exists.
  bool Owns(const World* world) const;

  /// Steps one world (and destroys it afterwards if its scene went away during the step's callbacks).
  void StepWorld(World* world, float dt);

  /// World gravity in m/s².
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  /// Sets `gravity` and hands it to every body of every world.
  void SetGravity(const Vector3& g);
  /// The global automatic-stepping switch.
  bool autoSimulation = true;
  /// Whether `UseGlobal` queries report triggers.
  bool queriesHitTriggers = true;
  /// Which layers may touch.
  physics_core::LayerMatrix layers;
  /// True when colliders on the two layers may touch.
  bool LayersCollide(int a, int b) const { return layers.Collide(a, b); }

  /// Benchmarks only: sync every body and collider each time, moved or not.
  bool syncEverything = false;
  /// Summed over the worlds by the last automatic step.
  SyncStats lastSync;
  /// Of the last world stepped (automatically or by hand).
  SyncStats lastStepSync;

 private:
  void FixedStep();
  void Interpolate();

  std::vector<int> hooks_;
  physics_core::WorldTable<World> worlds_;
};

}  // namespace engine::physics_internal
