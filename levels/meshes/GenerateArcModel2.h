// The thick arc built into kept arrays and one kept mesh, reused between generations.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshFilter;
}  // namespace engine

/// The arc of `GenerateArcModel` with P = ceil(span / step) points per ring (one fewer than there), built
/// through the array forms into buffers resized only when their length changes. A change of `GenerateCaps`
/// or `AngleDegreesPerPoint` replaces the kept mesh; other changes refill it.
class GenerateArcModel2 : public engine::Behaviour {
 public:
  ~GenerateArcModel2() override;

  /// Bottom height.
  float YStart = -0.5f;
  /// Top height.
  float YEnd = 0.5f;
  /// Radius of the inner wall.
  float InnerRadius = 1.0f;
  /// Radius of the outer wall.
  float OuterRadius = 1.5f;
  /// Largest angle step in degrees.
  float AngleDegreesPerPoint = 4.0f;
  /// Degrees; the sweep grows from `StartAngle` by the absolute span.
  float StartAngle = 0.0f;
  /// Degrees; only |`EndAngle` − `StartAngle`| matters.
  float EndAngle = 60.0f;
  /// Close both ends.
  bool GenerateCaps = true;
  /// Write texture coordinates.
  bool GenerateUV = true;
  /// Receives the mesh (its own object's when first placed).
  engine::Ref<engine::MeshFilter> MeshFilter;
  /// Takes the mesh when set (optional).
  engine::Ref<engine::MeshCollider> MeshCollider;

  /// Wires the object's own mesh filter when first placed.
  void Reset();
  /// Refills (or replaces) the kept mesh; a span giving fewer than two points per ring, or a step that is
  /// not above 0, is refused with an error and the previous mesh stays.
  void Generate();
  /// Gives the filter's mesh to the collider when filter, mesh and collider exist.
  void CopyMeshToCollider();
  /// Hands a saved mesh to the collider.
  void OnEnable() override;
  /// Releases the kept mesh.
  void OnDestroy() override;
  /// Marks the quit, when the runtime releases everything itself.
  void OnApplicationQuit() override;

  /// The kept vertex buffer (read by tests).
  const std::vector<engine::Vector3>& Vertices() const { return _vertices; }
  /// The kept index buffer (read by tests).
  const std::vector<int>& Indices() const { return _indices; }

 private:
  float _lastAngleDegreesPerPoint = -1.0f;
  bool _lastGenerateCaps = false;
  engine::Ref<engine::Mesh> _mesh;
  std::vector<engine::Vector3> _vertices;
  std::vector<engine::Vector2> _uvs;
  std::vector<engine::Vector3> _normals;
  std::vector<int> _indices;
  bool _isQuitting = false;
};
