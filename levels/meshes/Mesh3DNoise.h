// Ripples a mesh every frame by pushing each vertex outward along its position by simplex noise.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "levels/meshes/Noise.h"

namespace engine {
class Mesh;
class MeshFilter;
class Transform;
}  // namespace engine

/// Works on the filter's own mesh instance; the two vertex arrays are kept and reused every frame.
class Mesh3DNoise : public engine::Behaviour {
 public:
  /// The moving object whose world position samples the noise (its own when first placed).
  engine::Ref<engine::Transform> MyTransform;
  engine::Ref<engine::MeshFilter> MyMeshFilter;
  float MeshScale = 1.0f;
  float NoiseScale = 1.0f;
  float PositionScale = 1.0f;
  /// How far the noise pushes (0: the mesh only takes `MeshScale`).
  float Depth = 0.0f;

  /// Wires the object's own transform and mesh filter when first placed.
  void Reset();
  /// Takes the filter's own mesh instance and its rest shape.
  void Start() override;
  /// Moves every vertex and recomputes the normals.
  void Update() override;

  /// The working positions (storage kept across frames).
  const std::vector<engine::Vector3>& Vertices() const { return _vertices; }

 private:
  engine::Ref<engine::Mesh> _mesh;
  std::vector<engine::Vector3> _vertices;
  std::vector<engine::Vector3> _verticesCopy;
  Noise _noise;
  int _verticesLength = 0;
};
