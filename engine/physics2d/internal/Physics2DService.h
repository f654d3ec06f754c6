// The per-runtime state of 2D physics: global settings, the layer collision matrix and the 2D
// worlds by scene, with the fixed-step hook that steps them. Engine-internal; no Box2D types here.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/core/LayerMatrix.h"
#include "engine/physics/core/WorldTable.h"
#include "engine/runtime/Runtime.h"

namespace engine {
class Scene;
}  // namespace engine

namespace engine::physics2d_internal {

class World2D;

/// Owns the 2D worlds of a runtime and their frame hook.
class Physics2DService : public RuntimeService {
 public:
  /// Registers the fixed-step hook (after the 3D worlds') and the scene hooks.
  Physics2DService();
  ~Physics2DService() override;
  /// The service of the current runtime.
  static Physics2DService& Get();

  /// The 2D world of a scene (the default one for build-list and persistent scenes), created on first use.
  World2D* WorldOf(Scene* scene);
  /// The world of the active scene.
  World2D* ActiveWorld();
  /// Every world, the default one first.
  std::vector<World2D*> Worlds() const;
  /// True when the world still exists.
  bool Owns(const World2D* w) const;
  /// Steps one world (deleting it afterwards if its scene went away meanwhile).
  void StepWorld(World2D* world, float dt);

  /// m/s² for bodies of gravity scale 1.
  Vector2 gravity{0.0f, -9.81f};
  /// Sets `gravity` and hands it to every world.
  void SetGravity(const Vector2& g);
  /// The global automatic-stepping switch.
  bool autoSimulation = true;
  /// Whether queries report triggers.
  bool queriesHitTriggers = true;
  /// Which layers may touch.
  physics_core::LayerMatrix layers;
  /// True when colliders on the two layers may touch.
  bool LayersCollide(int a, int b) const { return layers.Collide(a, b); }

 private:
  void FixedStep();

  std::vector<int> hooks_;
  physics_core::WorldTable<World2D> worlds_;
};

}  // namespace engine::physics2d_internal
