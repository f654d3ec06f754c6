// Lattice and grid spawning.
#include "components/particles/ParticleSystemSpawnControllers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/utilities/MeshUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"

namespace {
// Counts come from scene data; a lattice or grid larger than this is a data mistake, not a design.
constexpr int kMaxPerAxis = 1000;

// Emits particles at the points of a regular pattern: a 3D lattice placed from a transform's
// position, or a flat square grid that can be clipped to a triangulated polygon. Each point is the
// centre of its cell, half a spacing in from the lower corner. The grid's two entry points work
// out a cell size and a count, then share `EmitGrid`, which does the clipping and emitting. Counts
// are capped per axis; this helper also drops fractions, so 4.9 gives 4, and turns negatives into
// 0, which empties the lattice.
int AxisCount(float v) { return std::clamp(static_cast<int>(v), 0, kMaxPerAxis); }
}  // namespace

void ParticleSystemSpawnInBoxController::Reset() {
  TargetParticleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
  MyTransform = engine::Ref<engine::Transform>(transform());
}

void ParticleSystemSpawnInBoxController::Emit() {
  engine::ParticleSystem* ps = TargetParticleSystem.get();
  if (!ps || !MyTransform) return;
  const float half = ParticleOffset / 2.0f;
  // Only the position of `MyTransform` counts, not its rotation or scale. With the default values
  // the points on each axis lie at -0.9, -0.7, -0.5, -0.3 and -0.1 from it; `VolumeMax` does not
  // limit them.
  const engine::Vector3 origin = MyTransform->position() + VolumeMin + engine::Vector3(half, half, half);
  const int nx = AxisCount(ParticleCountPerAxis.x), ny = AxisCount(ParticleCountPerAxis.y),
            nz = AxisCount(ParticleCountPerAxis.z);
  // One parameter object serves the whole lattice, since position and size are both set again for
  // each point.
  engine::EmitParams params;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      for (int k = 0; k < nz; ++k) {
        params.set_position(
            origin + engine::Vector3(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)) *
                         ParticleOffset);
        params.set_startSize(engine::Random::Range(ParticleSizeRange.x, ParticleSizeRange.y));
        ps->Emit(params, 1);
      }
}

void ParticleSystemSpawnInBoxController::OnDrawGizmosSelected() {
  // Falls back to the own transform so the box is still drawn where `Emit` would do nothing.
  const engine::Vector3 at = MyTransform ? MyTransform->position() : transform()->position();
  engine::Gizmos::set_color(engine::Color::green());
  engine::Gizmos::DrawWireCube(at + (VolumeMin + VolumeMax) * 0.5f, VolumeMax - VolumeMin);
  engine::Gizmos::set_color(engine::Color::white());
  // The cubes show the mean start size, 0.2 for the default range, as the real sizes are random.
  const float size = (ParticleSizeRange.x + ParticleSizeRange.y) * 0.5f;
  const float half = ParticleOffset / 2.0f;
  // Must match the origin in `Emit`, or the drawn cubes no longer show where particles appear.
  const engine::Vector3 origin = at + VolumeMin + engine::Vector3(half, half, half);
  for (int i = 0; i < AxisCount(ParticleCountPerAxis.x); ++i)
    for (int j = 0; j < AxisCount(ParticleCountPerAxis.y); ++j)
      for (int k = 0; k < AxisCount(ParticleCountPerAxis.z); ++k)
        engine::Gizmos::DrawCube(
            origin + engine::Vector3(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)) *
                         ParticleOffset,
            engine::Vector3(size, size, size));
}

void ParticleSystemSpawnInGrid::EmitGrid(engine::Vector2 min, float cell, int count,
                                         const std::vector<engine::Vector2>* vertices,
                                         const std::vector<int>* indices) {
  engine::ParticleSystem* ps = PS.get();
  // The negated comparison also rejects NaN, and `isfinite` rejects an infinite cell.
  if (!ps || count <= 0 || !(cell > 0.0f) || !std::isfinite(cell)) return;
  count = std::min(count, kMaxPerAxis);
  engine::EmitParams params;
  params.set_startSize(cell);
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count; ++j) {
      const engine::Vector2 p(min.x + cell * static_cast<float>(i) + cell / 2.0f,
                              min.y + cell * static_cast<float>(j) + cell / 2.0f);
      // `vertices` and `indices` are given together or both null; `indices` is dereferenced
      // without its own check. The cell's centre alone decides, so a cell cut by the outline is
      // kept or dropped whole.
      if (vertices && !MeshUtilityZyr::IsPositionInArea(p, *vertices, *indices)) continue;
      params.set_position(engine::Vector3(p.x, p.y, 0.0f));
      ps->Emit(params, 1);
    }
}

