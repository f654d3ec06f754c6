// Spawning particles in patterns: a 3D lattice in a box and a 2D grid, optionally clipped to a
// polygon given as points and triangle indices.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

/// Emits one particle per lattice point of a box, x outermost and z innermost.
class ParticleSystemSpawnInBoxController : public engine::Behaviour {
 public:
  /// Lower corner of the box relative to `MyTransform`.
  engine::Vector3 VolumeMin = engine::Vector3(-1.0f, -1.0f, -1.0f);
  /// Upper corner (only drawn).
  engine::Vector3 VolumeMax = engine::Vector3(1.0f, 1.0f, 1.0f);
  /// Spacing of the lattice.
  float ParticleOffset = 0.2f;
  /// Points along x, y and z (whole numbers; fractions are dropped).
  engine::Vector3 ParticleCountPerAxis = engine::Vector3(5.0f, 5.0f, 5.0f);
  /// Start sizes are drawn uniformly from this range.
  engine::Vector2 ParticleSizeRange = engine::Vector2(0.15f, 0.25f);
  /// The system that emits (the own one when first placed).
  engine::Ref<engine::ParticleSystem> TargetParticleSystem;
  /// The lattice origin (the own transform when first placed).
  engine::Ref<engine::Transform> MyTransform;

  /// Takes the own system and transform.
  void Reset();
  /// Emits the lattice (nothing without system or transform).
  void Emit();
  /// The box and one cube per lattice point.
  void OnDrawGizmosSelected() override;
};

/// Emits one particle per cell of a square grid, in the full area or inside a polygon.
class ParticleSystemSpawnInGrid : public engine::Behaviour {
 public:
  /// Lower corner of the full area.
  engine::Vector2 MinXYLimits = engine::Vector2(-10.0f, -10.0f);
  /// Upper corner of the full area (its x extent sizes the cells of both axes).
  engine::Vector2 MaxXYLimits = engine::Vector2(10.0f, 10.0f);
  /// Cells per axis of the full area.
  int ParticleCountPerAxis = 10;
  /// Not read.
  int FloorCountPerAxis = 9;
  /// Sizes the grid of a polygon by the polygon's own bounds.
  bool UseMinMaxOfDiscardedArea = false;
  /// Smallest cell of a polygon grid.
  float MinCubeSize = 1.0f;
  /// Most cells per axis of a polygon grid.
  int MaxCubesInAxis = 20;
  /// The system that emits.
  engine::Ref<engine::ParticleSystem> PS;

  /// One particle per cell of the full area.
  void SpawnInFullArea();
  /// One particle per cell whose centre lies in the polygon of `vertices` and triangle `indices`.
  void OnSurfaceDiscardedListener(const std::vector<engine::Vector2>& vertices,
                                  const std::vector<int>& indices);
  /// The rectangle of the limits.
  void OnDrawGizmosSelected() override;

 private:
  // Emits count × count cells of `cell` from `min`, filtered by the polygon when one is given.
  void EmitGrid(engine::Vector2 min, float cell, int count, const std::vector<engine::Vector2>* vertices,
                const std::vector<int>* indices);
};
