// A thick arc (an annular sector with height) around the local y axis: arc point maths, the shared
// vertex layout of both arc components, and the component that builds a new mesh per generation.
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

/// Builds the arc from `StartAngle` sweeping upward by |`EndAngle` − `StartAngle`| degrees: inner and outer
/// walls, bottom and top faces and optional end caps. Points on a ring lie at (r·cos a, y, r·sin a).
/// `Generate` is a designer command; each generation makes a new mesh and releases the one made before.
class GenerateArcModel : public engine::Behaviour {
 public:
  ~GenerateArcModel() override;

  /// Bottom and top heights.
  float YStart = -0.5f;
  float YEnd = 0.5f;
  /// Radius of the inner wall.
  float InnerRadius = 1.0f;
  /// Radius of the outer wall.
  float OuterRadius = 1.5f;
  /// Largest angle step in degrees; the span is divided evenly into ceil(span / step) steps.
  float AngleDegreesPerPoint = 4.0f;
  /// Degrees.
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

  /// ceil(|endAngle − startAngle| / degPerPoint); 0 for a step that is not above 0.
  static int GetCountForAngles(float startAngle, float endAngle, float degPerPoint);
  /// The n + 1 points (n = `GetCountForAngles`) at startAngle + span·i/n around `center` (one point for n =
  /// 0).
  static std::vector<engine::Vector3> GetArcVertices(float startAngle, float endAngle, engine::Vector3 center,
                                                     float radius, float degPerPoint);
  /// Writes `count` points at startAngle + span·i/(count − 1) into vertices[startIndex + i] and
  /// vertices[startIndex + count + i] (`assignCount` is unused; writes beyond the array are skipped).
  static void GetArcVertices(std::vector<engine::Vector3>& vertices, int startIndex, int count,
                             int assignCount, float startAngle, float endAngle, engine::Vector3 center,
                             float radius);
  /// The eight blocks of the layout from the list form: P = `GetCountForAngles` + 1.
  static std::vector<engine::Vector3> GetArc3DVertices(float yStart, float yEnd, float startAngle,
                                                       float endAngle, engine::Vector3 pos, float innerRadius,
                                                       float outerRadius, float angleDegreesPerPoint);
  /// The eight blocks written into `vertices` (at least 8·count long) by the array form: P = count.
  static void GetArc3DVertices(std::vector<engine::Vector3>& vertices, float yStart, float yEnd,
                               float startAngle, float endAngle, engine::Vector3 pos, float innerRadius,
                               float outerRadius, float angleDegreesPerPoint);
  /// Editor lines through the points of the list form.
  static void DrawArc(float startAngle, float endAngle, engine::Vector3 center, float radius,
                      float degPerPoint);
  /// Editor outline of the thick arc: four rings and the edges at both end angles.
  static void DrawArc3D(float yStart, float yEnd, float startAngle, float endAngle, engine::Vector3 pos,
                        float innerRadius, float outerRadius, float angleDegreesPerPoint);

  /// Completes the layout of P points per ring once the eight blocks are in `vertices`: the eight cap
  /// vertices (with caps), uvs (when `uvs` is given), normals and the triangle list; every buffer is resized
  /// only when its length changes.
  static void FillLayout(int pointsPerRing, bool caps, std::vector<engine::Vector3>& vertices,
                         std::vector<engine::Vector3>& normals, std::vector<engine::Vector2>* uvs,
                         std::vector<int>& indices);

  /// Wires the object's own mesh filter when first placed.
  void Reset();
  /// Builds a new mesh (see the class comment); an arc whose span gives a single point, or a step that is
  /// not above 0, is refused with an error and the previous mesh stays.
  void Generate();
  /// Gives the filter's mesh to the collider when filter, mesh and collider exist.
  void CopyMeshToCollider();
  /// Hands a saved mesh to the collider.
  void OnEnable() override;
  /// Releases the mesh this component made.
  void OnDestroy() override;
  /// Marks the quit, when the runtime releases everything itself.
  void OnApplicationQuit() override;

 private:
  engine::Ref<engine::Mesh> _madeMesh;
  bool _isQuitting = false;
};