void ParticleSystemSpawnInGrid::SpawnInFullArea() {
  // Guards the division below. With the default limits the cell is 20 / 10 = 2 and the first
  // centre lies at (-9, -9).
  if (ParticleCountPerAxis <= 0) return;
  const float cell = (MaxXYLimits.x - MinXYLimits.x) / static_cast<float>(ParticleCountPerAxis);
  EmitGrid(MinXYLimits, cell, ParticleCountPerAxis, nullptr, nullptr);
}

void ParticleSystemSpawnInGrid::OnSurfaceDiscardedListener(const std::vector<engine::Vector2>& vertices,
                                                           const std::vector<int>& indices) {
  // Every index is checked before anything is emitted, so a bad list spawns nothing instead of
  // part of the pattern. The negative test comes first because the cast would turn such an index
  // into a huge number.
  for (int index : indices)
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      engine::Log::Warning(
          "ParticleSystemSpawnInGrid - a triangle index is outside the vertex list; nothing is spawned",
          this);
      return;
    }
  if (!UseMinMaxOfDiscardedArea) {
    if (ParticleCountPerAxis <= 0) return;
    const float cell = (MaxXYLimits.x - MinXYLimits.x) / static_cast<float>(ParticleCountPerAxis);
    // Same cells as `SpawnInFullArea`, so clipped particles line up with those of the full grid.
    EmitGrid(MinXYLimits, cell, ParticleCountPerAxis, &vertices, &indices);
    return;
  }
  if (vertices.empty() || !(MinCubeSize > 0.0f)) return;
  engine::Vector2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  // Uses the negated maximum because `min()` of a float is the smallest positive normal value, not
  // the lowest.
  engine::Vector2 hi(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
  for (const engine::Vector2& v : vertices) {
    lo = engine::Vector2(std::min(lo.x, v.x), std::min(lo.y, v.y));
    hi = engine::Vector2(std::max(hi.x, v.x), std::max(hi.y, v.y));
  }
  // The longer side sizes the square grid; cells that overshoot the shorter side are dropped by
  // the polygon test.
  const float d = std::max(hi.x - lo.x, hi.y - lo.y);
  // Rounding up makes cells no larger than `MinCubeSize` until a cap applies: a side of 22 with
  // size 5 gives 5 cells of 4.4. A side of 40 with size 1 and at most 20 cells gives cells of 2.
  const float wanted = std::ceil(d / MinCubeSize);
  // Limited while still a float, so the conversion to int stays in range.
  const int count =
      std::min(MaxCubesInAxis, static_cast<int>(std::min(wanted, static_cast<float>(kMaxPerAxis))));
  // Reached when all points coincide or `MaxCubesInAxis` is not positive; it keeps the division
  // below from dividing by 0.
  if (count <= 0) return;
  EmitGrid(lo, d / static_cast<float>(count), count, &vertices, &indices);
}

void ParticleSystemSpawnInGrid::OnDrawGizmosSelected() {
  const engine::Vector2 c = (MinXYLimits + MaxXYLimits) * 0.5f;
  const engine::Vector2 s = MaxXYLimits - MinXYLimits;
  // Drawn at the raw limits in the z = 0 plane, without the object's transform, as `EmitGrid` uses
  // the same coordinates.
  engine::Gizmos::DrawWireCube(engine::Vector3(c.x, c.y, 0.0f), engine::Vector3(s.x, s.y, 0.0f));
}

ENGINE_REGISTER_TYPE(ParticleSystemSpawnInBoxController) {
  using C = ParticleSystemSpawnInBoxController;
  type.Base<engine::Behaviour>();
  type.Field("VolumeMin", &C::VolumeMin);
  type.Field("VolumeMax", &C::VolumeMax);
  type.Field("ParticleOffset", &C::ParticleOffset);
  type.Field("ParticleCountPerAxis", &C::ParticleCountPerAxis);
  type.Field("ParticleSizeRange", &C::ParticleSizeRange);
  type.Field("TargetParticleSystem", &C::TargetParticleSystem);
  type.Field("MyTransform", &C::MyTransform);
  type.Method("Emit", &C::Emit);
  type.Reset(&C::Reset);
}

ENGINE_REGISTER_TYPE(ParticleSystemSpawnInGrid) {
  using C = ParticleSystemSpawnInGrid;
  type.Base<engine::Behaviour>();
  type.Field("MinXYLimits", &C::MinXYLimits);
  type.Field("MaxXYLimits", &C::MaxXYLimits);
  type.Field("ParticleCountPerAxis", &C::ParticleCountPerAxis);
  type.Field("FloorCountPerAxis", &C::FloorCountPerAxis);
  type.Field("UseMinMaxOfDiscardedArea", &C::UseMinMaxOfDiscardedArea);
  type.Field("MinCubeSize", &C::MinCubeSize);
  type.Field("MaxCubesInAxis", &C::MaxCubesInAxis);
  type.Field("PS", &C::PS);
  type.Method("SpawnInFullArea", &C::SpawnInFullArea);
}
