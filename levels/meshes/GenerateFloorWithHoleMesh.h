// A large flat square floor in the y = 0 plane with a square hole in its centre.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

/// Four trapezoids between the hole's edges and the outer edges; the mesh is made on the first
/// `Generate` and cleared and refilled by later ones.
class GenerateFloorWithHoleMesh : public engine::Behaviour {
 public:
  ~GenerateFloorWithHoleMesh() override;

  /// Half the outer side.
  float OuterSizeHalf = 1000.0f;
  /// Half the hole's side.
  float HoleSizeHalf = 2.5f;
  /// Receives the mesh (its own object's when first placed).
  engine::Ref<engine::MeshFilter> MeshFilter;
  /// The component's mesh, kept across generations.
  engine::Ref<engine::Mesh> Mesh;

  /// Wires the object's own mesh filter when first placed.
  void Reset();
  /// Builds the floor.
  void Generate();
  /// Releases the mesh this component made.
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  bool _isQuitting = false;
};
