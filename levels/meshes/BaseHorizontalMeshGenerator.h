// The profile mesh: a 2D line filled down to a fixed height, with an optional 2D collider outline.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
class MeshFilter;
class PolygonCollider2D;
}  // namespace engine

/// Turns a profile line (2D points ordered left to right, such as a hill seen from the side) into a mesh that
/// reaches down from the line to `MinY`. Derived sources supply the points; `Generate` is a designer command.
class BaseHorizontalMeshGenerator : public engine::Behaviour {
 public:
  ~BaseHorizontalMeshGenerator() override;

  /// Receives the mesh.
  engine::Ref<engine::MeshFilter> MyMeshFilter;
  /// Also set path 0 of `MyPolygonCollider` to the mesh's outline.
  bool UsePolygonCollider = false;
  /// The collider whose path 0 is set.
  engine::Ref<engine::PolygonCollider2D> MyPolygonCollider;
  /// Height of the mesh's bottom edge, in the mesh's own units.
  float MinY = -10.0f;
  /// Write texture coordinates (each vertex's own x and y).
  bool UseUVs = true;
  /// The generated mesh, made on the first generation and reused by every later one.
  engine::Ref<engine::Mesh> MyMesh;

  /// Wires the object's own mesh filter and polygon collider when first placed.
  virtual void Reset();
  /// The profile as 2D points, left to right.
  virtual std::vector<engine::Vector2> GeneratePointList_Internal() = 0;

  /// Builds the mesh from the source's points; fewer than two points are refused with an error and the
  /// previous mesh stays.
  void Generate();
  /// Makes `MyMesh` when missing and gives it to `MyMeshFilter`.
  void PreGenerate();
  /// Vertices, texture coordinates and triangles from the points (at least two).
  void GenerateMesh(const std::vector<engine::Vector2>& pointList);
  /// Sets the collider outline when asked: the points, then (x_last, `MinY`) and (x_first, `MinY`).
  void PostGenerate(const std::vector<engine::Vector2>& pointList);

  /// Clears the mesh holder and destroys the mesh this generator made.
  void OnDestroy() override;
  /// Marks the quit, when the runtime releases everything itself.
  void OnApplicationQuit() override;

 protected:
  /// The name used in this generator's log lines.
  virtual const char* LogName() const { return "BaseHorizontalMeshGenerator"; }

 private:
  std::vector<engine::Vector3> _vertices;
  std::vector<engine::Vector2> _uvs;
  std::vector<int> _indices;
  engine::Ref<engine::Mesh> _madeMesh;
  bool _isQuitting = false;
};
