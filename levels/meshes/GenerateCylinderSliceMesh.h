// A closed slice of a cylinder (a pie piece with height): top and bottom fans, cut faces and wall.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

/// Rim points at (r·cos a, h, −r·sin a) from the start angle in steps of the given degrees, the last one at
/// exactly start + span. The meshes it makes are named "CustomMesh"; only meshes of that name are released.
class GenerateCylinderSliceMesh : public engine::Behaviour {
 public:
  /// Receives the mesh (its own object's when first placed).
  engine::Ref<engine::MeshFilter> MeshFilter;
  /// Inputs of `TestGenerateMesh`.
  float TestDegreesPerVertex = 5.0f;
  float TestRadius = 1.0f;
  float TestHeight = 1.0f;
  float TestAngleSpan = 330.0f;

  /// A new "CustomMesh" slice starting at 0°.
  static engine::Mesh* GenerateMesh(float degreesPerVertex, float radius, float height, float angleSpan);
  /// A new "CustomMesh" slice: vertices T, B, T′, B′ (4m + 10 for m rim points), normals recalculated. Null,
  /// with an error, for a step that is not above 0 or a count above the limit.
  static engine::Mesh* GenerateMesh(float degreesPerVertex, float radius, float height, float angleSpan,
                                    float startAngle);
  /// Number of rim points m: 2 when the step exceeds the span, else ceil(span / step) + 1.
  static int RimCount(float degreesPerVertex, float angleSpan);
  /// Releases the filter's mesh when it is named "CustomMesh" (at once outside play, at the frame's end in
  /// play) and clears the filter.
  static void DestroyOldMesh(engine::MeshFilter* meshFilter);

  /// Wires the object's own mesh filter when first placed.
  void Reset();
  /// Replaces the filter's mesh with a new slice of `TestDegreesPerVertex`; bad input keeps the old mesh.
  void GenerateMyMesh(float radius, float height, float angleSpan);
  /// `GenerateMyMesh` with the test inputs.
  void TestGenerateMesh();
  /// `DestroyOldMesh` of the own filter.
  void DestroyMesh();
};
