// An open band (a short vertical cylinder wall) along an angle range.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

/// `RadialCount` points from `StartAngle` to `EndAngle` (degrees, both included) at `Radius`, each twice:
/// at −`Thickness`/2 and +`Thickness`/2. With 0° to 360° the ends meet at a seam. `Generate` is a designer
/// command; each generation makes a new mesh and releases the one made before.
class GenerateRingModel : public engine::Behaviour {
 public:
  ~GenerateRingModel() override;

  /// Receives the mesh (its own object's when first placed).
  engine::Ref<engine::MeshFilter> MeshFilter;
  /// Points along the band; below 2 is refused.
  int RadialCount = 36;
  /// The band's height.
  float Thickness = 0.1f;
  float Radius = 0.5f;
  /// Degrees.
  float StartAngle = 0.0f;
  float EndAngle = 360.0f;

  /// Wires the object's own mesh filter when first placed.
  void Reset();
  /// Builds the band into a new mesh.
  void Generate();
  /// Releases the mesh this component made.
  void OnDestroy() override;
  /// Marks the quit, when the runtime releases everything itself.
  void OnApplicationQuit() override;

 private:
  engine::Ref<engine::Mesh> _madeMesh;
  bool _isQuitting = false;
};
